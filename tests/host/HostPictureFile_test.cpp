#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "FileLooks.h"
#include "host/HostPictureFile.h"
#include "support/GuardedPipe.h"
#include "support/OutputCapture.h"
#include "support/PngWriter.h"
#include "support/TempFolder.h"

namespace {

// A picture whose compressed data no longer matches its check sum: libpng refuses it.
std::string damagedPicture(const TempFolder& folder)
{
    const std::string path = folder / "damaged.png";
    writePng(path, 8, 8, std::vector<Rgba>(64, Rgba { 200, 10, 10, 255 }));
    std::string bytes = readFile(path);
    // The last bytes are the data chunk's check sum and the 12-byte end chunk.
    bytes[bytes.size() - 12 - 4 - 3] ^= 0x5A;
    return folder.write("damaged.png", bytes);
}

} // namespace

// The picture library's own complaint about a damaged file never reaches stderr, which is
// whole again afterwards.
TEST(HostPictureFile, ADamagedPictureGivesNullWithNothingOnStderr)
{
    TempFolder folder;
    const std::string whole = folder / "whole.png";
    writePng(whole, 4, 2, std::vector<Rgba>(8, Rgba { 0, 0, 255, 255 }));
    const std::string damaged = damagedPicture(folder);

    OutputCapture errors(2);
    SDL_Surface* refused = loadPictureFile(damaged.c_str());
    SDL_Surface* read = loadPictureFile(whole.c_str());
    std::fputs("after\n", stderr);
    const std::string told = errors.text();

    EXPECT_EQ(refused, nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->w, 4);
    EXPECT_EQ(read->h, 2);
    SDL_FreeSurface(read);
    EXPECT_EQ(told, "after\n");
}

// A pipe or a device is no picture: it is refused before it is read.
TEST(HostPictureFile, APipeOrADeviceGivesNullAtOnce)
{
    TempFolder folder;
    GuardedPipe pipe(folder / "pipe.png");
    const std::string device = folder / "device.png";
    ASSERT_EQ(symlink("/dev/zero", device.c_str()), 0);
    EXPECT_EQ(loadPictureFile(pipe.path.c_str()), nullptr);
    EXPECT_EQ(loadPictureFile(device.c_str()), nullptr);
    EXPECT_FALSE(pipe.released()) << "the picture waited on the pipe";
}

// The kind of file is judged on the file that is read: a pipe put in the picture's place right
// after its look is refused as one there from the start, not waited on.
TEST(HostPictureFile, APipePutInItsPlaceAfterItsLookIsNotWaitedFor)
{
    TempFolder folder;
    const std::string path = folder / "swapped.png";
    writePng(path, 4, 2, std::vector<Rgba>(8, Rgba { 0, 0, 255, 255 }));
    std::unique_ptr<GuardedPipe> pipe;
    afterNextLook(path, [&] {
        std::filesystem::remove(path);
        pipe = std::make_unique<GuardedPipe>(path);
    });
    EXPECT_EQ(loadPictureFile(path.c_str()), nullptr);
    ASSERT_NE(pipe, nullptr) << "the picture was not looked at";
    EXPECT_FALSE(pipe->released()) << "the picture waited on the pipe";
}
