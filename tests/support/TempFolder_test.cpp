#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "support/TempFolder.h"

// A process that ends in exit(), past the destructors of its test (a death test's child, a game
// start that stops), takes its own folders with it and leaves those of the process it was forked
// from.
TEST(TempFolderDeathTest, AProcessThatExitsRemovesItsOwnFoldersOnly)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // Forked, not started again: the child shares the parent's folder and the pipe.
    GTEST_FLAG_SET(death_test_style, "fast");
    TempFolder parents;
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    EXPECT_EXIT(
        {
            TempFolder own;
            own.write("file", "x");
            const bool told
                = write(ends[1], own.path.data(), own.path.size()) == static_cast<ssize_t>(own.path.size());
            std::exit(told ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
    close(ends[1]);
    char path[256] = {};
    const ssize_t count = read(ends[0], path, sizeof(path) - 1);
    close(ends[0]);
    ASSERT_GT(count, 0);
    EXPECT_FALSE(std::filesystem::exists(std::string(path, static_cast<std::size_t>(count))));
    EXPECT_TRUE(std::filesystem::exists(parents.path));
}

// The temporary folder is $TMPDIR's, and /tmp only where TMPDIR is unset or empty.
TEST(TempFolder, IsMadeInTheFolderThatTmpdirNames)
{
    const char* previous = std::getenv("TMPDIR");
    const std::optional<std::string> kept
        = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
    const TempFolder named("named");
    setenv("TMPDIR", named.path.c_str(), 1);
    {
        const TempFolder folder("probe");
        const std::filesystem::path path(folder.path);
        EXPECT_EQ(path.parent_path(), named.path);
        EXPECT_EQ(path.filename().string().rfind("probe-", 0), 0u) << folder.path;
        EXPECT_TRUE(std::filesystem::is_directory(path));
    }
    setenv("TMPDIR", "", 1);
    EXPECT_EQ(tempfolder::base(), "/tmp");
    unsetenv("TMPDIR");
    EXPECT_EQ(tempfolder::base(), "/tmp");
    kept ? setenv("TMPDIR", kept->c_str(), 1) : unsetenv("TMPDIR");
}
