/*
 * Gives each GL test a running engine behind a 64 × 64 window. SetUp opens the window, hands the
 * engine to the virtual BeforeInitiate hook as it opens, then keeps the window's render target.
 * TearDown closes the window and clears both handles. Derived fixtures override BeforeInitiate to
 * set states and callbacks, and the helpers upload pixel arrays to textures and build rectangle
 * quads to draw.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/hge/Hge.h"
#include "tests/support/Colors.h"
#include "tests/support/WindowedEngine.h"

namespace ZQ::Platform::Test {

using TestSupport::ColorNear;
using TestSupport::EAlpha;

// An engine with a 64 × 64 window and a 64 × 64 render target; skipped where no display exists.
class CEngineTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        // The lambda stores the engine before calling the hook, so BeforeInitiate overrides can
        // already use m_hge.
        m_window.Open([this](HGE* hge) {
            m_hge = hge;
            BeforeInitiate();
        });
        m_target = m_window.Target();
    }

    void TearDown() override {
        m_window.Close();
        m_hge = nullptr;
        m_target = 0;
    }

    virtual void BeforeInitiate() {}

    void Begin(uint32_t clear = 0xFF000000, HTARGET target = 0) { m_window.Begin(clear, target); }
    void End(HTARGET target = 0) { m_window.End(target); }
    uint32_t Pixel(int x, int y) const { return m_window.Pixel(x, y); }

    HTEXTURE Texture(int w, int h, const std::vector<uint32_t>& pixels) {
        HTEXTURE tex = m_hge->Texture_Create(w, h);
        uint32_t* p = m_hge->Texture_Lock(tex, false);
        // Pixels are copied in order from index 0, so a w × h texture takes w*h values.
        for (size_t i = 0; i < pixels.size(); ++i)
            p[i] = pixels[i];
        m_hge->Texture_Unlock(tex);
        return tex;
    }

    static hgeQuad Quad(float x0, float y0, float x1, float y1, HTEXTURE tex, uint32_t col,
                        int blend = BLEND_DEFAULT, float u1 = 1, float v1 = 1) {
        hgeQuad q{};
        // Corners go clockwise from the top-left in screen order. u1 and v1 let a quad sample part
        // of the texture: 0.5 maps half the width.
        q.v[0] = hgeVertex{x0, y0, 0.5f, col, 0, 0};
        q.v[1] = hgeVertex{x1, y0, 0.5f, col, u1, 0};
        q.v[2] = hgeVertex{x1, y1, 0.5f, col, u1, v1};
        q.v[3] = hgeVertex{x0, y1, 0.5f, col, 0, v1};
        q.tex = tex;
        q.blend = blend;
        return q;
    }

    void Fill(float x0, float y0, float x1, float y1, uint32_t col, int blend = BLEND_DEFAULT) {
        // Passes texture handle 0 so the rectangle is drawn with the vertex colour alone.
        hgeQuad q = Quad(x0, y0, x1, y1, 0, col, blend);
        m_hge->Gfx_RenderQuad(&q);
    }

    TestSupport::CWindowedEngine m_window{kSize};
    HGE* m_hge = nullptr;
    HTARGET m_target = 0;
};

}  // namespace ZQ::Platform::Test
