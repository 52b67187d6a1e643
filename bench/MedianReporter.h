#ifndef PELLUMO_BENCH_MEDIANREPORTER_H
#define PELLUMO_BENCH_MEDIANREPORTER_H

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// The console table, keeping the median of one counter of each benchmark by its name.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    explicit MedianReporter(std::string counterName)
        : counter(std::move(counterName))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto found = run.counters.find(counter);
            if (run.aggregate_name == "median" && found != run.counters.end())
                medians[run.run_name.function_name] = found->second.value;
        }
    }

    // The median of the benchmark with the name; 0 when it has none.
    double median(const std::string& name) const
    {
        const auto found = medians.find(name);
        return found != medians.end() ? found->second : 0.0;
    }

    std::map<std::string, double> medians;

private:
    std::string counter;
};

#endif
