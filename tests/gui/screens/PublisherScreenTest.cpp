/*
 * Tests the splash drawable and the publisher screen that plays it. Play steps a drawable directly
 * in 16 ms updates and counts, for each picture name, the updates it spent in each phase, so fade
 * and hold lengths can be checked as frame counts. The screen tests read the window back to check
 * the colour and centring of the pictures, then wait in the journal for the single "starting"
 * command and its finished event. onFinished destroys the finished screen.
 */
#include <string>
#include <vector>

#include "gui/screens/PublisherScreen.h"
#include "gui/screens/SplashDrawable.h"
#include "tests/gui/screens/DialogFixture.h"

namespace ZQ::DialogTest {
namespace {

using HGENS::CPublisherScreen;
using HGENS::CSpalshDrawable;
using TJournal = std::vector<std::string>;

// The flat colours of the pack's splash pictures (content/pictures/pictures.txt).
constexpr uint32_t kPicture1 = 0xC83232;
constexpr uint32_t kPicture3 = 0x3232C8;

// A picture's life as the drawable went through it: its name and the frames it spent fading
// in, holding and fading out.
struct CShown {
    std::string name;
    // Indexed directly by GetPhase(), so the counts rely on the phases numbering 0, 1 and 2 in the
    // order fade in, hold, fade out, as the checks read them.
    int frames[3] = {};
};

class PublisherScreenTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        manager->RegisterScreen("PublisherScreen", &HGENS::CreatePublisherScreen);
        onFinished = [this](THolder<IScreen>) { manager->DestroyScreen("PublisherScreen"); };
    }
    THolder<CPublisherScreen> Open(const char* times) {
        THolder<IScreen> screen =
            manager->CreateScreen("PublisherScreen", "main_menu.publisher_screen", nullptr, times);
        EXPECT_TRUE(screen);
        if (!screen) return {};
        screen->Activate();
        return THolder<CPublisherScreen>(static_cast<CPublisherScreen*>(screen.Get()));
    }
    // Updates of 16 ms until the drawable has shown its last picture.
    static std::vector<CShown> Play(CSpalshDrawable& splash, int maxFrames) {
        std::vector<CShown> shown;
        for (int frame = 0; frame < maxFrames; ++frame) {
            // Stops once the last picture has faded out to level 0, so its last frame at black is
            // not counted.
            if (splash.IsLastImage() && splash.GetPhase() == CSpalshDrawable::PHASE_FADE_OUT &&
                splash.GetLevel() == 0.0f)
                break;
            if (shown.empty() || shown.back().name != splash.GetCurrentName())
                shown.push_back({splash.GetCurrentName()});
            // The current phase is counted before the update, so each frame is charged to the
            // phase it was drawn in.
            ++shown.back().frames[splash.GetPhase()];
            splash.Update(kStep);
        }
        return shown;
    }
};

TEST_F(PublisherScreenTest, PicturesFadeInHoldAndFadeOutInTurnSkippingMissingOnes) {
    THolder<CSpalshDrawable> splash(new CSpalshDrawable);
    // "3000,,500": picture 1 holds 3000 ms, picture 2 (missing) would hold the default, 3 holds 500.
    splash->SetImageTime(1, 3000);
    // A time of 0 for picture 2 matches the empty field of "3000,,500".
    splash->SetImageTime(2, 0);
    splash->SetImageTime(3, 500);
    splash->LoadImages();
    EXPECT_EQ(splash->GetCurrentName(), "splash_1");
    EXPECT_EQ(splash->GetWidth(), 200.0f) << "the \".jpg\" comes before the \".png\" of the same name";
    EXPECT_EQ(splash->GetHoldTime(), 3000.0f);

    // 3000 frames of 16 ms are far more than the four pictures need, so Play ends by its own stop
    // condition.
    const std::vector<CShown> shown = Play(*splash, 3000);
    ASSERT_EQ(shown.size(), 4u);
    const struct {
        const char* name;
        int hold;
    } expected[] = {{"splash_1", 3000}, {"splash_3", 500}, {"splash_4", 2000}, {"splash_5", 2000}};
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(shown[i].name);
        EXPECT_EQ(shown[i].name, expected[i].name);
        // A second each way at 16 ms a frame; the hold to the frame.
        EXPECT_NEAR(shown[i].frames[0], 1000 / 16, 1);
        EXPECT_NEAR(shown[i].frames[1], expected[i].hold / 16, 1);
        EXPECT_NEAR(shown[i].frames[2], 1000 / 16, 1);
    }
    EXPECT_EQ(splash->GetLevel(), 0.0f) << "a fade that overshoots stops at exactly black";
}

TEST_F(PublisherScreenTest, AFrameThatOvershootsAFadeClampsTheLevel) {
    THolder<CSpalshDrawable> splash(new CSpalshDrawable);
    splash->LoadImages();
    // 1500 ms passes the 1000 ms fade in, and the level is clamped at 1 instead of overshooting.
    splash->Update(1500.0f);
    EXPECT_EQ(splash->GetPhase(), CSpalshDrawable::PHASE_HOLD);
    EXPECT_EQ(splash->GetLevel(), 1.0f);
    // 500 ms into the hold plus 2000 ms passes the default 2000 ms hold.
    splash->Update(2000.0f);
    EXPECT_EQ(splash->GetPhase(), CSpalshDrawable::PHASE_FADE_OUT);
    // 5000 ms finishes the fade out, skips the missing splash_2 and starts splash_3 at level 0.
    splash->Update(5000.0f);
    EXPECT_EQ(splash->GetCurrentName(), "splash_3");
    EXPECT_EQ(splash->GetPhase(), CSpalshDrawable::PHASE_FADE_IN);
    EXPECT_EQ(splash->GetLevel(), 0.0f);
}

TEST_F(PublisherScreenTest, TheScreenShowsEveryPictureCentredAndThenStarts) {
    // 31 frames of 16 ms are 496 ms, about half of the 1000 ms fade, so 0xC83232 is expected near
    // half of it, 0x641919.
    THolder<CPublisherScreen> screen = Open("100,,100,100,100");
    ASSERT_TRUE(screen && screen->GetSplash());
    // Half-way into the first fade the picture is at half brightness, centred on 400 × 300.
    for (int i = 0; i < 31; ++i)
        Frame();
    ReadFrame();
    EXPECT_TRUE(Near(Pixel(200, 150), 0x641919, 8)) << std::hex << Pixel(200, 150);
    UpdateUntil(40, [&] { return screen->GetSplash()->GetPhase() == CSpalshDrawable::PHASE_HOLD; });
    Frame();
    ReadFrame();
    // The picture is 200 × 100, centred on 400 × 300: it covers about x 100 to 300 and y 100 to
    // 200, so 105 and 294 are inside and 95 is outside.
    EXPECT_TRUE(Near(Pixel(105, 105), kPicture1)) << std::hex << Pixel(105, 105);
    EXPECT_TRUE(Near(Pixel(294, 194), kPicture1)) << std::hex << Pixel(294, 194);
    EXPECT_TRUE(Near(Pixel(95, 150), 0)) << "black around the picture";
    EXPECT_TRUE(Near(Pixel(200, 95), 0));

    ASSERT_GT(UpdateUntil(200, [&] { return screen->GetSplash()->GetCurrentName() == "splash_3"; }), 0);
    UpdateUntil(80, [&] { return screen->GetSplash()->GetPhase() == CSpalshDrawable::PHASE_HOLD; });
    Frame();
    ReadFrame();
    // Picture 3 is 100 × 200 and covers about x 150 to 250 and y 50 to 250.
    EXPECT_TRUE(Near(Pixel(155, 55), kPicture3)) << std::hex << Pixel(155, 55);  // 100 × 200
    EXPECT_TRUE(Near(Pixel(145, 150), 0));
    EXPECT_TRUE(journal.empty());

    // Three more pictures of 1000 + 100 + 1000 ms after the one on screen, then "starting" once.
    const int frames = UpdateUntil(1000, [&] { return !journal.empty(); });
    // At most 100 ms of hold and the 1000 ms fade out are left for picture 3, and pictures 4 and 5
    // take 2100 ms each: 4200 / 16 + 1000 / 16 + 100 / 16 = 262 + 62 + 6 = 330 frames.
    EXPECT_NEAR(frames, (1000 + 100 + 1000) * 2 / 16 + 1000 / 16 + 100 / 16, 8);
    EXPECT_EQ(journal, (TJournal{"command PublisherScreen starting"}));
    // The finished event follows within 30 frames.
    ASSERT_GT(UpdateUntil(30, [&] { return journal.size() == 2; }), 0);
    EXPECT_EQ(journal.back(), "finished PublisherScreen starting") << "after its \"_hide\"";
}

TEST_F(PublisherScreenTest, WithoutAnyPictureTheScreenStartsInItsFirstUpdate) {
    // The root animation is read already; the pictures are not there to load.
    hge->Resource_RemoveAllPacks();
    THolder<CPublisherScreen> screen = Open(nullptr);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->GetSplash()->GetCurrentName().empty());
    Frame();
    // With no picture to show, the first update issues "starting".
    EXPECT_EQ(journal, (TJournal{"command PublisherScreen starting"}));
}

TEST_F(PublisherScreenTest, TheDrawableOutlivesAClearedScene) {
    THolder<CPublisherScreen> screen = Open(nullptr);
    ASSERT_TRUE(screen);
    screen->GetScene()->Clear();
    Frame();
    EXPECT_EQ(screen->GetSplash()->GetCurrentName(), "splash_1") << "still held by its screen";
}

}  // namespace
}  // namespace ZQ::DialogTest
