#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/image/ImageDecoders.h"
#include "platform/video/TheoraStream.h"
#include "tests/platform/audio/ToneFiles.h"

namespace ZQ::Platform::Test {
namespace {

// A library of that file name is mapped into this process.
bool Mapped(const std::string& file) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/" + file) != std::string::npos) return true;
    return false;
}

// The libraries only sounds, videos and the rarer pictures need are opened with the first file
// that needs them, so a start that has none of these never loads them. Each test case runs in a
// process of its own, which has loaded none of them yet.
TEST(LazyLibrariesTest, SoundVideoAndRarePictureLibrariesLoadWithTheirFirstFile) {
    const std::vector<uint8_t> ogg = MakeOggTone(CTone{});
    ASSERT_FALSE(ogg.empty());
    const std::vector<uint8_t> junk(64, 0x5A);
    struct CCase {
        const char* library;
        void (*use)(const std::vector<uint8_t>& ogg, const std::vector<uint8_t>& junk);
    };
    const CCase cases[] = {
        {"libopenal.so", [](const auto& ogg, const auto&) { CAudioDevice::Get().StreamLoad(ogg); }},
        {"libvorbisfile.so", [](const auto& ogg, const auto&) { CAudioDevice::Get().StreamLoad(ogg); }},
        {"libopenjp2.so",
         [](const auto&, const auto& junk) {
             CDecodedImage image;
             DecodeJpeg2000(junk.data(), junk.size(), image);
         }},
        {"libgif.so",
         [](const auto&, const auto& junk) {
             CDecodedImage image;
             DecodeGifGray(junk.data(), junk.size(), image);
         }},
        {"libtheora.so", [](const auto&, const auto&) { CTheoraStream().Open("/nonexistent.ogv"); }},
    };
    for (const CCase& c : cases)
        EXPECT_FALSE(Mapped(c.library)) << c.library << " loaded before its first file";
    for (const CCase& c : cases) {
        c.use(ogg, junk);
        EXPECT_TRUE(Mapped(c.library)) << c.library;
    }
}

}  // namespace
}  // namespace ZQ::Platform::Test
