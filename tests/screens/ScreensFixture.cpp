/*
 * Runs the game application frame by frame in a real engine window so screen tests can drive it
 * like a player. SetUp skips without a display, points the save folder at a fresh temporary
 * directory, configures the engine with a fixed 20 ms step and a frame callback, attaches the
 * resource pack and subscribes to screen commands. Each Frame steps the engine, which calls
 * FrameFunction; through the file-level g_running pointer it copies the mouse position, turns
 * queued engine input into key-set calls and updates the application by one step. Nothing updates
 * until Start has made the application, and TearDown resets every global the tests touch, in
 * roughly the reverse order of SetUp.
 */
#include "tests/screens/ScreensFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "framework/model/AnimationData.h"
#include "framework/model/TextTable.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "framework/scene/TextSpriteObject.h"
#include "game/CheatMode.h"
#include "game/FlowRuleData.h"
#include "game/GameData.h"
#include "game/GameScreens.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "game/MusicPlaylist.h"
#include "game/ProfileVariables.h"
#include "rounds/base/TutorialPages.h"
#include "screens/GameScreenFactories.h"
#include "tests/support/WindowedEngine.h"

namespace ScreensTest {

namespace {

// The fixture whose application FrameFunction drives; set at the end of SetUp and cleared in
// TearDown, so an engine step outside a running test updates nothing.
ScreensFixture* g_running = nullptr;

// Engine keys outside this list become KEY_NONE and FrameFunction drops their events, so a
// middle-button press, for example, never reaches the key set.
int FrameworkKey(int engineKey) {
    switch (engineKey) {
        case HGEK_ENTER:
            return ZQ::KEY_RETURN;
        case HGEK_ESCAPE:
            return ZQ::KEY_ESCAPE;
        case HGEK_SPACE:
            return ZQ::KEY_SPACE;
        case HGEK_LBUTTON:
            return ZQ::KEY_MOUSE_LEFT;
        case HGEK_RBUTTON:
            return ZQ::KEY_MOUSE_RIGHT;
        default:
            return ZQ::KEY_NONE;
    }
}

}  // namespace

void ScreensFixture::SetUp() {
    // GTEST_SKIP returns from SetUp with m_initiated still false, so TearDown does nothing.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    // mkdtemp replaces the trailing X characters in place, which is why it writes into the
    // string's own mutable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-screens-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    // With the overwrite flag set, each test's folder replaces the previous one; SettingFile
    // builds its path under this folder.
    setenv("XDG_DATA_HOME", m_folder.c_str(), 1);
    ZQ::TestSupport::SetWindowedStates(hge, 800, 600);
    hge->System_SetStateString(HGE_TITLE, "Quillory");
    // The engine's fixed step matches kStep, the time FrameFunction passes to the application's
    // Update.
    hge->System_SetStateInt(HGE_FIXEDSTEPMS, static_cast<int>(kStep));
    hge->System_SetStateFunc(HGE_FRAMEFUNC, &ScreensFixture::FrameFunction);
    // Typed characters go to whichever game manager is live at that moment; when there is none
    // they are dropped.
    hge->System_SetCharFunc([](wchar_t unit) {
        if (ZQ::THolder<ZQ::IGameManager> live = ZQ::FindGameManager()) live->OnChar(unit);
    });
    ASSERT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
    // From here on TearDown shuts the engine down, even if a later assertion ends SetUp early.
    m_initiated = true;
    ASSERT_TRUE(hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    // The previous sizes are kept so TearDown can restore them for the next test.
    m_oldWidth = properties->m_width;
    m_oldHeight = properties->m_height;
    properties->m_width = 800;
    properties->m_height = 600;
    ZQ::GetKeyset()->ClearAll();
    manager = ZQ::GetGameManager();
    ASSERT_TRUE(manager);
    manager->GetScreenCommandEvent().Subscribe(this, &ScreensFixture::OnCommand);
    // TearDown removes the subscription only when this flag shows it was made.
    m_subscribed = true;
    ProvideGameScreens();
    g_running = this;
    // The mouse parked in a corner with every button up: the engine keeps its key states from an
    // earlier test of the process.
    hge->Input_InjectMouseMove(0, 0);
    for (int button : {HGEK_LBUTTON, HGEK_RBUTTON, HGEK_MBUTTON})
        hge->Input_InjectMouseButton(button, false);
}

void ScreensFixture::TearDown() {
    if (!m_initiated) return;
    // On failure the captured log and the heard commands go to stderr, to show where the flow
    // went.
    if (HasFailure()) {
        // What the game logged and which commands it heard, to see where the flow went.
        for (const std::string& line : log.Lines())
            std::fprintf(stderr, "log: %s\n", line.c_str());
        for (const std::string& command : commands)
            std::fprintf(stderr, "command: %s\n", command.c_str());
    }
    // The application goes first, while the manager and the subscriptions are still held.
    if (app) Stop();
    g_running = nullptr;
    if (m_subscribed) manager->GetScreenCommandEvent().Remove(this, &ScreensFixture::OnCommand);
    manager->DestroyAllScreens();
    manager->SetEffect(nullptr);
    manager.Reset();
    ClearTutorialPageQueue();
    InitMusicPlaylists();
    // The shared game tables and cheat state are reset so the next test starts from empty data.
    CheatState() = CCheatClass();
    FlowRules.clear();
    PlayersRecord = {};
    LevelTable.clear();
    LevelKindTable.clear();
    TestLevelName.clear();
    ItemLibrary.clear();
    ZQ::GetKeyset()->ClearAll();
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    properties->m_values.clear();
    properties->m_width = m_oldWidth;
    properties->m_height = m_oldHeight;
    ZQ::GetMouse()->SetPosition(0, 0);
    ZQ::GetResource()->UnloadAll();
    ZQ::HGENS::GetTextTable().Clear();
    hge->System_SetCharFunc(nullptr);
    hge->Resource_RemoveAllPacks();
    // The engine shuts down before the save folder is removed, so nothing still writes into it.
    hge->System_Shutdown();
    unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(m_folder);
}

void ScreensFixture::ReclaimStartScreen() {
    // The lambda captures nothing, so the unary plus below turns it into the plain function
    // pointer that SetScreenFactory takes.
    auto standIn = [] { return ZQ::THolder<ZQ::IScreen>(new CStartScreen); };
    manager->RegisterScreen("PublisherScreen", standIn);
    // The game registers its own screens after that, the intro under this name among them.
    SetScreenFactory("PublisherScreen", +standIn);
}

void ScreensFixture::OnSettingsLoaded(ZQ::THolder<ZQ::IDataInputStream>) {
    ReclaimStartScreen();
}

bool ScreensFixture::Start() {
    app = std::make_unique<CApplication>(hge.Get());
    // The engine application registers the framework's publisher screen; the settings are read
    // after that and before the first screen is made, so the stand-in takes its name back then.
    manager->GetSettingsLoadedEvent().Subscribe(this, &ScreensFixture::OnSettingsLoaded);
    manager->GetSettingsDefaultedEvent().Subscribe(this, &ScreensFixture::ReclaimStartScreen);
    const bool started = app->Init();
    manager->GetSettingsLoadedEvent().Remove(this, &ScreensFixture::OnSettingsLoaded);
    manager->GetSettingsDefaultedEvent().Remove(this, &ScreensFixture::ReclaimStartScreen);
    // A failed Init leaves app set, so TearDown still calls Stop.
    if (!started) return false;
    // The tests play in a window: injected mouse positions are window pixels there. Players made
    // from now on start windowed too.
    for (auto& [name, profile] : PlayersRecord.profiles)
        profile.numberVars[NUMVAR_FULL_SCREEN] = 0.0f;
    hge->System_SetStateBool(HGE_WINDOWED, true);
    return true;
}

void ScreensFixture::Stop() {
    if (!app) return;
    // The manager's shutdown is for good; the next test's application runs without one, so the
    // screens go here and the settings are saved as the shutdown saves them.
    manager->DestroyAllScreens();
    manager->SaveSettings();
    app.reset();
}

// Every screen is destroyed first, so the new one is alone on the stack; a failed create records a
// non-fatal failure and returns an empty holder that is not activated.
ZQ::THolder<ZQ::IScreen> ScreensFixture::Open(const std::string& name, const std::string& resource) {
    manager->DestroyAllScreens();
    ZQ::THolder<ZQ::IScreen> screen = manager->CreateScreen(name, resource, nullptr, nullptr);
    EXPECT_TRUE(screen) << name;
    if (screen) screen->Activate();
    return screen;
}

// The overlay is not activated here; with no top screen it is created with no scene below it.
ZQ::THolder<ZQ::IScreen> ScreensFixture::OpenOver(const std::string& name, const std::string& resource) {
    ZQ::THolder<ZQ::IScreen> below = manager->GetTopScreen();
    ZQ::THolder<ZQ::IScreen> screen =
        manager->CreateOverlayScreen(name, resource, below ? below->GetScene() : nullptr, nullptr);
    EXPECT_TRUE(screen) << name;
    return screen;
}

// Returning false tells the engine to keep its loop running; without an application the frame does
// no work.
bool ScreensFixture::FrameFunction() {
    if (!g_running || !g_running->app) return false;
    HGE* engine = g_running->hge.Get();
    float x = 0, y = 0;
    engine->Input_GetMousePos(&x, &y);
    ZQ::GetMouse()->SetPosition(x, y);
    ZQ::THolder<ZQ::CKeyset> keys = ZQ::GetKeyset();
    hgeInputEvent event{};
    // Every queued event is drained each frame; Key and ClickAt inject press and release in
    // separate frames, so the screen sees the key down for one whole update.
    while (engine->Input_GetEvent(&event)) {
        const int code = FrameworkKey(event.key);
        if (code == ZQ::KEY_NONE) continue;
        // Mouse buttons arrive as button events and keys as key events, but both feed the same key
        // set.
        if (event.type == INPUT_KEYDOWN || event.type == INPUT_MBUTTONDOWN)
            keys->OnKeyDown(code, (event.flags & HGEINP_REPEAT) != 0);
        if (event.type == INPUT_KEYUP || event.type == INPUT_MBUTTONUP) keys->OnKeyUp(code);
    }
    // The update runs after the input is handed over, so a press is seen in the frame it was
    // injected.
    g_running->app->Update(kStep);
    return false;
}

void ScreensFixture::Frame() {
    hge->System_Step();
}

void ScreensFixture::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

// The predicate is checked only after each frame: a predicate already true returns 1, and
// maxFrames of zero returns -1 without stepping.
int ScreensFixture::UpdateUntil(int maxFrames, const std::function<bool()>& predicate) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
        Frame();
        if (predicate()) return frame;
    }
    return -1;
}

bool ScreensFixture::UntilIdle(int maxFrames) {
    return UpdateUntil(maxFrames, [this] { return TopTrack() == "_idle"; }) > 0;
}

// Both the name and the "_idle" track must match, so a screen still playing its show track does
// not count as on top.
bool ScreensFixture::UntilOnTop(const std::string& name, int maxFrames) {
    return UpdateUntil(maxFrames, [&] { return TopName() == name && TopTrack() == "_idle"; }) > 0;
}

void ScreensFixture::MoveTo(int x, int y) {
    hge->Input_InjectMouseMove(static_cast<float>(x), static_cast<float>(y));
    Frame();
}

// A click takes three frames: the move, the press and the release.
void ScreensFixture::ClickAt(int x, int y) {
    MoveTo(x, y);
    hge->Input_InjectMouseButton(HGEK_LBUTTON, true);
    Frame();
    hge->Input_InjectMouseButton(HGEK_LBUTTON, false);
    Frame();
}

// The centre uses integer division, so a rectangle from 100 to 200 wide and 500 to 560 high is
// clicked at (150, 530); a failed assertion ends only this helper and marks the test failed.
void ScreensFixture::Click(const std::string& control) {
    ZQ::THolder<ZQ::HGENS::CBaseControl> found = Control(control);
    ASSERT_TRUE(found) << control << " on " << TopName();
    const ZQ::CRect& rect = found->GetRect();
    ASSERT_LT(rect.left, rect.right) << control << " has no rectangle";
    ClickAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

void ScreensFixture::Key(int key) {
    hge->Input_InjectKey(key, true);
    Frame();
    hge->Input_InjectKey(key, false);
    Frame();
}

void ScreensFixture::Type(const char* utf8) {
    hge->Input_InjectText(utf8);
    Frame();
}

// Before SetUp makes the manager, or after TearDown resets it, this is an empty holder.
ZQ::THolder<ZQ::IScreen> ScreensFixture::Top() const {
    return manager ? manager->GetTopScreen() : ZQ::THolder<ZQ::IScreen>();
}

std::string ScreensFixture::TopName() const {
    ZQ::THolder<ZQ::IScreen> top = Top();
    return top ? top->GetName() : std::string();
}

std::vector<std::string> ScreensFixture::Stack() const {
    std::vector<std::string> names;
    // The list comes from the concrete manager; any other manager type gives an empty list, and
    // the names keep the order GetScreens returns.
    ZQ::THolder<ZQ::HGENS::CGameManager> live(dynamic_cast<ZQ::HGENS::CGameManager*>(manager.Get()));
    if (!live) return names;
    for (const ZQ::THolder<ZQ::IScreen>& screen : live->GetScreens())
        names.push_back(screen->GetName());
    return names;
}

ZQ::THolder<ZQ::HGENS::CBaseControl> ScreensFixture::Control(const std::string& name) const {
    ZQ::THolder<ZQ::IScreen> top = Top();
    return top ? top->FindControl(name) : ZQ::THolder<ZQ::HGENS::CBaseControl>();
}

std::string ScreensFixture::TopTrack() const {
    ZQ::THolder<ZQ::IScreen> top = Top();
    return top ? TrackOf(top->GetAnimation()) : std::string();
}

// Each edge may differ by at most one pixel: a text at (10, 10, 50, 20) and its shadow at (11, 11,
// 51, 21) read once, but a copy two pixels off does not; missing or non-text drawables, or
// differing texts, give false.
bool ScreensFixture::ReadsOnce(const ZQ::TAnimationPtr& animation, const std::string& first,
                               const std::string& second) {
    if (!animation) return false;
    auto* a = dynamic_cast<ZQ::HGENS::CTextSpriteObject*>(animation->FindDrawable(first).Get());
    auto* b = dynamic_cast<ZQ::HGENS::CTextSpriteObject*>(animation->FindDrawable(second).Get());
    if (!a || !b || a->GetText() != b->GetText()) return false;
    const ZQ::CRect ra = *a->GetRect(), rb = *b->GetRect();
    return std::abs(ra.left - rb.left) <= 1 && std::abs(ra.top - rb.top) <= 1 &&
           std::abs(ra.right - rb.right) <= 1 && std::abs(ra.bottom - rb.bottom) <= 1;
}

// Each command is stored as the screen's name, a space and the command, which CountCommands
// strings match.
void ScreensFixture::OnCommand(ZQ::THolder<ZQ::IScreen> screen) {
    commands.push_back(screen->GetName() + " " + screen->GetCommand());
}

// A part matches when it starts at the animation's start time and its end minus one equals the
// animation's end time, so a part from 0 to 31 matches an animation running 0 to 30; the first
// match wins and the comparison is exact.
std::string TrackOf(const ZQ::TAnimationPtr& animation) {
    if (!animation) return "";
    auto* data = dynamic_cast<ZQ::HGENS::CAnimationData*>(animation->GetData().Get());
    if (!data) return "";
    for (const ZQ::THolder<ZQ::INamedPart>& part : data->GetNamedParts()) {
        if (part->GetStart() == *animation->GetStartTime() &&
            part->GetEnd() - 1.0f == *animation->GetEndTime())
            return part->GetName();
    }
    return "";
}

}  // namespace ScreensTest
