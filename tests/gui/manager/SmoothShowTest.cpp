/*
 * Checks the fade that draws a snapshot of the old screen over the new one and lets it go
 * transparent. The first test runs with no render target at all. The pixel tests use a real
 * window: after each manager frame the pixels are read back and compared per channel with an
 * expected blend. The fixture builds both scenes from the resource pack, gives the old one to a
 * CSmoothShow and hands that effect to the manager. Fade gives the expected colour for an alpha
 * and Near compares within a tolerance, so each table's frame times and alphas must follow the
 * effect's own rounding.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/model/TextTable.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "gui/manager/GameManager.h"
#include "gui/manager/SmoothShow.h"
#include "platform/Log.h"
#include "tests/gui/manager/ScriptedScreen.h"
#include "tests/support/WindowedEngine.h"

namespace ZQ::ManagerTest {
namespace {

using HGENS::CGameManager;
using HGENS::CSmoothShow;

TEST(SmoothShow, WithoutARenderTargetThereIsNothingToFade) {
    THolder<CGameManager> manager(new CGameManager);
    THolder<CSmoothShow> effect(new CSmoothShow);
    // Creating the effect is enough to add exactly one subscriber to the manager's resumed event.
    EXPECT_EQ(manager->GetResumedEvent().Size(), 1u) << "listens for the window's return";
    THolder<CGameProperties> properties = GetGameProperties();
    const int width = properties->m_width;
    properties->m_width = 0;  // no target can be made for a screen of no size
    Platform::CLogCapture log;
    // With a width of zero the target cannot be made. The failure is logged, and the effect counts
    // as finished with alpha 0 instead of fading anything.
    effect->Start(THolder<IScene>(new HGENS::CScene), 1000.0f);
    // The width is restored before the checks, so a failing expectation cannot leave later tests
    // with a zero-width screen.
    properties->m_width = width;
    EXPECT_TRUE(log.Contains("Target_Create"));
    EXPECT_TRUE(effect->IsFinished());
    EXPECT_EQ(effect->GetAlpha(), 0);
    effect->Update(16.0f);
    EXPECT_TRUE(effect->IsFinished());
    // Dropping the last holder destroys the effect, and its destruction must remove its
    // subscription from the manager.
    effect.Reset();
    EXPECT_EQ(manager->GetResumedEvent().Size(), 0u) << "and stops listening when it goes";
}

// Light (190, 150, 100) and dark (150, 110, 70) of the sample pack's background tiles.
constexpr uint32_t kLight = 0xFFBE9664, kDark = 0xFF966E46;

// dark × a + light × (1 − a), a the snapshot's alpha out of 255.
uint32_t Fade(uint32_t alpha) {
    // The alpha byte stays opaque and each colour channel is rounded by adding 0.5 before
    // truncation. For example, red at alpha 127 gives k ≈ 0.498, and 150 × 0.498 + 190 × 0.502 ≈
    // 170.1, which becomes 170.
    uint32_t out = 0xFF000000;
    for (int shift : {16, 8, 0}) {
        const float d = static_cast<float>((kDark >> shift) & 0xFF),
                    l = static_cast<float>((kLight >> shift) & 0xFF);
        const float k = static_cast<float>(alpha) / 255.0f;
        out |= static_cast<uint32_t>(d * k + l * (1.0f - k) + 0.5f) << shift;
    }
    return out;
}

::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int tolerance = 3) {
    // Only red, green and blue are compared, so a differing alpha byte never fails the check, and
    // the tolerance absorbs rounding in the blend.
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>((actual >> shift) & 0xFF),
                  e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[64];
            std::snprintf(text, sizeof(text), "0x%08X is not near 0x%08X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// A 256 × 256 window with the sample pack; the old screen is "gui_screens.corner" (dark with a
// light top-left corner), the new one "gui_screens.light", and the manager draws the frames.
class SmoothShowPixels : public ::testing::Test {
protected:
    static constexpr int kSize = 256;

    void SetUp() override {
        // A skip leaves m_initiated false, so TearDown does nothing for an engine that never
        // started.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        ZQ::TestSupport::SetWindowedStates(hge, kSize, kSize);
        ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        m_initiated = true;
        ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
        ASSERT_TRUE(HGENS::CResource::Instance()->Load());
        // The screen size is saved and set to the window's, so the snapshot covers exactly the 256
        // × 256 window; TearDown puts the old values back.
        m_width = properties->m_width;
        m_height = properties->m_height;
        properties->m_width = properties->m_height = kSize;
        oldScene = Scene("gui_screens.corner");
        newScene = Scene("gui_screens.light");
        // The new screen is made on newScene, so the manager draws it beneath the fade.
        manager->RegisterScreen("new", [] { return THolder<IScreen>(new CScriptedScreen(nullptr)); });
        ASSERT_TRUE(manager->CreateScreen("new", "", newScene, nullptr));
    }
    void TearDown() override {
        if (!m_initiated) return;
        // Screens and the effect go before the manager, and the scenes are cleared. Resources,
        // texts and packs are released only after that, while the engine is still up, and the
        // engine is shut down last.
        manager->DestroyAllScreens();
        manager->ClearEffect();
        manager.Reset();
        for (THolder<HGENS::CScene>* scene : {&oldScene, &newScene})
            if (*scene) (*scene)->Clear();
        properties->m_width = m_width;
        properties->m_height = m_height;
        HGENS::CResource::Instance()->UnloadAll();
        HGENS::GetTextTable().Clear();
        hge->Resource_RemoveAllPacks();
        hge->System_Shutdown();
    }

    THolder<HGENS::CScene> Scene(const std::string& animation) {
        THolder<HGENS::CScene> scene(new HGENS::CScene);
        TAnimationPtr root = scene->CreateAnimation(animation);
        EXPECT_TRUE(root) << animation;
        if (root) {
            // The root sits at the window centre, so each layout is drawn around (128, 128).
            root->SetXY(kSize / 2.0f, kSize / 2.0f);
            root->Play("all", 0, false);
        }
        // A zero-time update poses the first frame, so the scene can be drawn before any time
        // passes.
        scene->Update(0.0f);
        return scene;
    }
    THolder<CSmoothShow> Start(float duration) {
        THolder<CSmoothShow> effect(new CSmoothShow);
        // The effect gets its own holder of oldScene while the fixture keeps its own, so TearDown
        // can still clear that scene.
        effect->Start(THolder<IScene>(oldScene.Get()), duration);
        manager->SetEffect(effect);
        return effect;
    }
    // One frame of dt ms through the manager, read back from the window.
    void Frame(float dt) {
        ASSERT_TRUE(manager->FrameUpdate(dt));
        // The buffer is zeroed before each read, so a failed read cannot leave the pixels of an
        // earlier frame.
        m_pixels.assign(kSize * kSize, 0);
        ASSERT_TRUE(hge->Gfx_ReadPixels(0, 0, 0, kSize, kSize, m_pixels.data()));
    }
    // Pixels are stored row by row, kSize to a row.
    uint32_t Pixel(int x, int y) const { return m_pixels[static_cast<size_t>(y) * kSize + x]; }

    HGENS::CEngineRef hge;
    THolder<CGameProperties> properties = GetGameProperties();
    THolder<CGameManager> manager{new CGameManager};
    THolder<HGENS::CScene> oldScene, newScene;

private:
    bool m_initiated = false;
    int m_width = 0, m_height = 0;
    std::vector<uint32_t> m_pixels;
};

TEST_F(SmoothShowPixels, TheOldScreenFadesOutLinearlyOverOneSecond) {
    THolder<CSmoothShow> effect = Start(1000.0f);
    const struct {
        float dt;
        int alpha;
    } frames[] = {{0, 255}, {250, 191}, {250, 127}, {250, 63}, {249, 0}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.alpha);
        Frame(f.dt);
        EXPECT_EQ(effect->GetAlpha(), f.alpha);
        EXPECT_TRUE(Near(Pixel(16, 16), kLight)) << "the old corner is as light as the new screen";
        EXPECT_TRUE(Near(Pixel(200, 200), Fade(static_cast<uint32_t>(f.alpha))));
        // The point (16, 200) lies straight below the old screen's light corner, so a snapshot
        // drawn upside down would show the light corner there.
        EXPECT_TRUE(Near(Pixel(16, 200), Fade(static_cast<uint32_t>(f.alpha)))) << "the snapshot is upright";
    }
    EXPECT_EQ(manager->GetEffect().Get(), effect.Get()) << "1 ms is left";
    // A 5 ms frame overshoots the 1 ms left, so the effect ends and is dropped within this same
    // frame.
    Frame(5.0f);
    EXPECT_FALSE(manager->GetEffect())
        << "a frame longer than the rest ends the fade, dropped before drawing";
    EXPECT_TRUE(Near(Pixel(200, 200), kLight));
}

TEST_F(SmoothShowPixels, AZeroDurationOrTheWindowsReturnEndsTheFadeAtOnce) {
    Start(0.0f);
    // With zero duration even a 0 ms frame ends the fade and removes the effect.
    Frame(0.0f);
    EXPECT_FALSE(manager->GetEffect());
    EXPECT_TRUE(Near(Pixel(200, 200), kLight)) << "nothing of the old screen";

    THolder<CSmoothShow> effect = Start(1000.0f);
    Frame(100.0f);
    // After 100 of 1000 ms, 255 × 0.9 = 229.5, which is truncated to 229.
    EXPECT_TRUE(Near(Pixel(200, 200), Fade(229)));
    // Suspending and then resuming the manager sets the remaining time to zero, and the next frame
    // drops the effect.
    manager->Suspend();
    manager->Resume();
    EXPECT_EQ(effect->GetRemaining(), 0.0f);
    Frame(16.0f);
    EXPECT_FALSE(manager->GetEffect());
    EXPECT_TRUE(Near(Pixel(200, 200), kLight));
}

}  // namespace
}  // namespace ZQ::ManagerTest
