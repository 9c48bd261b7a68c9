/*
 * Checks the frame and round logic of CBaseGameField through CLoggingField, a subclass that writes
 * each virtual call the base makes into a string log, so a test can compare exact call sequences.
 * The first fixture drives Update with 100 ms frames and puts the shared mouse at (0, 0) before
 * and after each test, because idle detection reads the mouse position. BaseGameFieldPackTest adds
 * the scene from CRoundsPackTest. It updates the scene before the field in each frame, numbers
 * frames in a journal, and releases the field before the base teardown. The tests cover mouse idle
 * timing, win and loss, reset and restart, the clock and money, the order of idle, flights and
 * actions within a frame, and the field's lifetime when its host lets it go mid-frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/input/Mouse.h"
#include "framework/motion/Curve.h"
#include "framework/motion/FlyObject.h"
#include "framework/sound/GameSound.h"
#include "rounds/base/BaseGameField.h"
#include "tests/rounds/base/RoundsFixture.h"
#include "tests/rounds/base/ScriptedAction.h"

namespace RoundsTest {
namespace {

using Lines = std::vector<std::string>;
using ZQ::THolder;
using ZQ::TPoint;

// A field that writes down every call the base makes on its virtual operations.
class CLoggingField : public CBaseGameField {
public:
    // The destroyed flag is optional; when given, it lets a test see the field's destruction even
    // after the holder that owned it is gone.
    CLoggingField(Lines* log, bool* destroyed = nullptr) : m_log(log), m_destroyed(destroyed) {}
    ~CLoggingField() override {
        if (m_destroyed) *m_destroyed = true;
    }

    void ClearObjects() override { m_log->push_back("ClearObjects"); }
    void SaveResult() override {
        // Logs the flags as they stand at the call, so "won active" shows that m_won is already
        // set while m_active is still true.
        m_log->push_back(std::string("SaveResult") + (m_won ? " won" : "") + (m_lost ? " lost" : "") +
                         (m_active ? " active" : ""));
    }
    void OnObjectProcessed() override { m_log->push_back("OnObjectProcessed"); }
    void OnMouseIdle(const TPoint<float>& p) override {
        m_log->push_back(Point("OnMouseIdle", p));
        // The hook runs after the log line, so a test can act from inside the base's idle call,
        // for example by releasing the field.
        if (onMouseIdle) onMouseIdle();
    }
    void OnMouseMoved(const TPoint<float>& p) override { m_log->push_back(Point("OnMouseMoved", p)); }
    void OnActiveChanged(bool active) override {
        m_log->push_back(std::string("OnActiveChanged ") + (active ? "true" : "false"));
    }

    std::function<void()> onMouseIdle;

private:
    // Truncates each coordinate to int, so a mouse at (0.6, 0.3) logs as "0,0", the same as (0,
    // 0).
    static std::string Point(const char* what, const TPoint<float>& p) {
        return std::string(what) + " " + std::to_string(static_cast<int>(p.x)) + "," +
               std::to_string(static_cast<int>(p.y));
    }

    Lines* m_log;
    bool* m_destroyed;
};

class BaseGameFieldTest : public ::testing::Test {
protected:
    // The mouse is global, so a position set by one test would otherwise carry into the next
    // field's first frame.
    void SetUp() override { ZQ::GetMouse()->SetPosition(0.0f, 0.0f); }
    void TearDown() override { ZQ::GetMouse()->SetPosition(0.0f, 0.0f); }

    void Frame(float dt = 100.0f) { field->Update(&dt); }

    Lines log;
    // Each test gets a new field; assigning a new pointer to the holder replaces and releases the
    // old one.
    THolder<CLoggingField> field{new CLoggingField(&log)};
};

// With the mouse at (0, 0), 14 frames (1400 ms) log nothing and the 15th logs the idle call. At
// (120, 80) the first frame counts as a move, so the rest starts one frame later and idle needs 16
// frames.
TEST_F(BaseGameFieldTest, MouseIdleFiresOnceStrictlyAfterTheRestTime) {
    struct {
        float x, y;
        int framesToIdle;  // of 100 ms
    } cases[] = {
        {0.0f, 0.0f, 15},     // where a new field believes the mouse was: idle from the first frame
        {120.0f, 80.0f, 16},  // elsewhere the first frame is a move
        {0.6f, 0.3f, 15},     // the same whole pixel as (0, 0)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.framesToIdle);
        log.clear();
        // A new field per case, so each case starts from a new field's remembered mouse position
        // rather than the previous case's.
        field = new CLoggingField(&log);
        ZQ::GetMouse()->SetPosition(c.x, c.y);
        // Runs frames 1 to framesToIdle − 1; the next Frame() is the one expected to fire.
        for (int i = 1; i < c.framesToIdle; ++i)
            Frame();
        EXPECT_TRUE(log.empty()) << "1400 ms is not yet idle";
        Frame();
        const std::string at =
            std::to_string(static_cast<int>(c.x)) + "," + std::to_string(static_cast<int>(c.y));
        EXPECT_EQ(log, (Lines{"OnMouseIdle " + at}));
        for (int i = 0; i < 50; ++i)
            Frame();
        // The 50 extra frames (5000 ms) still leave one entry: idle fires once per rest, not once
        // per rest period.
        EXPECT_EQ(log.size(), 1u) << "once per rest";
    }
}

// A move before the rest is reached logs nothing. After the 1500 ms frame the idle call reports
// the rest at (11, 10). The next move logs OnMouseMoved and also zeroes m_idleTime and clears
// m_mouseIdle.
TEST_F(BaseGameFieldTest, AMoveEndsTheRestBeforeTheIdleTimeRestarts) {
    ZQ::GetMouse()->SetPosition(10.0f, 10.0f);
    Frame(50.0f);
    ZQ::GetMouse()->SetPosition(11.0f, 10.0f);
    Frame(50.0f);
    EXPECT_TRUE(log.empty()) << "a move while not idle calls nothing";
    Frame(1500.0f);
    ZQ::GetMouse()->SetPosition(11.0f, 12.0f);
    Frame(50.0f);
    EXPECT_EQ(log, (Lines{"OnMouseIdle 11,10", "OnMouseMoved 11,12"}));
    EXPECT_EQ(field->m_idleTime, 0.0f);
    EXPECT_FALSE(field->m_mouseIdle);
}

TEST_F(BaseGameFieldTest, WonOrLostOnlyOnce) {
    field->Win();
    field->Win();
    field->Lose();
    // The second Win adds nothing. Lose on a won field still calls SaveResult, but it sets no lost
    // flag and makes no second OnActiveChanged.
    EXPECT_EQ(log, (Lines{"SaveResult won active", "OnActiveChanged false", "SaveResult won"}));
    EXPECT_TRUE(field->IsWon());
    EXPECT_FALSE(field->IsLost()) << "never both flags";

    log.clear();
    THolder<CLoggingField> inactive(new CLoggingField(&log));
    // Cleared directly so that Lose starts from an inactive field; the log then has no
    // OnActiveChanged.
    inactive->m_active = false;
    inactive->Lose();
    inactive->Win();
    EXPECT_EQ(log, (Lines{"SaveResult lost"}));
    EXPECT_TRUE(inactive->IsLost());
    EXPECT_FALSE(inactive->IsWon());
}

TEST_F(BaseGameFieldTest, ResetStartsTheRoundAgain) {
    field->m_money = 55.0f;
    field->m_time = 12.0f;
    field->m_moneyGoal = 300.0f;
    field->m_levelName = "Stage1_1";
    // Reset on an active field only clears objects; no OnActiveChanged follows.
    field->Reset();
    EXPECT_EQ(log, (Lines{"ClearObjects"})) << "an active field stays active";

    field->Lose();
    log.clear();
    // Restart after a loss clears objects, reactivates the field and zeroes money and time; it
    // keeps the goal and the level name.
    field->Restart();
    EXPECT_EQ(log, (Lines{"ClearObjects", "OnActiveChanged true"}));
    EXPECT_FALSE(field->IsWon());
    EXPECT_FALSE(field->IsLost());
    EXPECT_EQ(field->m_money, 0.0f);
    EXPECT_EQ(field->m_time, 0.0f);
    EXPECT_EQ(field->m_moneyGoal, 300.0f);
    EXPECT_EQ(field->m_levelName, "Stage1_1");
}

TEST_F(BaseGameFieldTest, ClockAndMoney) {
    field->m_time = 10.0f;
    const float frame = 50.0f;
    field->AdvanceTime(&frame);
    // 10 − 50 / 100 = 9.5: AdvanceTime takes a 50 ms frame off as 0.5.
    EXPECT_FLOAT_EQ(field->m_time, 9.5f);
    Frame(50.0f);
    EXPECT_FLOAT_EQ(field->m_time, 9.5f) << "the base update runs no clock";
    field->AddMoney(30.0f);
    field->AddMoney(-45.0f);
    // Money is not clamped: 30 − 45 leaves −15.
    EXPECT_FLOAT_EQ(field->m_money, -15.0f);
}

// Within one frame the base detects idle first, then updates fly objects, then runs actions.
// Checking the last three log entries of the 15th frame shows this order.
TEST_F(BaseGameFieldTest, EachFrameDetectsIdleThenFliesThenRunsActions) {
    CJournal journal;
    auto action = Scripted(journal, "action", -1);
    action->onUpdate = [&] { log.push_back("action update"); };
    field->StartAction(action);
    // The test keeps no holder of its own, so the action lives on only through whatever the field
    // kept.
    action.Reset();
    THolder<CFlyObject> fly = CreateFlyObject();
    fly->SetDuration(1400.0f);
    struct CLanding {
        Lines* log;
        void Landed(THolder<CFlyObject>) { log->push_back("landed"); }
    } landing{&log};
    // The landing delegate logs "landed", which places the flight's update in the frame's order.
    fly->m_landedDelegates.Subscribe(&landing, &CLanding::Landed);
    field->AddFlyObject(fly);
    for (int i = 0; i < 15; ++i)
        Frame();
    // The 15th frame: the mouse has rested 1500 ms, and the flight lands in the first update
    // after its time has reached 1400 ms.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(Lines(log.end() - 3, log.end()), (Lines{"OnMouseIdle 0,0", "landed", "action update"}));
    field->ClearEffects();
}

TEST_F(BaseGameFieldTest, AFrameKeepsTheFieldAliveWhenItsHostLetsGo) {
    bool destroyed = false;
    field = new CLoggingField(&log, &destroyed);
    CJournal journal;
    auto action = Scripted(journal, "action", -1);
    action->onUpdate = [&] { log.push_back("action update"); };
    field->StartAction(action);
    action.Reset();
    // Resets the fixture's holder from inside the base's idle call; the field destroys itself only
    // after the frame ends.
    field->onMouseIdle = [&] { field.Reset(); };
    // Updates go through a raw pointer because the holder is emptied during the 15th frame, after
    // which field.Get() would no longer reach the field.
    CLoggingField* raw = field.Get();
    const float dt = 100.0f;
    for (int i = 0; i < 15; ++i)
        raw->Update(&dt);
    // The 15th frame: the host lets go at the idle call, and the frame still runs its actions.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Lines(log.end() - 2, log.end()), (Lines{"OnMouseIdle 0,0", "action update"}));
}

// An action counts as running from StartAction until the frame after it finishes. After two frames
// the scripted action has finished but is not yet completed, and only the third frame makes the
// field idle.
TEST_F(BaseGameFieldTest, IdleOnlyWithNothingQueuedOrRunning) {
    CJournal journal;
    EXPECT_TRUE(field->IsIdle());
    field->StartAction(Scripted(journal, "parallel", 2));
    EXPECT_FALSE(field->IsIdle()) << "an action started in parallel counts";
    Frame();
    Frame();
    EXPECT_FALSE(field->IsIdle()) << "finished, not yet completed";
    Frame();
    EXPECT_TRUE(field->IsIdle());
}

// A flight as the rounds make them: a fly object carrying a new animation of the field's scene,
// landing into a member of the action, which refers to its field by plain pointer.
class CTestFlightAction : public CActionBase {
public:
    // The field is held by plain pointer, not by holder, so the field's ownership of the action
    // does not keep the field alive.
    CTestFlightAction(CBaseGameField* field, CJournal* journal) : m_field(field), m_journal(journal) {}

    // Creates a box animation from the field's scene, puts it on a 1000 ms fly object along a line
    // from (0, 0) to (400, 300), subscribes OnLanded and hands the flight to the field.
    void Start() override {
        ZQ::TAnimationPtr animation = m_field->GetScene()->CreateAnimation("rounds_base.box");
        THolder<CFlyObject> fly = CreateFlyObject();
        fly->AddAnimation(animation);
        fly->SetDuration(1000.0f);
        ZQ::SetLineTrajectory(fly, TPoint<float>(0.0f, 0.0f), TPoint<float>(400.0f, 300.0f));
        fly->m_landedDelegates.Subscribe(this, &CTestFlightAction::OnLanded);
        fly->Update(0.0f);
        m_field->AddFlyObject(fly);
    }
    void OnFinished() override { m_journal->Note("flight", "finished"); }

private:
    // Landing adds 10 money and calls Finish. The field completes the action in its action walk
    // later in the same frame, which is why "finished" carries the same frame number as "landed".
    void OnLanded(THolder<CFlyObject>) {
        m_journal->Note("flight", "landed");
        m_field->AddMoney(10.0f);
        Finish();
    }

    CBaseGameField* m_field;
    CJournal* m_journal;
};

class BaseGameFieldPackTest : public CRoundsPackTest {
protected:
    void SetUp() override {
        CRoundsPackTest::SetUp();
        field = new CLoggingField(&log, &destroyed);
        field->SetScene(scene);
    }
    void TearDown() override {
        // The field is released before the base teardown, which clears the scene and checks that
        // every animation is gone.
        field.Reset();
        CRoundsPackTest::TearDown();
    }

    // The frame number is raised first so that journal notes made during the frame carry it, and
    // the scene is updated before the field reads it.
    void Frame(float dt = 50.0f) {
        ++journal.frame;
        scene->Update(dt);
        field->Update(&dt);
    }

    Lines log;
    bool destroyed = false;
    CJournal journal;
    THolder<CLoggingField> field;
};

TEST_F(BaseGameFieldPackTest, AFlightLandsItsMoney) {
    field->QueueAction(THolder<CActionBase>(new CTestFlightAction(field.Get(), &journal)));
    for (int i = 0; i < 25; ++i)
        Frame();
    // 50 ms frames reach 1000 ms in frame 20; the landing in frame 21 comes before that frame's
    // action walk, which completes the flight.
    EXPECT_EQ(journal.lines, (Lines{"flight landed 21", "flight finished 21"}));
    EXPECT_FLOAT_EQ(field->m_money, 10.0f);
    EXPECT_TRUE(field->IsIdle());
}

TEST_F(BaseGameFieldPackTest, ReleasingTheFieldMidFlightFreesEverything) {
    field->QueueAction(THolder<CActionBase>(new CTestFlightAction(field.Get(), &journal)));
    for (int i = 0; i < 5; ++i)
        Frame();
    // After 5 frames of 50 ms (250 ms of 1000) the flight is still in the air.
    ASSERT_EQ(field->m_flyObjects.size(), 1u);
    field.Reset();  // the host screen goes
    EXPECT_TRUE(destroyed) << "nothing the field owns holds it";
    EXPECT_TRUE(journal.lines.empty()) << "no landing, no completion";
    // The teardown clears the scene and checks that every animation is gone.
}

TEST_F(BaseGameFieldPackTest, ResetDropsTheFlightsOfThePreviousAttempt) {
    field->QueueAction(THolder<CActionBase>(new CTestFlightAction(field.Get(), &journal)));
    for (int i = 0; i < 5; ++i)
        Frame();
    // Reset drops the flight in the air. The 40 frames that follow (2000 ms, well past the 1000 ms
    // flight) bring no landing and no money.
    field->Reset();
    EXPECT_TRUE(field->m_flyObjects.empty());
    EXPECT_TRUE(field->IsIdle());
    for (int i = 0; i < 40; ++i)
        Frame();
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_EQ(field->m_money, 0.0f);
}

TEST_F(BaseGameFieldPackTest, PlaySoundCueSchedulesTheCueAtOnce) {
    PlaySoundCue("19 Item Found", 2);
    THolder<ZQ::HGENS::CGameSound> sound = ZQ::HGENS::CGameSound::Instance();
    const auto* instances = sound->FindInstances("19 Item Found");
    ASSERT_NE(instances, nullptr);
    ASSERT_EQ(instances->size(), 1u);
    EXPECT_EQ(instances->front().count, 2);
    EXPECT_EQ(instances->front().time, 0.0f) << "no delay";
    EXPECT_EQ(instances->front().volume, -1) << "the volume of \"SoundVolume\"";
    // The sound instance is shared, so the cue is stopped to keep it out of later tests.
    sound->StopAll();
}

}  // namespace
}  // namespace RoundsTest
