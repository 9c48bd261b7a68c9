/*
 * Tests the screen manager. It keeps a stack of named screens made by registered factories, runs
 * them one frame at a time and updates and draws only the top screen. It wraps drawing in an
 * optional effect and tears everything down on Shutdown. Each test owns a CGameManager whose
 * factories build CScriptedScreen objects, and these write their calls into a shared journal. The
 * fixture's handlers for the created and finished events write there too, so one journal shows the
 * order of manager steps, screen calls and events. CRecordingEffect does the same for the effect.
 * The last tests check how managers made on their own stand in for the global one, and how the
 * global one ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/particles/ResumedFlag.h"
#include "gui/manager/GameManager.h"
#include "gui/manager/SmoothShow.h"
#include "platform/Log.h"
#include "tests/gui/manager/ScriptedScreen.h"

namespace ZQ::ManagerTest {
namespace {

using HGENS::CGameManager;
using TJournal = std::vector<std::string>;

// An effect that writes its calls into the journal and finishes after a number of updates.
class CRecordingEffect : public IGfxEffect {
public:
    // IsFinished turns true once updatesToFinish updates have run, so 1 means finished after the
    // first update.
    CRecordingEffect(TJournal* journal, int updatesToFinish) : m_journal(journal), m_left(updatesToFinish) {}
    // "effect.gone" marks in the journal the moment the manager releases the effect.
    ~CRecordingEffect() override { m_journal->push_back("effect.gone"); }

    void BeginFrame() override { m_journal->push_back("effect.BeginFrame"); }
    void DrawOverlay() override { m_journal->push_back("effect.DrawOverlay"); }
    bool IsFinished() override { return m_left <= 0; }
    void Update(const float&) override {
        m_journal->push_back("effect.Update");
        --m_left;
    }

private:
    TJournal* m_journal;
    int m_left;
};

// A manager of its own with the screens "A", "B" and "C", each made as a scripted screen.
class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // All three names share one factory. The subscriptions put creation and finishing into the
        // journal.
        for (const char* name : {"A", "B", "C"})
            manager->RegisterScreen(name, [this] { return Make(); });
        manager->GetScreenCreatedEvent().Subscribe(this, &GameManagerTest::OnCreated);
        manager->GetScreenFinishedEvent().Subscribe(this, &GameManagerTest::OnFinished);
    }
    void TearDown() override {
        // Destroys the screens while the manager and the journal still exist, then drops the
        // fixture's references and the manager.
        manager->DestroyAllScreens();
        made.clear();
        manager.Reset();
    }

    THolder<IScreen> Make() {
        // Keeps a reference to each screen, so a test can script it and read its counters even
        // after the manager has destroyed it.
        made.push_back(new CScriptedScreen(&journal));
        return made.back();
    }
    CScriptedScreen* Create(const std::string& name) {
        // The resource is "module." plus the name; no scene and no parameter are given.
        THolder<IScreen> screen = manager->CreateScreen(name, "module." + name, nullptr, nullptr);
        return static_cast<CScriptedScreen*>(screen.Get());
    }
    void OnCreated(THolder<IScreen> screen) { journal.push_back("created " + screen->GetName()); }
    void OnFinished(THolder<IScreen> screen) {
        // The journal entry comes before the test's own handler, so anything the handler does
        // appears after "finished X".
        journal.push_back("finished " + screen->GetName());
        if (onFinished) onFinished(screen);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const THolder<IScreen>& screen : manager->GetScreens())
            names.push_back(screen->GetName());
        return names;
    }

    THolder<CGameManager> manager{new CGameManager};
    TJournal journal;
    std::vector<THolder<CScriptedScreen>> made;
    // Set by a test to act on a finished screen from inside FrameUpdate, for example to destroy or
    // replace it.
    std::function<void(THolder<IScreen>)> onFinished;
};

TEST_F(GameManagerTest, CreateNamesAnnouncesAndInitialisesBeforeStackingWithoutActivating) {
    Platform::CLogCapture log;
    size_t stackedDuringInit = 99;
    // Registering "A" again replaces the fixture's factory. The new factory hooks Init to record
    // the stack size at that moment.
    manager->RegisterScreen("A", [this, &stackedDuringInit] {
        THolder<IScreen> screen = Make();
        made.back()->onInit = [this, &stackedDuringInit](CScriptedScreen*) {
            stackedDuringInit = manager->GetScreens().size();
        };
        return screen;
    });
    THolder<IScreen> a = manager->CreateScreen("A", "menu.a", nullptr, "page 2");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.Get(), made.back().Get()) << "the later registration is the one in effect";
    // The name is set, the created event fires, then Init runs. A plain screen gets no Activate
    // here.
    EXPECT_EQ(journal, (TJournal{"A.SetName", "created A", "A.Init"}));
    EXPECT_EQ(stackedDuringInit, 0u) << "the screen is built before it is on the stack";
    EXPECT_EQ(made.back()->resource, "menu.a");
    EXPECT_EQ(made.back()->parameter, "page 2");
    EXPECT_EQ(manager->GetTopScreen(), a);
    EXPECT_TRUE(log.Contains("Create screen \"A\""));

    CScriptedScreen* b = Create("B");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(manager->GetTopScreen().Get(), b);
    EXPECT_FALSE(b->IsOverlay());
}

TEST_F(GameManagerTest, UnknownOrFailedNamesChangeNothing) {
    CScriptedScreen* a = Create("A");
    journal.clear();
    {
        Platform::CLogCapture log;
        // Unknown names are logged and create nothing. DestroyScreen of an unknown name only logs.
        EXPECT_FALSE(manager->CreateScreen("Nope", "x.y", nullptr, nullptr));
        EXPECT_TRUE(log.Contains("Can't find screen \"Nope\""));
        manager->DestroyScreen("Nope");
        EXPECT_TRUE(log.Contains("\"Nope\""));
    }
    // A factory that fails for the name of the top screen: the old top must not pass for the
    // new overlay.
    manager->RegisterScreen("A", [] { return THolder<IScreen>(); });
    EXPECT_FALSE(manager->CreateOverlayScreen("A", "x.y", nullptr, nullptr));
    EXPECT_FALSE(manager->CreateOverlayScreen("Nope", "x.y", nullptr, nullptr));
    EXPECT_FALSE(a->IsOverlay());
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
    // journal.front() is evaluated only if the expectation fails, which is only when the journal
    // is not empty.
    EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(GameManagerTest, OverlayIsMarkedAndActivatedAtOnce) {
    CScriptedScreen* a = Create("A");
    THolder<HGENS::CScene> scene(new HGENS::CScene);
    // The scene is handed over through its interface, and GetScene must give back the same object.
    THolder<IScene> asInterface(scene.Get());
    journal.clear();
    THolder<IScreen> b = manager->CreateOverlayScreen("B", "x.y", asInterface, nullptr);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->IsOverlay());
    EXPECT_FALSE(a->IsOverlay());
    EXPECT_EQ(b->GetScene(), scene) << "given as an IScene, drawn into the same scene";
    // The same creation steps as a plain screen, followed at once by Activate.
    EXPECT_EQ(journal, (TJournal{"B.SetName", "created B", "B.Init", "B.Activate"}));
}

TEST_F(GameManagerTest, LookupAndDestroyTakeTheLowestScreenOfAName) {
    // Stacked bottom to top as "A", "B", "A".
    CScriptedScreen* lower = Create("A");
    Create("B");
    CScriptedScreen* upper = Create("A");
    EXPECT_EQ(manager->LookupScreen("A").Get(), lower);
    EXPECT_FALSE(manager->LookupScreen("C"));
    Platform::CLogCapture log;
    manager->DestroyScreen("A");
    EXPECT_TRUE(log.Contains("Destroy screen \"A\""));
    EXPECT_EQ(lower->destroyed, 1);
    EXPECT_EQ(upper->destroyed, 0);
    // Only the lower "A" went; the upper one is now what lookup finds.
    EXPECT_EQ(Names(), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(manager->LookupScreen("A").Get(), upper);
}

TEST_F(GameManagerTest, DestroyAllGoesTopDownAndSurvivesHandlersThatChangeTheStack) {
    CScriptedScreen* a = Create("A");
    CScriptedScreen* b = Create("B");
    CScriptedScreen* c = Create("C");
    struct CDestroyA : CRefCount {
        CGameManager* manager;
        void OnDestroyed(THolder<IScreen>) { manager->DestroyScreen("A"); }
    };
    THolder<CDestroyA> handler(new CDestroyA);
    handler->manager = manager.Get();
    // C's destroyed handler destroys "A" in the middle of DestroyAllScreens, changing the stack
    // under it.
    c->GetDestroyedEvent().Subscribe(handler.Get(), &CDestroyA::OnDestroyed);
    journal.clear();
    manager->DestroyAllScreens();
    // A is destroyed from inside C's teardown and B after it, and no screen is destroyed twice or
    // skipped.
    EXPECT_EQ(journal, (TJournal{"C.Destroy", "A.Destroy", "B.Destroy"}));
    EXPECT_EQ(a->destroyed + b->destroyed + c->destroyed, 3) << "each screen destroyed once";
    EXPECT_TRUE(manager->GetScreens().empty());
    EXPECT_FALSE(manager->GetTopScreen());
}

TEST_F(GameManagerTest, OnlyTheTopScreenIsUpdatedAndDrawn) {
    // With an empty stack FrameUpdate returns false.
    EXPECT_FALSE(manager->FrameUpdate(16.0f)) << "no screen: the game ends";
    Create("A");
    Create("B");
    journal.clear();
    EXPECT_TRUE(manager->FrameUpdate(16.0f));
    EXPECT_TRUE(manager->FrameUpdate(16.0f));
    EXPECT_EQ(journal, (TJournal{"B.Update", "B.Render", "B.Update", "B.Render"}));
}

TEST_F(GameManagerTest, AFinishedScreenNobodyRemovesRunsAgainInTheSameFrame) {
    CScriptedScreen* a = Create("A");
    // The scripted Update returns false once, which the manager treats as finished.
    a->results = {false};
    journal.clear();
    EXPECT_TRUE(manager->FrameUpdate(16.0f));
    // The handler leaves A on top, so the manager deactivates and reactivates A and runs it again
    // before drawing.
    EXPECT_EQ(journal,
              (TJournal{"A.Update", "finished A", "A.Deactivate", "A.Activate", "A.Update", "A.Render"}));
}

TEST_F(GameManagerTest, AFinishedScreenReplacedByItsHandlerHandsOverInTheSameFrame) {
    CScriptedScreen* a = Create("A");
    a->results = {false};
    // The handler destroys A and creates B while the finished event fires.
    onFinished = [this](THolder<IScreen>) {
        manager->DestroyScreen("A");
        Create("B");
    };
    journal.clear();
    EXPECT_TRUE(manager->FrameUpdate(16.0f));
    // The manager deactivates the screen that finished, then activates the new top and runs B, all
    // in this frame.
    EXPECT_EQ(journal, (TJournal{"A.Update", "finished A", "A.Destroy", "B.SetName", "created B", "B.Init",
                                 "A.Deactivate", "B.Activate", "B.Update", "B.Render"}));
}

TEST_F(GameManagerTest, WhenTheLastScreenFinishesAndGoesTheFrameIsNotDrawn) {
    CScriptedScreen* a = Create("A");
    a->results = {false};
    onFinished = [this](THolder<IScreen>) { manager->DestroyScreen("A"); };
    journal.clear();
    EXPECT_FALSE(manager->FrameUpdate(16.0f));
    // With the stack empty after the handler, nothing is drawn and FrameUpdate returns false, now
    // and on the next frame.
    EXPECT_EQ(journal, (TJournal{"A.Update", "finished A", "A.Destroy", "A.Deactivate"}));
    EXPECT_FALSE(manager->FrameUpdate(16.0f));
}

TEST_F(GameManagerTest, AnEffectWrapsTheDrawingUntilItFinishes) {
    Create("A");
    manager->SetEffect(THolder<IGfxEffect>(new CRecordingEffect(&journal, 2)));
    journal.clear();
    manager->FrameUpdate(16.0f);
    // In a frame the top screen updates first, then the effect. A running effect brackets the
    // render with BeginFrame and DrawOverlay.
    EXPECT_EQ(journal,
              (TJournal{"A.Update", "effect.Update", "effect.BeginFrame", "A.Render", "effect.DrawOverlay"}));
    journal.clear();
    manager->FrameUpdate(16.0f);
    // Its second update finishes it, so it is released before the render and the screen draws
    // plainly.
    EXPECT_EQ(journal, (TJournal{"A.Update", "effect.Update", "effect.gone", "A.Render"}));
    EXPECT_FALSE(manager->GetEffect());

    // Finished on its first update: dropped before it draws anything.
    manager->SetEffect(THolder<IGfxEffect>(new CRecordingEffect(&journal, 1)));
    journal.clear();
    manager->FrameUpdate(16.0f);
    EXPECT_EQ(journal, (TJournal{"A.Update", "effect.Update", "effect.gone", "A.Render"}));

    // The plain effect stays until it is replaced, and the replaced one is released.
    manager->SetEffect(THolder<IGfxEffect>(new CRecordingEffect(&journal, 5)));
    journal.clear();
    // ClearEffect releases the current effect at once and puts a CNoneEffect in its place.
    manager->ClearEffect();
    EXPECT_EQ(journal, (TJournal{"effect.gone"}));
    ASSERT_TRUE(dynamic_cast<HGENS::CNoneEffect*>(manager->GetEffect().Get()));
    // Three 1000 ms frames do not remove the none effect.
    for (int i = 0; i < 3; ++i)
        manager->FrameUpdate(1000.0f);
    EXPECT_TRUE(dynamic_cast<HGENS::CNoneEffect*>(manager->GetEffect().Get()));
}

TEST_F(GameManagerTest, SuspendResumeQuitAndCharactersReachTheirSubscribers) {
    struct CListener : CRefCount {
        std::vector<std::string> heard;
        // ResumedFlag is read inside each handler: Suspend sets it false and Resume sets it true
        // before their events fire.
        void OnSuspended() { heard.push_back(std::string("suspended ") + (ResumedFlag ? "1" : "0")); }
        void OnResumed() { heard.push_back(std::string("resumed ") + (ResumedFlag ? "1" : "0")); }
        void OnChar(wchar_t ch) { heard.push_back("char " + std::to_string(static_cast<int>(ch))); }
    };
    THolder<CListener> listener(new CListener);
    manager->GetSuspendedEvent().Subscribe(listener.Get(), &CListener::OnSuspended);
    manager->GetResumedEvent().Subscribe(listener.Get(), &CListener::OnResumed);
    manager->GetCharInputEvent().Subscribe(listener.Get(), &CListener::OnChar);
    manager->Suspend();
    EXPECT_FALSE(ResumedFlag);
    // The wide character reaches the subscriber as its integer code.
    manager->OnChar(L'\x00E9');
    manager->Resume();
    EXPECT_TRUE(ResumedFlag);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"suspended 0", "char 233", "resumed 1"}));

    EXPECT_FALSE(manager->IsQuitRequested());
    manager->RequestQuit();
    EXPECT_TRUE(manager->IsQuitRequested());
    // After RequestQuit, ReservedCheck reports true as well.
    EXPECT_TRUE(manager->ReservedCheck());
}

TEST_F(GameManagerTest, CommandsAndSettingsEventsReachTheirSubscribers) {
    CScriptedScreen* a = Create("A");
    struct CListener : CRefCount {
        std::vector<std::string> heard;
        void OnCommand(THolder<IScreen> screen) { heard.push_back("command " + screen->GetName()); }
        void OnSaving(THolder<IDataOutputStream> stream) {
            heard.push_back(stream ? "saving" : "saving none");
        }
        void OnDefaulted() { heard.push_back("defaulted"); }
    };
    THolder<CListener> listener(new CListener);
    manager->GetScreenCommandEvent().Subscribe(listener.Get(), &CListener::OnCommand);
    manager->GetSettingsSavingEvent().Subscribe(listener.Get(), &CListener::OnSaving);
    manager->GetSettingsDefaultedEvent().Subscribe(listener.Get(), &CListener::OnDefaulted);
    // Each Fire call reaches the subscriber with its argument, in order. A null stream is passed
    // through as it is, not dropped.
    manager->FireScreenCommand(THolder<IScreen>(a));
    manager->FireSettingsSaving(nullptr);
    manager->FireSettingsDefaulted();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"command A", "saving none", "defaulted"}));
}

// A manager made on its own (as the tests make theirs) stands in for the singleton while it lives,
// the last one made first, and leaves the singleton in its place when it goes, in any order.
TEST(GameManagerSingleton, ManagersMadeOnTheirOwnLeaveTheSingletonInItsPlace) {
    // Before any other manager exists, both accessors give the global manager.
    const THolder<IGameManager> singleton = GetGameManager();
    ASSERT_TRUE(singleton);
    EXPECT_EQ(FindGameManager(), singleton);
    THolder<IGameManager> first(new HGENS::CGameManager);
    THolder<IGameManager> second(new HGENS::CGameManager);
    EXPECT_EQ(GetGameManager(), second);
    EXPECT_EQ(FindGameManager(), second);
    second.Reset();
    EXPECT_EQ(GetGameManager(), first);
    EXPECT_EQ(FindGameManager(), first);
    // A new second is made while first still lives, so it becomes current. Releasing the older
    // first must not disturb it.
    second = new HGENS::CGameManager;
    first.Reset();  // the older one goes first
    EXPECT_EQ(FindGameManager(), second);
    second.Reset();
    // With every manager made on its own gone, the global one is current again.
    EXPECT_EQ(GetGameManager(), singleton);
    EXPECT_EQ(FindGameManager(), singleton);
}

// The singleton's end: made on first use, shut down, released, and then never made again, not
// even by an effect that goes later.
void ShutdownScenario() {
    // Reports through its exit code, because it ends the global manager for good. ok gathers every
    // check in place of gtest assertions.
    TJournal journal;
    THolder<IGameManager> manager = GetGameManager();
    bool ok = manager && GetGameManager() == manager && FindGameManager() == manager;
    THolder<CScriptedScreen> screen(new CScriptedScreen(&journal));
    manager->RegisterScreen("A", [&] { return THolder<IScreen>(screen); });
    manager->CreateScreen("A", "x.y", nullptr, nullptr);
    manager->SetEffect(THolder<IGfxEffect>(new CRecordingEffect(&journal, 5)));
    // Released after the manager is gone; its release must not make a manager again.
    THolder<HGENS::CSmoothShow> late(new HGENS::CSmoothShow);  // outlives the manager
    manager->Shutdown();
    // Shutdown destroys the screen and drops the effect. There is no "created" line, since nothing
    // here subscribes to that event.
    ok = ok && journal == TJournal{"A.SetName", "A.Init", "A.Destroy", "effect.gone"};
    ok = ok && !manager->GetTopScreen();
    ok = ok && GetGameManager() == manager;  // lives on while held
    manager.Reset();
    // Once the last holder lets go, both accessors return nothing.
    ok = ok && !GetGameManager() && !FindGameManager();
    late.Reset();
    ok = ok && !FindGameManager() && !GetGameManager();
    std::exit(ok ? 0 : 1);
}

// In a child process, as what it proves holds for the rest of the run.
TEST(GameManagerSingleton, ShutdownDestroysTheScreensDropsTheEffectAndNeverMakesANewManager) {
    // The scenario runs in a child process. Exit code 0 means every check held, and the empty
    // pattern accepts any output.
    EXPECT_EXIT(ShutdownScenario(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace ZQ::ManagerTest
