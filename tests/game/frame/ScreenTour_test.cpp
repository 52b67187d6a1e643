#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "RealGameWindow.h"
#include "ScreenTour.h"
#include "game/GameCanvas.h"

using namespace qcl::lang;

namespace {

using GC = GameCanvas;

// More than two rebuilds of the busy scene (every 90 passes) and a renewal of the splash (every
// 100): what a kept screen leaves behind has had time to build up.
constexpr std::int32_t KEPT_PASSES = 200;

// What a stop of the tour is reached in.
struct StopState {
    std::int32_t state;
    std::int32_t level;
    std::int32_t score;
    std::int32_t goal;
};

class ScreenTourWindow : public RealGameWindow {
protected:
    // The tour from a first start, every screen that changes by itself (the splash, the slide,
    // busy play) kept for so many passes before the next stop, shown again whenever due, as the
    // frame benchmark times it; the state each stop is reached in. A stop the tour cannot reach
    // ends the program with a line that names it.
    static std::vector<StopState> takeTour(std::int32_t passes)
    {
        std::vector<StopState> reached;
        for (const tour::Stop& stop : tour::stops()) {
            if (&stop == &tour::stops().front()) {
                // Opening the real window leaves two small blocks of a display library that is
                // gone by the leak check at exit, so that no suppression can name it.
                [[maybe_unused]] LeakCheckPause pause;
                stop.reach();
            } else {
                stop.reach();
            }
            reached.push_back(StopState { GC::state, GC::level, GC::score, GC::goalScore });
            if (stop.due != nullptr)
                tour::stay(stop, passes);
        }
        return reached;
    }

    // The states of the tour with no screen kept, taken in a child process before this one
    // opens its window: the game's statics and the host's window live once a process. Empty
    // when the child does not end its tour. What it saved goes, so that the tour here starts
    // afresh too.
    std::vector<StopState> unkeptTour()
    {
        int ends[2];
        if (pipe(ends) != 0)
            return {};
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            const std::vector<StopState> reached = takeTour(0);
            const auto* bytes = reinterpret_cast<const char*>(reached.data());
            std::size_t left = reached.size() * sizeof(StopState);
            while (left > 0) {
                const ssize_t written = write(ends[1], bytes, left);
                if (written <= 0)
                    _exit(1);
                bytes += written;
                left -= static_cast<std::size_t>(written);
            }
            _exit(0);
        }
        close(ends[1]);
        std::string bytes;
        char buffer[256];
        for (ssize_t n; (n = read(ends[0], buffer, sizeof(buffer))) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
        close(ends[0]);
        int status = 0;
        const bool ended = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)
            && WEXITSTATUS(status) == 0;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder.path))
            std::filesystem::remove_all(entry.path());
        if (!ended)
            return {};
        std::vector<StopState> reached(bytes.size() / sizeof(StopState));
        std::memcpy(reached.data(), bytes.data(), reached.size() * sizeof(StopState));
        return reached;
    }
};

// Each stop is reached in the state it has when no screen before it was kept: a kept screen
// that is shown again leaves nothing behind (a score that carries over into the next busy
// scene raises the goal of every level after it). The run's name enters the table.
TEST_F(ScreenTourWindow, ReachesEveryScreenInItsOwnStateWhateverTheScreensBeforeWereKept)
{
    const std::vector<StopState> unkept = unkeptTour();
    ASSERT_EQ(unkept.size(), tour::stops().size()) << "the tour with no screen kept did not end";
    const std::vector<StopState> kept = takeTour(KEPT_PASSES);
    ASSERT_EQ(kept.size(), unkept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const char* name = tour::stops()[i].name;
        EXPECT_EQ(kept[i].state, unkept[i].state) << name;
        EXPECT_EQ(kept[i].level, unkept[i].level) << name;
        // Past the first level the game has played on by itself, on its own clock, and the run's
        // points, and with them the goal of a level reached meanwhile, depend on the time the
        // tour took.
        if (unkept[i].level == 1) {
            EXPECT_EQ(kept[i].goal, unkept[i].goal) << name;
            EXPECT_EQ(kept[i].score, unkept[i].score) << name;
        }
    }
    ASSERT_EQ(GC::state, GC::STATE_SCORES);
    bool entered = false;
    for (std::int32_t i = 0; i < GC::SCORE_ROWS; ++i) {
        const DObjectPtr& name = GC::scoreNames->data[i];
        entered
            = entered || (name != nullptr && std::string(ptrCast<DStringPtr>(name)->toCString()) == "Ann");
    }
    EXPECT_TRUE(entered) << "the run's name is not in the table";
}

} // namespace
