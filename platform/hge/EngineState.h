#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/hge/Hge.h"
#include "platform/hge/InputScript.h"
#include "platform/hge/Renderer.h"
#include "platform/hge/SdlHandles.h"
#include "platform/hge/TextureStore.h"

namespace ZQ::Platform {

// Everything behind one HGE object.
struct CEngineState {
    CEngineState();

    // States.
    hgeCallback funcs[5] = {};
    std::string title = "Quillory";
    std::string icon;
    std::string logFile = "quillory.log";
    std::string inputScript;  // QUILLORY_INPUT_SCRIPT
    int drawEvery = 1;        // QUILLORY_DRAW_EVERY: of a scripted run's frames, which draw the window
    int width = 800, height = 600;
    int int20 = 0, int21 = 0;
    int fps = HGEFPS_UNLIMITED;
    double fixedStep = 0;  // seconds; 0: real time
    bool windowed = true;
    bool bool18 = false;
    bool hideMouse = false;
    hgeCharCallback charFunc = nullptr;
    hgeSizeMoveCallback sizeMoveFunc = nullptr;
    std::string error;

    // Window.
    TSdlWindow window;
    TGlContext gl;  // after the window, so it goes first
    bool initiated = false;
    bool ownsLogFile = false;
    bool running = false;
    bool stopRequested = false;
    int clientW = 0, clientH = 0;  // last size asked of the window while windowed
    bool windowIsWindowed = true;  // the window's mode; it takes `windowed` at the next present

    // Timer.
    uint64_t frequency = 1;
    uint64_t lastTicks = 0;
    uint64_t fpsTicks = 0;
    int fpsFrames = 0;
    int fpsValue = 0;
    float delta = 0;
    double time = 0;

    // Scripted run, loaded by System_Initiate; frames counted from 1.
    std::unique_ptr<CInputScript> script;
    int frame = 0;

    // Random numbers.
    uint64_t random = 1;

    // Input.
    std::vector<hgeInputEvent> events;
    size_t nextEvent = 0;
    bool keys[256] = {};
    bool sideKeys[6] = {};  // left and right Shift, Ctrl, Alt
    int lastKey = 0;
    float mouseX = 0, mouseY = 0;
    bool mouseOver = false;
    bool injectedMouse = false;  // a scripted move is pending or done: clicks use its position
    float injectX = 0, injectY = 0;

    CTextureStore textures;
    CRenderer renderer{textures};

    // Event pump (EngineInput.cpp).
    void PumpEvents();
    void HandleEvent(const SDL_Event& e);
    void RequestClose();
    void PushInputEvent(int type, int key, int flags);
    void SendChars(const char* utf8);
    void WindowToClient(int wx, int wy, float* x, float* y);
    // Logical screen to window coordinates: scaled to the client area when windowed, into the
    // letterbox in full screen.
    void WindowFromLogical(float x, float y, float* wx, float* wy);
    int Modifiers() const;
    // Where the logical screen lands in the drawable (letterboxed in full screen).
    void ViewportRect(int* x, int* y, int* w, int* h, int* drawableW, int* drawableH);

    // Deletes the context, then closes the window.
    void CloseWindow();
    void ApplySwapInterval();
    // The window takes the mode last asked for, logging the switch.
    void ApplyWindowMode();
    void Present();
    bool MakeCurrent();
};

}  // namespace ZQ::Platform
