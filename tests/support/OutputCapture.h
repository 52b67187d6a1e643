#ifndef TESTS_SUPPORT_OUTPUTCAPTURE_H
#define TESTS_SUPPORT_OUTPUTCAPTURE_H

#include <unistd.h>

#include <cstdio>
#include <string>

// Sends everything written to one file descriptor (1 or 2) into a temporary file while it
// lives; `text` stops the capture and gives the bytes written.
class OutputCapture {
public:
    explicit OutputCapture(int capturedFd)
        : fd(capturedFd)
        , file(std::tmpfile())
        , savedFd(dup(capturedFd))
    {
        std::fflush(nullptr);
        dup2(fileno(file), fd);
    }
    ~OutputCapture()
    {
        stop();
        std::fclose(file);
    }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    std::string text()
    {
        stop();
        std::string bytes;
        std::rewind(file);
        char buffer[4096];
        std::size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.append(buffer, got);
        return bytes;
    }

private:
    void stop()
    {
        if (savedFd < 0)
            return;
        std::fflush(nullptr);
        dup2(savedFd, fd);
        close(savedFd);
        savedFd = -1;
    }

    int fd;
    std::FILE* file;
    int savedFd;
};

#endif
