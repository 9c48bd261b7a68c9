#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "framework/base/EngineRef.h"
#include "framework/base/RefCount.h"
#include "framework/video/VideoPlayer.h"
#include "platform/Log.h"
#include "tests/support/TempFolder.h"

namespace ZQ::HGENS {
namespace {

// quillory_2.ogv: 64x48 at 10 fps, frame k flat with Y = 40 + 20k, U = 90 + 10k, V = 160 - 10k.
const std::string kVideo = QUILLORY_BINARY_DIR "/quillory_2.ogv";

uint32_t Expected(int k) {
    const float c = 1.164f * (40 + 20 * k - 16);
    const float u = static_cast<float>(90 + 10 * k - 128), v = static_cast<float>(160 - 10 * k - 128);
    auto clamp = [](float x) {
        return static_cast<uint32_t>(x < 0 ? 0 : x > 255 ? 255 : static_cast<int>(x));
    };
    return ARGB(255, clamp(c + 1.596f * v), clamp(c - 0.813f * v - 0.391f * u), clamp(c + 2.018f * u));
}

class CVideoPlayerTest : public ::testing::Test {
protected:
    // The frame on show, checked over the whole picture.
    void ExpectFrame(int k) {
        const uint32_t* pixels = hge->Texture_Lock(player->GetTexture(), true);
        ASSERT_NE(pixels, nullptr);
        const uint32_t want = Expected(k);
        int wrong = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                for (int shift = 0; shift < 24; shift += 8)
                    if (std::abs(static_cast<int>((pixels[y * 64 + x] >> shift) & 0xFF) -
                                 static_cast<int>((want >> shift) & 0xFF)) > 4)
                        ++wrong;
        EXPECT_EQ(wrong, 0) << "frame " << k << " pixel 0x" << std::hex << pixels[0] << " want 0x" << want;
        EXPECT_EQ(GETA(pixels[0]), 255u);
        // The last row is repeated once below the picture, for filtering across its edge; the
        // rest of the texture stays empty.
        EXPECT_EQ(pixels[48 * 64 + 10], pixels[47 * 64 + 10]);
        EXPECT_EQ(pixels[50 * 64], 0u);
        hge->Texture_Unlock(player->GetTexture());
    }

    CEngineRef hge;
    THolder<CQVideoPlayer> player{new CQVideoPlayer};
};

TEST_F(CVideoPlayerTest, OpensIntoAPowerOfTwoTexture) {
    player->m_x = 10.0f;
    player->m_y = 20.0f;
    ASSERT_TRUE(player->Open(kVideo, "intro_movie", 100));
    EXPECT_EQ(player->GetTextureWidth(), 64);
    EXPECT_EQ(player->GetTextureHeight(), 64);
    const CRect* rect = player->GetRect();
    EXPECT_EQ(rect->left, 10);
    EXPECT_EQ(rect->top, 20);
    EXPECT_EQ(rect->right, 74);
    EXPECT_EQ(rect->bottom, 68);
}

TEST_F(CVideoPlayerTest, ShowsFramesOnTimeAndDropsLateOnes) {
    ASSERT_TRUE(player->Open(kVideo, "intro_movie", 100));
    player->Update(10.0f);
    EXPECT_NEAR(player->GetShownTime(), 0.1f, 1e-4f);
    ExpectFrame(0);
    player->Update(10.0f);  // frame 0 still current
    EXPECT_NEAR(player->GetShownTime(), 0.1f, 1e-4f);

    player->Update(340.0f);  // play time 0.36: frames 1 and 2 are late
    player->Update(0.0f);
    EXPECT_NEAR(player->GetShownTime(), 0.1f, 1e-4f);
    player->Update(0.0f);
    EXPECT_NEAR(player->GetShownTime(), 0.4f, 1e-4f);
    ExpectFrame(3);
}

TEST_F(CVideoPlayerTest, ClosesItselfAtTheEndOfTheFile) {
    ASSERT_TRUE(player->Open(kVideo, "intro_movie", 100));
    int updates = 0;
    while (player->IsOpen() && updates < 100) {
        player->Update(100.0f);
        ++updates;
    }
    EXPECT_FALSE(player->IsOpen());
    EXPECT_EQ(player->GetTexture(), 0u);
    EXPECT_GE(updates, 8);
    player->Render();  // nothing left to draw
    EXPECT_TRUE(player->Update(16.0f));
}

TEST_F(CVideoPlayerTest, BadFilesFailWithOneLogLine) {
    // The bad files are made in a folder of the test's own.
    const TestSupport::CTempFolder folder("quillory-video");
    const TestSupport::CWorkingFolder working(folder.Path());
    const std::string notOgg = "not_a_video.ogv";
    FILE* f = std::fopen(notOgg.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    for (int i = 0; i < 5000; ++i)
        std::fputc(i * 7, f);
    std::fclose(f);
    // A real Ogg page cut short inside the headers.
    std::string cut = "cut_video.ogv";
    FILE* in = std::fopen(kVideo.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    char head[120];
    const size_t got = std::fread(head, 1, sizeof(head), in);
    std::fclose(in);
    f = std::fopen(cut.c_str(), "wb");
    std::fwrite(head, 1, got, f);
    std::fclose(f);

    // A named pipe opens without waiting for a writer, refused as no video file.
    const std::string pipe = "named_pipe.ogv";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);

    struct Case {
        std::string file, line;
    };
    for (const Case& c :
         {Case{"no_such_video.ogv", "VIDEO ERROR: stream open file error \"no_such_video.ogv\""},
          Case{pipe, "VIDEO ERROR: stream open file error \"named_pipe.ogv\""},
          Case{notOgg, "VIDEO ERROR: invalid stream header format"},
          Case{cut, "VIDEO ERROR: invalid stream header format"}}) {
        Platform::CLogCapture log;
        EXPECT_FALSE(player->Open(c.file, "intro_movie", 100)) << c.file;
        EXPECT_TRUE(log.Contains(c.line)) << c.file;
        EXPECT_FALSE(player->IsOpen());
        EXPECT_EQ(player->GetTexture(), 0u);
    }
    // The player still opens a good file afterwards.
    EXPECT_TRUE(player->Open(kVideo, "intro_movie", 100));
}

}  // namespace
}  // namespace ZQ::HGENS
