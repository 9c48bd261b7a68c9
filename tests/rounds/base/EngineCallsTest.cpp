/*
 * Checks the rounds wrappers over the HGE engine. RandomInt includes both ends of its range,
 * texture loading and size queries zero their outputs on failure, and a textured quad drawn
 * wrapped repeats its texture while a flushed quad is clamped. The pixel fixture opens a window,
 * renders into a 16 × 4 target and reads back the middle row; it skips where no display exists.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <vector>

#include "framework/base/EngineRef.h"
#include "platform/Log.h"
#include "platform/hge/Hge.h"
#include "rounds/base/EngineCalls.h"
#include "tests/support/WindowedEngine.h"

namespace RoundsTest {
namespace {

using ZQ::HGENS::CEngineRef;

TEST(EngineCalls, RandomRangesIncludeBothEnds) {
    CEngineRef hge;
    // A fixed seed makes the 300 draws repeatable, so the test cannot fail by chance.
    hge->Random_Seed(1234);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(RandomInt(-1, 1));
    EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(RandomInt(7, 7), 7);
}

TEST(EngineCalls, ATextureThatDoesNotLoadIsSkipped) {
    CEngineRef hge;
    ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
    int width = -1, height = -1;
    // Width and height start at −1, so the zeros prove that a failed query writes its outputs.
    EXPECT_FALSE(GetTextureSize(0, true, width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);

    ZQ::Platform::CLogCapture log;
    // A missing file returns handle 0 with zero size and logs the path.
    EXPECT_EQ(LoadTexture("Texture\\no such picture.png", width, height), 0u);
    EXPECT_EQ(width, 0);
    EXPECT_TRUE(log.Contains("Texture \"Texture\\no such picture.png\" not loaded"));

    const HTEXTURE texture = LoadTexture("Texture\\0.png", width, height);
    EXPECT_NE(texture, 0u);
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);
    int surfaceWidth = 0, surfaceHeight = 0;
    EXPECT_TRUE(GetTextureSize(texture, false, surfaceWidth, surfaceHeight));
    EXPECT_EQ(surfaceWidth, width);
    hge->Texture_Free(texture);
    // Removes the pack so that later tests do not find its resources.
    hge->Resource_RemoveAllPacks();
}

// A window and a 16 × 4 target; skipped where no display exists.
class EngineCallsPixelTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 4;
    static constexpr uint32_t kRed = 0xFFFF0000;
    static constexpr uint32_t kBlue = 0xFF0000FF;

    void SetUp() override {
        // Without an X11 or Wayland display variable the test skips; m_initiated stays false, so
        // TearDown frees nothing.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        ZQ::TestSupport::SetWindowedStates(hge, 64, 64);
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        m_initiated = true;
        target = hge->Target_Create(kWidth, kHeight, false);
        ASSERT_NE(target, 0u);
        // Two red texels, then two blue ones.
        texture = hge->Texture_Create(4, 1);
        ASSERT_NE(texture, 0u);
        uint32_t* pixels = hge->Texture_Lock(texture, false);
        ASSERT_NE(pixels, nullptr);
        const uint32_t texels[4] = {kRed, kRed, kBlue, kBlue};
        for (int i = 0; i < 4; ++i)
            pixels[i] = texels[i];
        hge->Texture_Unlock(texture);
    }
    void TearDown() override {
        if (!m_initiated) return;
        if (texture) hge->Texture_Free(texture);
        if (target) hge->Target_Free(target);
        hge->System_Shutdown();
    }

    // The texture twice across the target: texture x runs from 0 to 2.
    hgeQuad TwiceAcross() const {
        hgeQuad quad{};
        const float x[4] = {0, kWidth, kWidth, 0}, y[4] = {0, 0, kHeight, kHeight};
        const float tx[4] = {0, 2, 2, 0}, ty[4] = {0, 0, 1, 1};
        for (int i = 0; i < 4; ++i)
            quad.v[i] = hgeVertex{x[i], y[i], 0.5f, 0xFFFFFFFF, tx[i], ty[i]};
        quad.tex = texture;
        quad.blend = BLEND_DEFAULT;
        return quad;
    }
    // Pixel x of the middle row after drawing with the given call.
    template <class TDraw>
    uint32_t DrawAndRead(TDraw draw, int x) {
        EXPECT_TRUE(hge->Gfx_BeginScene(target));
        hge->Gfx_Clear(0xFF000000);
        draw();
        // Nothing may remain queued after the draw call, and wrap must be off again, so the next
        // draw does not inherit its state.
        EXPECT_EQ(hge->Gfx_GetStats().queued, 0) << "the quad went out with the state of its draw";
        EXPECT_FALSE(hge->Gfx_GetTextureWrap()) << "addressing is clamp again";
        hge->Gfx_EndScene();
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
        EXPECT_TRUE(hge->Gfx_ReadPixels(target, 0, 0, kWidth, kHeight, pixels.data()));
        // Row kHeight / 2 = 2, so pixel x is at index 2 × 16 + x.
        return pixels[static_cast<size_t>(kHeight / 2) * kWidth + x];
    }

    CEngineRef hge;
    HTARGET target = 0;
    HTEXTURE texture = 0;

private:
    bool m_initiated = false;
};

TEST_F(EngineCallsPixelTest, AWrappedQuadRepeatsItsTexture) {
    const hgeQuad quad = TwiceAcross();
    // Pixel 9 is texture x 1.19: the first texel again when wrapping, the last one when clamped.
    const uint32_t wrapped = DrawAndRead([&] { RenderWrappedQuad(quad); }, 9);
    const uint32_t clamped = DrawAndRead([&] { RenderQuadFlushed(quad); }, 9);
    // Red sits in bits 16–23 and blue in bits 0–7: the wrapped pixel must be mostly red and the
    // clamped one mostly blue.
    EXPECT_GT((wrapped >> 16) & 0xFF, wrapped & 0xFF) << std::hex << wrapped;
    EXPECT_GT(clamped & 0xFF, (clamped >> 16) & 0xFF) << std::hex << clamped;
}

}  // namespace
}  // namespace RoundsTest
