/*
 * Tests CFlyObject, a curve with a start delay, landed delegates and optional destruction of its
 * animations. It also tests CFlyObjectWorker, which updates a list of fly objects and removes
 * landed ones. CListener writes every notification into one journal, naming each fly object by the
 * order in which Make created it. Make gives a fresh fly object a recording animation and
 * subscribes it to both delegates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/motion/FlyObject.h"
#include "tests/framework/motion/MotionTestObjects.h"

namespace {

using ZQ::THolder;
using ZQ::MotionTest::MakeRecordingAnimation;
using Strings = std::vector<std::string>;

// Records, in one journal, which fly object told what.
class CListener {
public:
    explicit CListener(Strings* journal) : m_journal(journal) {}
    void OnFinished(THolder<CFlyObject> f) { m_journal->push_back(Name(f) + " finished"); }
    void OnLanded(THolder<CFlyObject> f) {
        m_journal->push_back(Name(f) + " landed, carrying " + std::to_string(f->GetAnimations().size()));
    }
    void OnAllLanded() { m_journal->push_back("all landed"); }

    std::vector<CFlyObject*> names;

private:
    // The position in names gives "fly0", "fly1" and so on; unknown objects show as "?".
    std::string Name(const THolder<CFlyObject>& f) {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == f.Get()) return "fly" + std::to_string(i);
        return "?";
    }
    Strings* m_journal;
};

class FlyObjectTest : public ::testing::Test {
protected:
    THolder<CFlyObject> Make(float duration, Strings* animationJournal = nullptr) {
        THolder<CFlyObject> f = CreateFlyObject();
        f->SetDuration(duration);
        f->AddAnimation(MakeRecordingAnimation(animationJournal));
        f->GetFinishedDelegates().Subscribe(&listener, &CListener::OnFinished);
        f->m_landedDelegates.Subscribe(&listener, &CListener::OnLanded);
        listener.names.push_back(f.Get());
        return f;
    }

    Strings journal;
    CListener listener{&journal};
    CFlyObjectWorker worker;
};

TEST_F(FlyObjectTest, ADelayHoldsTheStartAndItsRemainderIsNotCarriedOver) {
    Strings moves;
    THolder<CFlyObject> f = Make(1000, &moves);
    EXPECT_TRUE(f->IsActive()) << "new fly objects are active";
    SetLineTrajectory(f, {10, 20}, {1010, 20});
    f->m_delay = 300;
    worker.AddFlyObject(f);
    for (int frame = 0; frame < 4; ++frame)
        worker.UpdateFlyObjects(100);
    // Three frames at the start (pushed once, since it does not change), moving in the fourth.
    EXPECT_EQ(moves, (Strings{"pos 10 20", "pos 110 20"}));

    THolder<CFlyObject> g = Make(1000, &moves);
    SetLineTrajectory(g, {0, 0}, {1000, 0});
    // The 250 ms delay counts down 150, 50, then -50 on the third frame. Those 50 ms are dropped,
    // so the fourth frame moves only 100 ms: x = 100.
    g->m_delay = 250;
    moves.clear();
    for (int frame = 0; frame < 4; ++frame)
        g->Update(100);
    EXPECT_EQ(moves, (Strings{"pos 100 0"})) << "the 50 ms beyond the delay are lost";
}

TEST_F(FlyObjectTest, LandingTellsFinishedThenLandedThenDestroysWhenAsked) {
    Strings moves;
    THolder<CFlyObject> f = Make(100, &moves);
    f->m_destroyWhenFinished = true;
    worker.AddFlyObject(f);
    worker.UpdateFlyObjects(100);
    EXPECT_TRUE(journal.empty());
    // The landing update tells finished before landed. Landed still sees the one animation, which
    // is destroyed afterwards.
    worker.UpdateFlyObjects(16);  // lands
    EXPECT_EQ(journal, (Strings{"fly0 finished", "fly0 landed, carrying 1"}));
    EXPECT_EQ(moves, (Strings{"destroy"}));
    EXPECT_TRUE(f->GetAnimations().empty());
    EXPECT_FALSE(f->IsActive());
}

TEST_F(FlyObjectTest, WorkerRemovesLandedOnTheNextCallAndTellsWhenARemovalEmptiesIt) {
    worker.m_allLandedDelegates.Subscribe(&listener, &CListener::OnAllLanded);
    worker.UpdateFlyObjects(16);
    EXPECT_TRUE(journal.empty()) << "an empty worker that stays empty says nothing";

    // A fly object that lands stays in the worker's list until the following call removes it.
    worker.AddFlyObject(Make(0));  // lands on its first update
    worker.UpdateFlyObjects(16);
    EXPECT_EQ(journal, (Strings{"fly0 finished", "fly0 landed, carrying 1"}));
    EXPECT_EQ(worker.m_flyObjects.size(), 1u);
    worker.UpdateFlyObjects(16);
    EXPECT_EQ(worker.m_flyObjects.size(), 0u);
    EXPECT_EQ(journal.back(), "all landed");

    journal.clear();
    worker.AddFlyObject(Make(20));
    worker.AddFlyObject(Make(20));
    worker.UpdateFlyObjects(20);
    worker.UpdateFlyObjects(20);  // both land
    EXPECT_EQ(journal.size(), 4u);
    // Two removals in one call give a single "all landed", since only the last one empties the
    // list.
    worker.UpdateFlyObjects(20);  // both removed: one all-landed, after the second
    EXPECT_EQ(journal.size(), 5u);
    EXPECT_EQ(journal.back(), "all landed");
    worker.UpdateFlyObjects(20);
    EXPECT_EQ(journal.size(), 5u);
}

TEST(CountDownTest, CountsDownOnlyWhileAboveZero) {
    // Counts down only while above zero. It gives false on the call that takes the value to zero
    // or below (50 - 80 = -30), and true otherwise, with no change at zero or below.
    struct {
        float remaining, dt, after;
        bool result;
    } cases[] = {
        {0, 80, 0, true}, {-5, 80, -5, true}, {50, 80, -30, false}, {100, 30, 70, true}, {30, 30, 0, false},
    };
    for (const auto& c : cases) {
        float remaining = c.remaining;
        EXPECT_EQ(CountDown(remaining, c.dt), c.result) << c.remaining;
        EXPECT_EQ(remaining, c.after) << c.remaining;
    }
}

}  // namespace
