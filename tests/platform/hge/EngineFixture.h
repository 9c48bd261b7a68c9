#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/hge/Hge.h"

namespace ZQ::Platform::Test {

// An engine with a 64 × 64 window and a 64 × 64 render target; skipped where no display exists.
class CEngineTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        m_hge = hgeCreate(HGE_VERSION);
        m_hge->System_SetStateString(HGE_LOGFILE, "");
        m_hge->System_SetStateInt(HGE_SCREENWIDTH, kSize);
        m_hge->System_SetStateInt(HGE_SCREENHEIGHT, kSize);
        m_hge->System_SetStateBool(HGE_WINDOWED, true);
        m_hge->System_SetStateInt(HGE_FPS, HGEFPS_UNLIMITED);
        BeforeInitiate();
        ASSERT_TRUE(m_hge->System_Initiate()) << m_hge->System_GetErrorMessage();
        m_target = m_hge->Target_Create(kSize, kSize, false);
        ASSERT_NE(m_target, 0u);
    }

    void TearDown() override {
        if (!m_hge) return;
        if (m_target) m_hge->Target_Free(m_target);
        m_hge->System_Shutdown();
        m_hge->Release();
        m_hge = nullptr;
    }

    virtual void BeforeInitiate() {}

    // Starts a scene on the test target cleared to the given colour.
    void Begin(uint32_t clear = 0xFF000000, HTARGET target = 0) {
        ASSERT_TRUE(m_hge->Gfx_BeginScene(target ? target : m_target));
        m_hge->Gfx_Clear(clear);
    }

    // Ends the scene and reads the target back.
    void End(HTARGET target = 0) {
        m_hge->Gfx_EndScene();
        m_pixels.assign(kSize * kSize, 0);
        ASSERT_TRUE(m_hge->Gfx_ReadPixels(target ? target : m_target, 0, 0, kSize, kSize, m_pixels.data()));
    }

    uint32_t Pixel(int x, int y) const { return m_pixels[static_cast<size_t>(y) * kSize + x]; }

    HTEXTURE Texture(int w, int h, const std::vector<uint32_t>& pixels) {
        HTEXTURE tex = m_hge->Texture_Create(w, h);
        uint32_t* p = m_hge->Texture_Lock(tex, false);
        for (size_t i = 0; i < pixels.size(); ++i)
            p[i] = pixels[i];
        m_hge->Texture_Unlock(tex);
        return tex;
    }

    static hgeQuad Quad(float x0, float y0, float x1, float y1, HTEXTURE tex, uint32_t col,
                        int blend = BLEND_DEFAULT, float u1 = 1, float v1 = 1) {
        hgeQuad q{};
        q.v[0] = hgeVertex{x0, y0, 0.5f, col, 0, 0};
        q.v[1] = hgeVertex{x1, y0, 0.5f, col, u1, 0};
        q.v[2] = hgeVertex{x1, y1, 0.5f, col, u1, v1};
        q.v[3] = hgeVertex{x0, y1, 0.5f, col, 0, v1};
        q.tex = tex;
        q.blend = blend;
        return q;
    }

    void Fill(float x0, float y0, float x1, float y1, uint32_t col, int blend = BLEND_DEFAULT) {
        hgeQuad q = Quad(x0, y0, x1, y1, 0, col, blend);
        m_hge->Gfx_RenderQuad(&q);
    }

    HGE* m_hge = nullptr;
    HTARGET m_target = 0;
    std::vector<uint32_t> m_pixels;
};

// Channels of two ARGB colours differ by at most tolerance.
inline ::testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance = 2) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF),
                  e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof(text), "colour 0x%08X is not near 0x%08X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace ZQ::Platform::Test
