/*
 * Runs a statistics result screen whose counters count up one after another. CStatScreen is a
 * CBaseStatistic that finds its counter column in the "_counters" part and gets its counters from
 * a function the fixture sets. The fixture registers it under "stat" and opens it on
 * "gui_dialogs.statistics". Each test sets addCounters before Open, or takes three default
 * counters, and waits until the screen is active. It then steps frames, reading each counter's
 * current value, the column's track, the particle bursts in the scene and the pending "statfix"
 * plays. Together the tests pin the run order, what a landing does, speed-up by clicks, and
 * counters missing a track or a text.
 */
#include <functional>
#include <string>
#include <vector>

#include "framework/particles/StandaloneParticle.h"
#include "framework/sound/GameSound.h"
#include "gui/counters/BaseStatistic.h"
#include "tests/gui/controls/ControlFixture.h"
#include "tests/gui/screens/DialogFixture.h"

namespace ZQ::DialogTest {
namespace {

using HGENS::CQVParticle;
using HGENS::Test::TrackOf;

// A result screen on "gui_dialogs.statistics": its counters live in the part "_counters".
class CStatScreen : public CBaseStatistic {
public:
    // Gives the first animation placed in the "_counters" container. It gives an empty pointer
    // when the screen has no animation or the container is missing, so callers must check the
    // result.
    TAnimationPtr GetCounterAnimation() override {
        if (!m_animation) return {};
        TSubstitutedContainerPtr slot(m_animation->FindDrawable("_counters"));
        return slot ? slot->GetSubstituted(0) : TAnimationPtr();
    }
    // Adds nothing unless the test supplied addCounters; counters are added through the screen's
    // own AddCounter.
    void CreateCounters() override {
        if (addCounters) addCounters(*this);
    }
    // Counters are added here, after the base creation has run; nothing else in this file calls
    // CreateCounters.
    void OnCreate() override {
        CBaseStatistic::OnCreate();
        CreateCounters();
    }
    // Tests wait up to 60 frames for this state before they expect any counter to move.
    bool IsActive() const { return m_state == &CScreenAbstract::ActiveState; }

    // Copied in by the factory when the screen is made, so a test must set it before Open.
    std::function<void(CStatScreen&)> addCounters;
};

class BaseStatisticTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Registers nothing when the dialog fixture was skipped or failed, so a test body never
        // reaches a half-set-up manager.
        if (IsSkipped() || HasFatalFailure()) return;
        // The factory copies the fixture's addCounters when the screen is made; a change made
        // after Open does not reach that screen.
        manager->RegisterScreen("stat", [this] {
            THolder<CStatScreen> screen(new CStatScreen);
            screen->addCounters = addCounters;
            return THolder<IScreen>(screen);
        });
    }
    // The screen with the three counters of a result screen, or those addCounters adds.
    THolder<CStatScreen> Open() {
        if (!addCounters) {
            // The defaults: a time counter from 0 to 95 seconds shown as minutes and seconds, a
            // count from 0 to 12, and a price from 0 to 250.
            addCounters = [](CStatScreen& s) {
                s.AddCounter(THolder<CValueStatistic>(new CTimeValueStatistic), "1_level_time", 0, 95,
                             L"%02d:%02d");
                s.AddCounter(new CValueStatistic, "2_items_sold", 0, 12, L"%d");
                s.AddCounter(new CValueStatistic, "3_items_price", 0, 250, L"$%d");
            };
        }
        THolder<IScreen> screen = manager->CreateScreen("stat", "gui_dialogs.statistics", nullptr, nullptr);
        EXPECT_TRUE(screen);
        if (!screen) return {};
        screen->Activate();
        // The screen came from the "stat" factory, so the downcast to CStatScreen holds.
        return THolder<CStatScreen>(static_cast<CStatScreen*>(screen.Get()));
    }
    // Current values in the order GetCounters iterates, which the tests compare against name
    // order: the names start with 1_, 2_ and 3_.
    std::vector<int> Values(const CStatScreen& screen) const {
        std::vector<int> values;
        for (const auto& entry : screen.GetCounters())
            values.push_back(entry.second->m_current);
        return values;
    }
    // Every CQVParticle now in the screen's scene; landings add these bursts.
    std::vector<CQVParticle*> Bursts(CStatScreen& screen) const {
        std::vector<CQVParticle*> bursts;
        for (const TDrawablePtr& drawable : screen.GetScene()->GetDrawables())
            if (auto* burst = dynamic_cast<CQVParticle*>(drawable.Get())) bursts.push_back(burst);
        return bursts;
    }
    // Plays of "statfix" asked for and not yet started: the sound player starts them in the
    // next frame, so this counts the landings of the frame just run.
    size_t Landings() const {
        const auto* plays = HGENS::CGameSound::Instance()->FindInstances("statfix");
        size_t pending = 0;
        if (plays)
            for (const auto& play : *plays)
                if (play.count > 0) ++pending;
        return pending;
    }

    std::function<void(CStatScreen&)> addCounters;
};

TEST_F(BaseStatisticTest, CountersRunOneAfterAnotherInNameOrderEachLandingWithTrackBurstAndSound) {
    THolder<CStatScreen> screen = Open();
    ASSERT_TRUE(screen && screen->GetCounterAnimation());
    TAnimationPtr column = screen->GetCounterAnimation();
    for (const auto& entry : screen->GetCounters()) {
        EXPECT_TRUE(entry.second->GetTextObject()) << entry.first;
        EXPECT_TRUE(entry.second->GetAnimation()) << "the tick of " << entry.first;
        EXPECT_FALSE(column->FindDrawable(entry.first)->IsShown()) << "hidden until it starts";
    }
    // A result above zero means the condition was met within the frame limit.
    ASSERT_GT(UpdateUntil(60, [&] { return screen->IsActive(); }), 0);
    EXPECT_EQ(Values(*screen), (std::vector<int>{0, 0, 0}));

    // Every frame exactly one counter moves, the first in name order that has not landed; the
    // frame after a landing only switches the next one on.
    std::vector<std::string> order;  // the counter that moved, frame by frame
    std::vector<int> before = Values(*screen);
    // Stops once all three reach their targets, or after 400 frames at most.
    for (int frame = 0; frame < 400 && Values(*screen) != std::vector<int>{95, 12, 250}; ++frame) {
        Frame();
        const std::vector<int> after = Values(*screen);
        int moved = 0;
        size_t index = 0;
        for (const auto& entry : screen->GetCounters()) {
            // A counter moved if its value differs from the previous frame. A run of frames by the
            // same counter adds its name to order only once.
            if (after[index] != before[index]) {
                ++moved;
                if (order.empty() || order.back() != entry.first) order.push_back(entry.first);
                // In the frame a counter reaches its target, the column plays the track named
                // after that counter, and exactly one "statfix" play is pending.
                if (after[index] == entry.second->m_target) {
                    EXPECT_EQ(TrackOf(column), entry.first) << "its track celebrates the landing";
                    EXPECT_EQ(Landings(), 1u) << "\"statfix\" plays";
                }
            }
            ++index;
        }
        EXPECT_LE(moved, 1) << "frame " << frame;
        before = after;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"1_level_time", "2_items_sold", "3_items_price"}));
    EXPECT_NE(resource->GetSound("statfix")->GetHandle(), 0u) << "the pack holds the landing sound";
    // 95 seconds through "%02d:%02d" as minutes and seconds: 1 minute 35.
    EXPECT_EQ(std::wstring(column->GetChildText("1_level_time")), L"01:35");
    EXPECT_EQ(std::wstring(column->GetChildText("2_items_sold")), L"12");
    EXPECT_EQ(std::wstring(column->GetChildText("3_items_price")), L"$250");
    for (const auto& entry : screen->GetCounters())
        EXPECT_TRUE(entry.second->GetAnimation()->IsStopped()) << "no tick after landing";

    // The last burst sits on the centre of the last text, just below it.
    std::vector<CQVParticle*> bursts = Bursts(*screen);
    ASSERT_FALSE(bursts.empty());
    TDrawablePtr price = column->FindDrawable("3_items_price");
    const CRect* rect = price->GetRect();
    // The centre is halved before the conversion to float, and the burst's stored position must
    // match it exactly.
    EXPECT_EQ(bursts.back()->m_x, static_cast<float>((rect->left + rect->right) / 2));
    EXPECT_EQ(bursts.back()->m_y, static_cast<float>((rect->top + rect->bottom) / 2));
    EXPECT_EQ(bursts.back()->GetLayer(), price->GetLayer() - 1);
    // Each lives 0.3 s and leaves the scene by itself.
    EXPECT_GT(UpdateUntil(200, [&] { return Bursts(*screen).empty(); }), 0);
}

// Worked: 7 to 7 has no distance, so the first frame shows "7" and plays its landing track, and
// its tick never starts. The second counter is switched on only in the next frame, and moves from
// 0 to 1 in it.
TEST_F(BaseStatisticTest, ACounterAlreadyAtItsTargetLandsInItsFirstFrame) {
    addCounters = [](CStatScreen& s) {
        s.AddCounter(new CValueStatistic, "1_level_time", 7, 7, L"%d");
        s.AddCounter(new CValueStatistic, "2_items_sold", 0, 3, L"%d");
    };
    THolder<CStatScreen> screen = Open();
    ASSERT_GT(UpdateUntil(60, [&] { return screen->IsActive(); }), 0);
    TAnimationPtr column = screen->GetCounterAnimation();
    const CValueStatistic& second = *screen->GetCounters().at("2_items_sold");
    Frame();
    EXPECT_EQ(std::wstring(column->GetChildText("1_level_time")), L"7");
    EXPECT_EQ(TrackOf(column), "1_level_time");
    EXPECT_TRUE(screen->GetCounters().at("1_level_time")->GetAnimation()->IsStopped()) << "never ticked";
    EXPECT_FALSE(second.IsActive()) << "the next one starts in the following frame";
    Frame();
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(second.m_current, 1);
}

TEST_F(BaseStatisticTest, FiftyClicksSpeedEveryCounterUpAndEachStillLandsOnItsTarget) {
    addCounters = [](CStatScreen& s) {
        s.AddCounter(new CValueStatistic, "1_level_time", 0, 100000, L"%d");
        s.AddCounter(new CValueStatistic, "2_items_sold", 500000, -3, L"%d");
        s.AddCounter(new CValueStatistic, "3_items_price", 0, 2000000000, L"$%d");
    };
    THolder<CStatScreen> screen = Open();
    ASSERT_GT(UpdateUntil(60, [&] { return screen->IsActive(); }), 0);
    // After two frames, the first counter's duration is read as the baseline for the first click.
    Frame();
    Frame();
    const float first = screen->GetCounters().at("1_level_time")->m_duration;
    Click(10, 10);
    EXPECT_FLOAT_EQ(screen->GetCounters().at("1_level_time")->m_duration, first / 100.0f);
    EXPECT_FLOAT_EQ(screen->GetCounters().at("3_items_price")->m_duration, 1.5f / 100.0f)
        << "counters that have not started are sped up too";
    for (int click = 1; click < 50; ++click)
        Click(10, 10);
    // 1.5 divided by 100 fifty times is far below the smallest float, so every duration has
    // reached zero.
    for (const auto& entry : screen->GetCounters())
        EXPECT_LE(entry.second->m_duration, 0.0f) << entry.first;
    // Ten frames are enough for all three, because each now lands in its first frame.
    ASSERT_GT(UpdateUntil(10,
                          [&] {
                              return Values(*screen) == std::vector<int>{100000, -3, 2000000000};
                          }),
              0);
    EXPECT_EQ(std::wstring(screen->GetCounterAnimation()->GetChildText("3_items_price")), L"$2000000000");
}

TEST_F(BaseStatisticTest, CountersWithoutTrackOrTextStillLandAndTheSecondOfANameReplacesTheFirst) {
    // "4_nameless" finds no text in the column. "9_untracked" is added twice, and only the second
    // entry stays, with target 3 and format "<%d>".
    addCounters = [](CStatScreen& s) {
        s.AddCounter(new CValueStatistic, "4_nameless", 0, 2, L"%d");
        s.AddCounter(new CValueStatistic, "9_untracked", 0, 5, L"%d");
        s.AddCounter(new CValueStatistic, "9_untracked", 0, 3, L"<%d>");
    };
    THolder<CStatScreen> screen = Open();
    ASSERT_EQ(screen->GetCounters().size(), 2u);
    EXPECT_FALSE(screen->GetCounters().at("4_nameless")->GetTextObject());
    ASSERT_GT(UpdateUntil(60, [&] { return screen->IsActive(); }), 0);
    // The first counter counts to 2 without a text and leaves no burst.
    ASSERT_GT(UpdateUntil(20, [&] { return Values(*screen) == std::vector<int>{2, 0}; }), 0);
    EXPECT_TRUE(Bursts(*screen).empty()) << "no text, no burst";
    ASSERT_GT(UpdateUntil(20, [&] { return Values(*screen) == std::vector<int>{2, 3}; }), 0);
    TAnimationPtr column = screen->GetCounterAnimation();
    EXPECT_EQ(std::wstring(column->GetChildText("9_untracked")), L"<3>");
    EXPECT_TRUE(column->IsStopped()) << "a missing track stops the counter animation";
    // One burst, from the text of "9_untracked"; the nameless counter gave none.
    EXPECT_EQ(Bursts(*screen).size(), 1u);
}

}  // namespace
}  // namespace ZQ::DialogTest
