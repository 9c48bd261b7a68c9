#pragma once

#include <bitset>
#include <string>

#include "gui/app/EngineApplication.h"

// The process entry and the glue between the engine and the game: start-up checks, the engine's
// states and callbacks, the game's application object and its run.
namespace ZQ {

using TApplicationFactory = HGENS::CApplication* (*)(HGE* hge);

// Built-in settings of the program, read once at start-up.
struct CHostSettings {
    const char* title;  // window title, message-box caption, instance lock and save-folder name
    bool windowed;
    TApplicationFactory createApplication;
    int windowSizeMode;  // 0: 640×480, 1: 800×600, 2: 1024×768, else the engine's own size
    int frameRate;       // 0: unpaced, negative: vertical sync, n > 0: 1000 / n to the engine
};

extern const CHostSettings HostSettings;

// Windows virtual-key code -> framework key code (0 for keys the framework does not know).
extern int KeyMap[256];
// Keys down as the host saw them through the engine's input events.
extern std::bitset<256> KeyStates;
// Client size ÷ logical size; mouse positions are divided by them (and by the screen transform).
extern float WindowScaleX;
extern float WindowScaleY;

struct CHostState {
    int appliedWidth = 0;  // the width last given to the window
    int desktopDepth = 0;  // as recorded by CheckSystem; 0 when unknown
    std::string programPath;
    bool altEnterArmed = false;
    bool deferredFit = false;
    int fitCounter = -1;
};
extern CHostState HostState;

void FillKeyMap();
void ResetKeyStates();

// The application object, owned by the host until the process ends; a new one replaces (and
// deletes) a different previous one.
void SetApplication(HGENS::CApplication* application);
HGENS::CApplication* GetApplication();

// Engine callbacks.
bool FrameFunc();
bool FocusLostFunc();
bool FocusGainFunc();
bool ExitFunc();

// Windowed only: gives the window the client area that fits the desktop (800×600, or 640×480 on
// a desktop lower than 768 pixels) when it has another, and sets the window scale from it.
void FitWindow();
// A display with a colour depth the game can draw to; shows the reason and fails otherwise.
bool CheckSystem();
// False when another instance runs under the same title.
bool CheckSingleInstance();

// The window mode the game's start settles on, from the saved settings and players (full screen
// without them): the engine makes its window in it, and the start switches nothing.
bool SavedStartWindowed(const std::string& title);

// The whole run, from the command line to the end of the game; the process's exit status.
int HostMain(int argc, const char* const* argv);

}  // namespace ZQ
