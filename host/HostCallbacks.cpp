/*
 * Engine callbacks that connect the engine to the game's application object. FrameFunc runs once
 * per frame in a fixed order: it maps the mouse onto the logical screen, handles Alt+Enter, runs
 * any pending window fit, drains the key and button events, and then updates the application with
 * the frame time in milliseconds. FocusGainFunc schedules that pending fit through HostState, and
 * FitWindow sets the WindowScaleX and WindowScaleY values that UpdateMouse divides by. Returning
 * true from FrameFunc ends the engine's loop.
 */
#include "framework/base/EngineRef.h"
#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "framework/properties/GameProperties.h"
#include "framework/sound/GameSound.h"
#include "framework/sound/Music.h"
#include "gui/manager/GameManager.h"
#include "host/Host.h"
#include "platform/os/MessageBox.h"

namespace ZQ {

namespace {

void UpdateMouse(HGE& hge) {
    float x = 0.0f, y = 0.0f;
    hge.Input_GetMousePos(&x, &y);
    // Windowed, the engine reports window pixels; in full screen it has already placed them on
    // the logical screen, so the window scale is for windowed mode only.
    const bool windowed = hge.System_GetStateBool(HGE_WINDOWED);
    // For example, windowed with hscale 1 and a 1000-pixel client on an 800-pixel logical width,
    // WindowScaleX is 1.25, so x 500 becomes 400; a zero scale leaves the coordinate as it is.
    const float sx = ScreenTransform.hscale * (windowed ? WindowScaleX : 1.0f);
    const float sy = ScreenTransform.vscale * (windowed ? WindowScaleY : 1.0f);
    if (sx != 0.0f) x /= sx;
    if (sy != 0.0f) y /= sy;
    GetMouse()->SetPosition(x, y);
}

void ToggleWindowModeOnAltEnter(HGE& hge) {
    const bool alt = hge.Input_GetKeyState(HGEK_ALT);
    const bool enter = hge.Input_GetKeyState(HGEK_ENTER);
    // The switch fires only once Alt and Enter are both released after being armed, so holding the
    // combination toggles the mode once rather than every frame.
    if (HostState.altEnterArmed && !alt && !enter) {
        HostState.altEnterArmed = false;
        const bool windowed = !hge.System_GetStateBool(HGE_WINDOWED);
        hge.System_SetStateBool(HGE_WINDOWED, windowed);
        if (HGENS::CApplication* application = GetApplication()) application->OnWindowModeChanged();
    }
    // Ctrl held with Alt+Enter never arms the switch.
    if (!hge.Input_GetKeyState(HGEK_CTRL) && alt && enter) HostState.altEnterArmed = true;
}

void RunDeferredFit() {
    if (!HostState.deferredFit) return;
    // The counter is decremented after the test: starting from 3, the calls see 3, 2, 1 and then
    // 0, so the fit runs on the fourth frame after arming and leaves the counter at -1.
    if (HostState.fitCounter-- != 0) return;
    HostState.deferredFit = false;
    FitWindow();
}

void DrainInputEvents(HGE& hge) {
    THolder<CKeyset> keys = GetKeyset();
    hgeInputEvent e;
    while (hge.Input_GetEvent(&e)) {
        // Masking to the low byte keeps the index inside the 256-entry KeyMap and KeyStates.
        const int key = e.key & 0xFF;
        const bool press = e.type == INPUT_KEYDOWN || e.type == INPUT_MBUTTONDOWN;
        const bool release = e.type == INPUT_KEYUP || e.type == INPUT_MBUTTONUP;
        // Presses with Alt held belong to Alt's own combinations. Releases always count: a key
        // or button let go while Alt is down would otherwise stay down for good, and its next
        // press would be taken for a repeat.
        if (press && (e.flags & HGEINP_ALT)) continue;
        if (press) {
            const bool repeat = KeyStates.test(key);
            KeyStates.set(key);
            keys->OnKeyDown(KeyMap[key], repeat);
        } else if (release) {
            KeyStates.reset(key);
            keys->OnKeyUp(KeyMap[key]);
        }
    }
}

}  // namespace

bool FrameFunc() {
    HGENS::CEngineRef hge;
    UpdateMouse(*hge.Get());
    ToggleWindowModeOnAltEnter(*hge.Get());
    RunDeferredFit();
    DrainInputEvents(*hge.Get());
    const float ms = hge->Timer_GetDelta() * 1000.0f;
    HGENS::CApplication* application = GetApplication();
    // Returning true stops the engine, which happens without an application or when its Update
    // returns false.
    return !application || !application->Update(ms);
}

bool FocusLostFunc() {
    HGENS::CEngineRef hge;
    hge->System_Log("LostFocus");
    GetMusic()->Pause("");
    HGENS::CGameSound::Instance()->PauseAll();
    if (THolder<IGameManager> manager = GetGameManager()) manager->Suspend();
    return false;
}

bool FocusGainFunc() {
    HGENS::CEngineRef hge;
    // The manager is made here on the first call, with the music and sound players it holds.
    THolder<IGameManager> manager = GetGameManager();
    const bool windowed = hge->System_GetStateBool(HGE_WINDOWED);
    const int depth = hge->System_GetDesktopDepth();
    // The new depth is recorded even if the restart is declined, so the question comes once per
    // change.
    if (depth != HostState.desktopDepth && windowed) {
        HostState.desktopDepth = depth;
        if (Platform::MessageBoxQuestion(HostSettings.title,
                                         "The game must restart for these changes to take effect") &&
            !HostState.programPath.empty()) {
            // Releasing the lock before launching lets the new process pass its single-instance
            // check while this one still runs.
            HGENS::ReleaseInstanceLock();
            if (manager) manager->SaveSettings();
            hge->System_Launch(HostState.programPath.c_str());
        }
        // Without screens the game ends at the next frame.
        if (manager) manager->DestroyAllScreens();
    }
    // The scale stays 1 until the deferred fit recomputes it.
    WindowScaleX = WindowScaleY = 1.0f;
    if (windowed) {
        HostState.deferredFit = true;
        HostState.fitCounter = 3;
    }
    hge->Gfx_SetTextureWrap(false);
    GetMusic()->Resume("");
    HGENS::CGameSound::Instance()->ResumeAll();
    if (manager) manager->Resume();
    return false;
}

bool ExitFunc() {
    HGENS::CApplication* application = GetApplication();
    return !application || application->CanExit();
}

void FitWindow() {
    HGENS::CEngineRef hge;
    if (!hge->System_GetStateBool(HGE_WINDOWED)) return;
    int desktopW = 0, desktopH = 0, clientW = 0, clientH = 0;
    hge->System_GetDesktopSize(&desktopW, &desktopH);
    hge->System_GetClientSize(&clientW, &clientH);
    THolder<CGameProperties> properties = GetGameProperties();
    const int logicalW = properties->m_width, logicalH = properties->m_height;
    // For example, on a desktop 1080 pixels tall whose 800-wide client already matches a logical
    // width of 800, nothing is resized; on a desktop 720 pixels tall the client is always set to
    // 640×480.
    if (desktopH < 768 || HostState.appliedWidth != logicalW || clientW < logicalW) {
        const bool large = desktopH >= 768;
        hge->System_SetClientSize(large ? 800 : 640, large ? 600 : 480);
        hge->System_GetClientSize(&clientW, &clientH);
    }
    HostState.appliedWidth = clientW;
    // For example, an 800×600 client on a 640×480 logical screen gives a scale of 1.25 on both
    // axes.
    if (logicalW > 0) WindowScaleX = static_cast<float>(clientW) / static_cast<float>(logicalW);
    if (logicalH > 0) WindowScaleY = static_cast<float>(clientH) / static_cast<float>(logicalH);
    hge->System_Log("Window fit: client %dx%d on a %dx%d desktop, scale %.3f x %.3f", clientW, clientH,
                    desktopW, desktopH, static_cast<double>(WindowScaleX), static_cast<double>(WindowScaleY));
}

}  // namespace ZQ
