#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/rounds/sort/SortFixture.h"
#include "tests/support/WindowedEngine.h"

namespace SortTest {
namespace {

// The garage drawn into an 800 x 600 target and read back; skipped where no display exists.
class SortFieldPixelTest : public CSortPackTest {
protected:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        ZQ::TestSupport::SetWindowedStates(hge, kWidth, kHeight);
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        m_initiated = true;
        m_target = hge->Target_Create(kWidth, kHeight, false);
        ASSERT_NE(m_target, 0u);
        CSortPackTest::SetUp();
    }
    void TearDown() override {
        if (!m_initiated) return;
        CSortPackTest::TearDown();
        if (m_target) hge->Target_Free(m_target);
        hge->System_Shutdown();
    }

    void Draw() {
        ASSERT_TRUE(hge->Gfx_BeginScene(m_target));
        hge->Gfx_Clear(0xFF000000);
        scene->Render();
        hge->Gfx_EndScene();
        m_pixels.assign(static_cast<size_t>(kWidth) * kHeight, 0);
        ASSERT_TRUE(hge->Gfx_ReadPixels(m_target, 0, 0, kWidth, kHeight, m_pixels.data()));
    }
    uint32_t Pixel(int x, int y) const { return m_pixels[static_cast<size_t>(y) * kWidth + x]; }
    static int R(uint32_t c) { return (c >> 16) & 0xFF; }
    static int G(uint32_t c) { return (c >> 8) & 0xFF; }
    static int B(uint32_t c) { return c & 0xFF; }

    HTARGET m_target = 0;
    std::vector<uint32_t> m_pixels;

private:
    bool m_initiated = false;
};

TEST_F(SortFieldPixelTest, TheGarageShowsItsRoomPanelAndFoundItems) {
    CLevelProgressRecord& record = Progress("Stage1_1");
    record.generatedItems = {"Stage1_1.wrench", "Stage1_1.hammer",  "Stage1_1.tyre",
                             "Stage1_1.oilcan", "Stage1_1.bicycle", "Stage1_1.radio"};
    record.objectStates = {{false, 0, "Stage1_1.wrench"}, {false, 0, "Stage1_1.radio"}};
    LoadField("Stage1_1");
    // The question marks fade in over 300 ms.
    for (int i = 0; i < 20; ++i)
        scene->Update(20.0f);
    // The bicycle's tool tip opens above and left of a point in the lower right quarter.
    field->m_toolTip->MoveTo(ZQ::TPoint<float>(600.0f, 450.0f));
    field->m_toolTip->ShowObject(*InRoom("Stage1_1.bicycle"));
    Draw();

    const uint32_t tip = Pixel(390, 400);
    EXPECT_GT(R(tip), 230) << std::hex << tip;
    EXPECT_GT(B(tip), 190) << std::hex << tip;
    const uint32_t beside = Pixel(605, 400);
    EXPECT_LT(R(beside), 200) << "nothing of the tip right of its point: " << std::hex << beside;
    const uint32_t wall = Pixel(250, 50);
    EXPECT_GT(R(wall), B(wall) + 40) << std::hex << wall;
    const uint32_t floor = Pixel(700, 590);
    EXPECT_NEAR(R(floor), B(floor), 20) << std::hex << floor;
    EXPECT_GT(R(floor), 100) << std::hex << floor;
    const uint32_t side = Pixel(100, 20);
    EXPECT_GT(R(side), 200) << "the panel covers the left 220 px: " << std::hex << side;
    EXPECT_GT(G(side), 180) << std::hex << side;

    // The hammer's grey head in the room (icon cell (2, 2), twice its size).
    const uint32_t hammer = Pixel(349, 554);
    EXPECT_NEAR(R(hammer), 90, 12) << std::hex << hammer;
    EXPECT_NEAR(B(hammer), 95, 12) << std::hex << hammer;

    // Slot 0 holds the wrench on green, slot 1 the radio on red, slot 2 a question mark.
    const uint32_t green = Pixel(35 - 17, 215 - 17);
    EXPECT_GT(G(green), R(green) + 40) << std::hex << green;
    const uint32_t red = Pixel(80 - 17, 215 - 17);
    EXPECT_GT(R(red), G(red) + 60) << std::hex << red;
    const uint32_t mark = Pixel(125 - 13, 215);
    EXPECT_NEAR(R(mark), 150, 25) << std::hex << mark;
    EXPECT_NEAR(B(mark), 80, 25) << std::hex << mark;
    const uint32_t wrench = Pixel(35 - 6, 215 + 7);  // the wrench's handle, shrunk to 30 px
    EXPECT_LT(B(wrench), 230);
    EXPECT_NE(wrench, Pixel(125 - 6, 215 + 7)) << "an item, not an empty slot";
}

}  // namespace
}  // namespace SortTest
