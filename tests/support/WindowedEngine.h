#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/hge/Hge.h"
#include "tests/support/WindowedStates.h"

namespace ZQ::TestSupport {

// An engine drawing into a size × size window and an offscreen target of the same size, read
// back after each scene. Open skips the running test where no display exists (the suite runs
// under Xvfb); a test fixture opens it in SetUp and returns when the test is skipped or failed.
class CWindowedEngine {
public:
    explicit CWindowedEngine(int size) : m_size(size) {}
    ~CWindowedEngine() { Close(); }
    CWindowedEngine(const CWindowedEngine&) = delete;
    CWindowedEngine& operator=(const CWindowedEngine&) = delete;

    // beforeInitiate may set more engine states before the window opens.
    void Open(const std::function<void(HGE*)>& beforeInitiate = {}) {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        m_hge = hgeCreate(HGE_VERSION);
        ASSERT_NE(m_hge, nullptr);
        SetWindowedStates(m_hge, m_size, m_size);
        if (beforeInitiate) beforeInitiate(m_hge);
        ASSERT_TRUE(m_hge->System_Initiate()) << m_hge->System_GetErrorMessage();
        m_target = m_hge->Target_Create(m_size, m_size, false);
        ASSERT_NE(m_target, 0u);
    }

    void Close() {
        if (!m_hge) return;
        if (m_target) m_hge->Target_Free(m_target);
        m_target = 0;
        m_hge->System_Shutdown();
        m_hge->Release();
        m_hge = nullptr;
    }

    bool IsOpen() const { return m_hge != nullptr; }
    HGE* Engine() const { return m_hge; }
    HTARGET Target() const { return m_target; }
    int Size() const { return m_size; }

    // Starts a scene on target (the own one by default) cleared to colour.
    void Begin(uint32_t clear, HTARGET target = 0) {
        ASSERT_TRUE(m_hge->Gfx_BeginScene(target ? target : m_target));
        m_hge->Gfx_Clear(clear);
    }

    // Ends the scene and reads target back.
    void End(HTARGET target = 0) {
        m_hge->Gfx_EndScene();
        m_pixels.assign(static_cast<size_t>(m_size) * m_size, 0);
        ASSERT_TRUE(m_hge->Gfx_ReadPixels(target ? target : m_target, 0, 0, m_size, m_size, m_pixels.data()));
    }

    uint32_t Pixel(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_size + x]; }
    const std::vector<uint32_t>& Pixels() const { return m_pixels; }

    // True when any pixel of the rectangle [left, right) × [top, bottom) is not colour.
    bool AnyBut(uint32_t colour, int left, int top, int right, int bottom) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (Pixel(x, y) != colour) return true;
        return false;
    }

private:
    int m_size;
    HGE* m_hge = nullptr;
    HTARGET m_target = 0;
    std::vector<uint32_t> m_pixels;
};

}  // namespace ZQ::TestSupport
