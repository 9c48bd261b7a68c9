/*
 * Tests CActionWorker's walks over its actions, using scripted actions that append "name event
 * frame" lines to a shared journal. Frame bumps the journal's frame and then walks with 16 ms. As
 * the expected journals show, Scripted's number is how many updates an action takes to finish: 0
 * finishes in Start and -1 never finishes. The tests pin down when actions start, are updated and
 * are completed, and TearDown clears the worker and checks that no scripted action outlives the
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"
#include "rounds/base/Action.h"
#include "tests/rounds/base/ScriptedAction.h"

namespace RoundsTest {
namespace {

using Lines = std::vector<std::string>;
using ZQ::Platform::CLogCapture;

class ActionWorkerTest : public ::testing::Test {
protected:
    void TearDown() override {
        worker.ClearActions();
        // Clearing first drops the worker's references, so any action still alive is held
        // elsewhere.
        EXPECT_EQ(CScriptedAction::LiveCount(), 0) << "actions left alive";
    }

    // One frame: the walk with 16 ms.
    void Frame() {
        // The frame is bumped before the walk, so starts made outside any walk carry the previous
        // number: "A start 0" comes before the first frame.
        ++journal.frame;
        const float dt = 16.0f;
        worker.UpdateActions(&dt);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    CJournal journal;
    CActionWorker worker;
};

TEST_F(ActionWorkerTest, QueuedActionsFormOneChain) {
    worker.QueueAction(Scripted(journal, "A", 2));
    worker.QueueAction(Scripted(journal, "B", 1));
    worker.QueueAction(Scripted(journal, "C", 0));
    Frames(4);
    // Completion comes in the walk after the one that set finished; the follow-up starts after
    // OnFinished and is updated in the same walk with the same frame time; C finishes in Start
    // and is completed in that walk too.
    EXPECT_EQ(journal.lines,
              (Lines{"A start 0", "A update 16 1", "A update 16 2", "A finished 3", "B start 3",
                     "B update 16 3", "B finished 4", "C start 4", "C finished 4"}));
    // After C completes in the fourth walk, no queued action is left.
    EXPECT_FALSE(worker.GetQueuedAction());
    EXPECT_TRUE(worker.IsIdle());
}

TEST_F(ActionWorkerTest, QueuingIntoAnIdleWorkerStartsAtOnce) {
    // The worker is idle, so A starts inside QueueAction at frame 0, before any walk.
    TActionHolder first = worker.QueueAction(Scripted(journal, "A", 1));
    EXPECT_EQ(journal.lines, (Lines{"A start 0"}));
    EXPECT_EQ(worker.GetQueuedAction(), first);
    worker.QueueAction(Scripted(journal, "B", 1));
    EXPECT_EQ(journal.lines.size(), 1u) << "B waits for A";
    // B is attached as A's follow-up instead of being started.
    EXPECT_EQ(first->GetFollowUps().size(), 1u);
}

TEST_F(ActionWorkerTest, AnActionFinishedInStartIsNeverUpdated) {
    worker.StartAction(Scripted(journal, "X", 0));
    EXPECT_FALSE(worker.IsIdle());
    // Frame 1 completes X, which was never updated.
    Frames(2);
    EXPECT_EQ(journal.lines, (Lines{"X start 0", "X finished 1"}));
    EXPECT_TRUE(worker.IsIdle());
}

TEST_F(ActionWorkerTest, TwoFollowUpsStartInOrderInTheCompletingWalk) {
    TActionHolder first = worker.StartAction(Scripted(journal, "P", 1));
    CActionBase::AddFollowUp(first, Scripted(journal, "F1", 5));
    CActionBase::AddFollowUp(first, Scripted(journal, "F2", 5));
    Frames(2);
    EXPECT_EQ(journal.lines, (Lines{"P start 0", "P update 16 1", "P finished 2", "F1 start 2", "F2 start 2",
                                    "F1 update 16 2", "F2 update 16 2"}));
}

TEST_F(ActionWorkerTest, QueuingBehindAFinishedButNotCompletedActionStartsAtOnce) {
    worker.QueueAction(Scripted(journal, "Q", 1));
    Frame();  // Q finishes
    // Q finished in frame 1 but is not yet completed, and R still starts at once: "R start 1"
    // comes before "Q finished 2".
    worker.QueueAction(Scripted(journal, "R", -1));
    Frame();
    EXPECT_EQ(journal.lines,
              (Lines{"Q start 0", "Q update 16 1", "R start 1", "Q finished 2", "R update 16 2"}));
}

TEST_F(ActionWorkerTest, ActionsStartedDuringAWalkAreUpdatedInIt) {
    auto starter = Scripted(journal, "S", -1);
    bool started = false;
    starter->onUpdate = [&] {
        // The guard keeps S from starting a new N on every update.
        if (started) return;
        started = true;
        worker.StartAction(Scripted(journal, "N", -1));
    };
    worker.StartAction(starter);
    Frame();
    EXPECT_EQ(journal.lines, (Lines{"S start 0", "S update 16 1", "N start 1", "N update 16 1"}));
}

TEST_F(ActionWorkerTest, ParallelActionsKeepTheWorkerBusy) {
    worker.QueueAction(Scripted(journal, "Q", 0));
    // StartAction runs P alongside the queue, not behind Q.
    worker.StartAction(Scripted(journal, "P", 3));
    Frame();
    EXPECT_FALSE(worker.GetQueuedAction()) << "the queued action is done";
    EXPECT_FALSE(worker.IsIdle()) << "a parallel action still runs";
    Frames(3);
    EXPECT_TRUE(worker.IsIdle());
}

TEST_F(ActionWorkerTest, AnActionRunsOnlyOnce) {
    CLogCapture log;
    auto action = Scripted(journal, "A", 1);
    EXPECT_TRUE(worker.StartAction(action));
    // A running action is refused a second start and a place in the queue.
    EXPECT_FALSE(worker.StartAction(action));
    EXPECT_FALSE(worker.QueueAction(action));
    Frames(2);  // finished, then completed
    EXPECT_FALSE(worker.StartAction(action));
    EXPECT_FALSE(worker.QueueAction(action));
    // A completed action can't be made a follow-up either.
    EXPECT_FALSE(CActionBase::AddFollowUp(Scripted(journal, "B", 1), action));
    EXPECT_EQ(journal.lines, (Lines{"A start 0", "A update 16 1", "A finished 2"}));
    EXPECT_TRUE(log.Contains("refused"));

    auto queued = Scripted(journal, "W", -1);
    worker.QueueAction(Scripted(journal, "V", -1));
    EXPECT_TRUE(worker.QueueAction(queued));
    // queued is already last in the chain, so queuing it again would make it follow itself.
    EXPECT_FALSE(worker.QueueAction(queued)) << "it would follow itself";
    EXPECT_FALSE(CActionBase::AddFollowUp(queued, queued));
    EXPECT_TRUE(queued->GetFollowUps().empty());
}

TEST_F(ActionWorkerTest, AFollowUpAddedAfterCompletionStartsAtOnce) {
    TActionHolder done = worker.StartAction(Scripted(journal, "A", 0));
    Frame();
    ASSERT_TRUE(done->IsCompleted());
    // Moving the frame to 5 shows that B starts inside AddFollowUp, not in a later walk.
    journal.frame = 5;
    EXPECT_TRUE(CActionBase::AddFollowUp(done, Scripted(journal, "B", 1)));
    EXPECT_EQ(journal.lines.back(), "B start 5");
    Frame();
    EXPECT_EQ(journal.lines.back(), "B update 16 6");
}

TEST_F(ActionWorkerTest, AFollowUpOfAnActionWhoseWorkerIsGoneIsRefused) {
    TActionHolder done;
    {
        CActionWorker gone;
        done = gone.StartAction(Scripted(journal, "A", 0));
        const float dt = 16.0f;
        gone.UpdateActions(&dt);
    }
    CLogCapture log;
    // The worker that completed the action is destroyed, so there is nowhere to start the
    // follow-up.
    EXPECT_FALSE(CActionBase::AddFollowUp(done, Scripted(journal, "B", 1)));
    EXPECT_TRUE(log.Contains("worker of the completed action is gone"));
}

TEST_F(ActionWorkerTest, DestroyingAWorkerCompletesNothing) {
    {
        CActionWorker doomed;
        TActionHolder running = doomed.StartAction(Scripted(journal, "A", 1));
        CActionBase::AddFollowUp(running, Scripted(journal, "F", 1));
        doomed.QueueAction(Scripted(journal, "Q", -1));
        const float dt = 16.0f;
        // Q started at once because the queue was empty, and the frame stays 0 since Frame isn't
        // used. A finishes here, but completion would need another walk, so F never starts and no
        // action gets OnFinished.
        doomed.UpdateActions(&dt);  // A finishes, but is not completed yet
    }
    EXPECT_EQ(journal.lines, (Lines{"A start 0", "Q start 0", "A update 16 0", "Q update 16 0"}));
    EXPECT_EQ(CScriptedAction::LiveCount(), 0);
}

TEST_F(ActionWorkerTest, ClearingDuringAWalkStopsItWithoutOnFinished) {
    auto clearer = Scripted(journal, "A", -1);
    // F is completed earlier in the same walk; once A clears the worker, B, later in the walk, is
    // never updated.
    clearer->onUpdate = [&] { worker.ClearActions(); };
    auto finished = Scripted(journal, "F", 0);
    worker.StartAction(finished);
    worker.StartAction(clearer);
    worker.QueueAction(Scripted(journal, "B", -1));
    // Dropping the test's references leaves the worker as the only holder, so the live count can
    // reach zero once it clears.
    finished.Reset();
    clearer.Reset();
    Frame();
    EXPECT_EQ(journal.lines, (Lines{"F start 0", "A start 0", "B start 0", "F finished 1", "A update 16 1"}));
    EXPECT_TRUE(worker.IsIdle());
    EXPECT_EQ(CScriptedAction::LiveCount(), 0);
}

// The owner of a worker is dropped by its host from inside an action: the walk still ends
// cleanly, and the owner goes once it is over.
class COwner : public ZQ::CRefCount, public CActionWorker {
public:
    // The worker is handed its owner, which its walk keeps alive.
    explicit COwner(bool* deleted) : CActionWorker(this), m_deleted(deleted) {}
    ~COwner() override { *m_deleted = true; }

private:
    bool* m_deleted;
};

TEST_F(ActionWorkerTest, AWalkKeepsItsOwnerAlive) {
    bool deleted = false;
    ZQ::THolder<COwner> owner(new COwner(&deleted));
    auto dropper = Scripted(journal, "D", -1);
    // Reset drops the only outside reference to the owner during D's update.
    dropper->onUpdate = [&] { owner.Reset(); };
    COwner* raw = owner.Get();
    raw->StartAction(dropper);
    raw->StartAction(Scripted(journal, "E", -1));
    dropper.Reset();
    const float dt = 16.0f;
    // raw is used because owner is reset mid-walk; E is still updated after that, and the owner is
    // deleted by the time the walk returns.
    raw->UpdateActions(&dt);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(journal.lines, (Lines{"D start 0", "E start 0", "D update 16 0", "E update 16 0"}));
}

}  // namespace
}  // namespace RoundsTest
