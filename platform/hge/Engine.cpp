#include <SDL.h>
#include <epoxy/gl.h>
#include <malloc.h>
#include <signal.h>
#include <spawn.h>

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/hge/EngineState.h"
#include "platform/hge/Hge.h"
#include "platform/hge/ResourcePack.h"
#include "platform/os/Folders.h"

extern char** environ;

namespace ZQ::Platform {

namespace {

HGE* g_engine = nullptr;

// SDL's video layer stays up from the first System_Initiate to the end of the process: taking it
// down drops D-Bus and GL driver state that those libraries never free, and a later start (tests
// make many) reuses it.
bool StartSdl() {
    static bool up = false;
    if (!up) {
        // Close requests arrive as window events; Ctrl+C in a terminal should still end the process.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        // No timer subsystem: nothing here sets SDL timers (the clock and the frame pacing need none),
        // and starting its thread, which asks for real-time priority, cost several milliseconds.
        up = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }
    return up;
}

// The shader programs' cache below the per-user cache folder, in a folder named after the window's
// title; none for a title that is no plain folder name.
std::string ProgramCacheFolder(const std::string& title) {
    std::string folder;
    if (title.empty() || title == "." || title == ".." || title.find('/') != std::string::npos ||
        !GetUserCacheFolder(folder))
        return {};
    return folder + "/" + title + "/shaders";
}

uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t ClockSeed() {
    return SDL_GetPerformanceCounter() ^ (static_cast<uint64_t>(std::time(nullptr)) << 20);
}

}  // namespace

CEngineState::CEngineState() {
    frequency = SDL_GetPerformanceFrequency();
    lastTicks = fpsTicks = SDL_GetPerformanceCounter();
    // A fixed step makes runs repeatable, so it also fixes the default seed.
    if (const char* step = std::getenv("QUILLORY_FIXED_STEP_MS")) {
        const double ms = std::strtod(step, nullptr);
        if (ms > 0 && ms < 60000) fixedStep = ms / 1000.0;
    }
    if (const char* script = std::getenv("QUILLORY_INPUT_SCRIPT")) inputScript = script;
    if (const char* every = std::getenv("QUILLORY_DRAW_EVERY")) drawEvery = std::max(1, std::atoi(every));
    random = fixedStep > 0 ? 1 : ClockSeed();
    if (const char* seed = std::getenv("QUILLORY_RANDOM_SEED")) random = std::strtoull(seed, nullptr, 10);
}

void CEngineState::ApplySwapInterval() {
    if (!gl) return;
    const int interval = (fps == HGEFPS_VSYNC && fixedStep <= 0) ? 1 : 0;
    if (SDL_GL_SetSwapInterval(interval) != 0 && interval) SDL_GL_SetSwapInterval(0);
}

bool CEngineState::MakeCurrent() {
    if (!gl) return false;
    if (SDL_GL_GetCurrentContext() != gl.get()) SDL_GL_MakeCurrent(window.get(), gl.get());
    return true;
}

void CEngineState::CloseWindow() {
    gl.reset();
    window.reset();
}

void CEngineState::ViewportRect(int* x, int* y, int* w, int* h, int* drawableW, int* drawableH) {
    int dw = width, dh = height;
    if (window) SDL_GL_GetDrawableSize(window.get(), &dw, &dh);
    *drawableW = dw;
    *drawableH = dh;
    *x = *y = 0;
    *w = dw;
    *h = dh;
    if (windowIsWindowed || dw <= 0 || dh <= 0) return;
    const double scale = std::min(double(dw) / width, double(dh) / height);
    *w = static_cast<int>(width * scale + 0.5);
    *h = static_cast<int>(height * scale + 0.5);
    *x = (dw - *w) / 2;
    *y = (dh - *h) / 2;
}

void CEngineState::ApplyWindowMode() {
    if (!window || windowIsWindowed == windowed) return;
    windowIsWindowed = windowed;
    SDL_SetWindowFullscreen(window.get(), windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (windowed) SDL_SetWindowSize(window.get(), clientW, clientH);
    Log("Window mode: %s", windowed ? "windowed" : "full screen");
}

void CEngineState::Present() {
    // Modes asked for within one frame (the start's settings, then its player's) make one switch
    // at most, and none when they end where the window is.
    ApplyWindowMode();
    int x, y, w, h, dw, dh;
    ViewportRect(&x, &y, &w, &h, &dw, &dh);
    // A frame left out of the window leaves the last picture there.
    if (!renderer.WindowDrawn()) return;
    renderer.Present(dw, dh, x, y, w, h);
    SDL_GL_SwapWindow(window.get());
}

}  // namespace ZQ::Platform

using ZQ::Platform::CEngineState;

// Leak checking in sanitizer builds: D-Bus, which SDL's video layer opens, keeps a buffer it
// never frees when no session bus answers (as under Xvfb). Nothing of ours is hidden by this.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

HGE* hgeCreate(int version) {
    if (version != HGE_VERSION) {
        ZQ::Platform::Log("hgeCreate: interface version 0x%X is not 0x%X", version, HGE_VERSION);
        return nullptr;
    }
    if (!ZQ::Platform::g_engine) ZQ::Platform::g_engine = new HGE();
    ++ZQ::Platform::g_engine->m_refCount;
    return ZQ::Platform::g_engine;
}

HGE::HGE() : m_state(new CEngineState) {}

HGE::~HGE() {
    System_Shutdown();
    m_state->textures.FreeAll();
    ZQ::Platform::CResourcePack::Get().RemoveAll();
    if (m_state->ownsLogFile) ZQ::Platform::SetLogFile("");
    delete m_state;
}

void HGE::Release() {
    if (--m_refCount > 0) return;
    if (ZQ::Platform::g_engine == this) ZQ::Platform::g_engine = nullptr;
    delete this;
}

bool HGE::System_Initiate() {
    CEngineState& s = *m_state;
    if (s.initiated) return true;
    // A log file refused says why on stderr; the game plays on without it.
    if (!s.logFile.empty()) s.ownsLogFile = ZQ::Platform::SetLogFile(s.logFile);
    s.script.reset();
    if (!s.inputScript.empty()) {
        auto script = std::make_unique<ZQ::Platform::CInputScript>();
        if (!script->Load(s.inputScript, &s.error)) {
            System_Log("%s", s.error.c_str());
            return false;
        }
        script->DrawEvery(s.drawEvery);
        s.script = std::move(script);
    }
    if (!ZQ::Platform::StartSdl()) {
        s.error = std::string("Can't initialise SDL: ") + SDL_GetError();
        System_Log("%s", s.error.c_str());
        return false;
    }
    // Mesa's software renderer takes several megabytes of scene memory from the heap each frame and
    // frees it at the frame's end. With the C library's default padding the top of the heap went
    // back to the system every frame and was faulted in again, which cost more than the drawing.
    mallopt(M_TOP_PAD, 32 << 20);
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | (s.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    s.clientW = s.width;
    s.clientH = s.height;
    s.windowIsWindowed = s.windowed;
    s.window.reset(SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                    s.height, flags));
    if (s.window) s.gl.reset(SDL_GL_CreateContext(s.window.get()));
    if (!s.gl) {
        s.error = std::string("Can't create the window with an OpenGL 3.3 context: ") + SDL_GetError();
        System_Log("%s", s.error.c_str());
        s.CloseWindow();
        return false;
    }
    SDL_GL_MakeCurrent(s.window.get(), s.gl.get());
    s.textures.SetContext(true);
    std::string error;
    if (!s.renderer.Init(s.width, s.height, ZQ::Platform::ProgramCacheFolder(s.title), &error)) {
        s.error = "Can't set up drawing: " + error;
        System_Log("%s", s.error.c_str());
        s.textures.ReleaseGL();
        s.CloseWindow();
        return false;
    }
    s.initiated = true;
    s.ApplySwapInterval();
    SDL_ShowCursor(s.hideMouse ? SDL_DISABLE : SDL_ENABLE);
    SDL_StartTextInput();
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    s.WindowToClient(mx, my, &s.mouseX, &s.mouseY);
    s.lastTicks = s.fpsTicks = SDL_GetPerformanceCounter();
    s.delta = 0;
    s.frame = 0;
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(s.window.get(), &windowW, &windowH);
    System_Log("Engine started: %dx%d %s in a %dx%d window, OpenGL %s", s.width, s.height,
               s.windowed ? "windowed" : "full screen", windowW, windowH,
               reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

void HGE::System_Shutdown() {
    CEngineState& s = *m_state;
    if (s.initiated) {
        s.MakeCurrent();
        s.renderer.Shutdown();
        s.textures.ReleaseGL();
        SDL_StopTextInput();
        s.CloseWindow();
        s.initiated = false;
        s.script.reset();
        // Events of the closed window must not reach a later one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ZQ::Platform::CAudioDevice::Get().Shutdown();
    }
}

bool HGE::System_Step() {
    CEngineState& s = *m_state;
    if (!s.initiated) {
        s.error = "System_Step: call System_Initiate first";
        return true;
    }
    if (!s.funcs[HGE_FRAMEFUNC]) {
        s.error = "System_Step: no frame function";
        System_Log("%s", s.error.c_str());
        return true;
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const double real = now > s.lastTicks ? double(now - s.lastTicks) / double(s.frequency) : 0.0;
    s.lastTicks = now;
    s.delta = static_cast<float>(s.fixedStep > 0 ? s.fixedStep : real);
    s.time += s.delta;
    ++s.fpsFrames;
    if (now - s.fpsTicks >= s.frequency) {
        s.fpsValue = s.fpsFrames;
        s.fpsFrames = 0;
        s.fpsTicks = now;
    }

    ++s.frame;
    // A mode asked for between frames (the start's settings) is the window's before this one.
    s.ApplyWindowMode();
    // Scripted times are exact multiples of a fixed step, free of the float sum's drift.
    if (s.script)
        s.script->BeforeFrame(*this, s, s.frame,
                              s.fixedStep > 0 ? s.frame * s.fixedStep * 1000.0 : s.time * 1000.0);
    s.PumpEvents();
    if (s.stopRequested) {
        s.stopRequested = false;
        return true;
    }
    bool done = s.funcs[HGE_FRAMEFUNC]();
    if (s.script && s.script->AfterFrame(*this)) {
        if (!done) System_Log("Input script done after frame %d", s.frame);
        done = true;
    }
    ZQ::Platform::CAudioDevice::Get().Update(s.delta);
    if (s.initiated && s.fps > 0 && s.fixedStep <= 0) {
        const double frame = 1.0 / s.fps;
        const double spent = double(SDL_GetPerformanceCounter() - now) / double(s.frequency);
        if (spent < frame) SDL_Delay(static_cast<Uint32>((frame - spent) * 1000.0));
    }
    return done;
}

bool HGE::System_Start() {
    CEngineState& s = *m_state;
    if (!s.initiated) {
        s.error = "System_Start: call System_Initiate first";
        System_Log("%s", s.error.c_str());
        return false;
    }
    if (!s.funcs[HGE_FRAMEFUNC]) {
        s.error = "System_Start: no frame function";
        System_Log("%s", s.error.c_str());
        return false;
    }
    if (s.running) return false;
    s.running = true;
    s.lastTicks = SDL_GetPerformanceCounter();
    while (!System_Step()) {
    }
    s.running = false;
    return true;
}

const char* HGE::System_GetErrorMessage() {
    return m_state->error.c_str();
}

void HGE::System_Log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    ZQ::Platform::VLog(format, args);
    va_end(args);
}

bool HGE::System_Launch(const char* program) {
    if (!program || !*program) return false;
    // Arguments go straight to the new process; nothing passes through a shell.
    std::string target = program;
    std::vector<char*> argv;
    std::string opener = "xdg-open";
    const bool url = target.find("://") != std::string::npos;
    if (url) argv.push_back(opener.data());
    argv.push_back(target.data());
    argv.push_back(nullptr);
    // The signals the game ignores for its own writes take their usual action in what it starts.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t usual;
    sigemptyset(&usual);
    sigaddset(&usual, SIGPIPE);
    sigaddset(&usual, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &usual);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int rc = url ? posix_spawnp(&pid, opener.c_str(), nullptr, &attributes, argv.data(), environ)
                       : posix_spawn(&pid, target.c_str(), nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0) {
        System_Log("System_Launch: can't start %s: %s", program, std::strerror(rc));
        return false;
    }
    return true;
}

void HGE::System_SetStateBool(hgeBoolState state, bool value) {
    CEngineState& s = *m_state;
    switch (state) {
        case HGE_WINDOWED:
            s.windowed = value;
            break;
        case HGE_BOOL18:
            s.bool18 = value;
            break;
        case HGE_HIDEMOUSE:
            s.hideMouse = value;
            if (s.initiated) SDL_ShowCursor(value ? SDL_DISABLE : SDL_ENABLE);
            break;
        default:
            System_Log("System_SetStateBool: unknown state %d", static_cast<int>(state));
    }
}

void HGE::System_SetStateFunc(hgeFuncState state, hgeCallback value) {
    if (state >= HGE_FRAMEFUNC && state <= HGE_EXITFUNC)
        m_state->funcs[state] = value;
    else
        System_Log("System_SetStateFunc: unknown state %d", static_cast<int>(state));
}

void HGE::System_SetStateInt(hgeIntState state, int value) {
    CEngineState& s = *m_state;
    switch (state) {
        case HGE_SCREENWIDTH:
        case HGE_SCREENHEIGHT:
            if (s.initiated) {
                System_Log("System_SetStateInt: the screen size is fixed once the engine runs");
                return;
            }
            if (value <= 0 || value > 16384) return;
            (state == HGE_SCREENWIDTH ? s.width : s.height) = value;
            break;
        case HGE_INT20:
            s.int20 = value;
            break;
        case HGE_INT21:
            s.int21 = value;
            break;
        case HGE_FPS:
            s.fps = value < 0 ? HGEFPS_VSYNC : value;
            s.ApplySwapInterval();
            break;
        case HGE_FIXEDSTEPMS:
            s.fixedStep = value > 0 ? value / 1000.0 : 0.0;
            s.ApplySwapInterval();
            break;
        default:
            System_Log("System_SetStateInt: unknown state %d", static_cast<int>(state));
    }
}

void HGE::System_SetStateString(hgeStringState state, const char* value) {
    CEngineState& s = *m_state;
    const std::string text = value ? value : "";
    switch (state) {
        case HGE_ICON:
            s.icon = text;
            break;
        case HGE_TITLE:
            s.title = text;
            if (s.window) SDL_SetWindowTitle(s.window.get(), text.c_str());
            break;
        case HGE_LOGFILE:
            s.logFile = text;
            break;
        case HGE_INPUTSCRIPT:
            s.inputScript = text;
            break;
        default:
            System_Log("System_SetStateString: unknown state %d", static_cast<int>(state));
    }
}

bool HGE::System_GetStateBool(hgeBoolState state) {
    switch (state) {
        case HGE_WINDOWED:
            return m_state->windowed;
        case HGE_BOOL18:
            return m_state->bool18;
        case HGE_HIDEMOUSE:
            return m_state->hideMouse;
    }
    return false;
}

hgeCallback HGE::System_GetStateFunc(hgeFuncState state) {
    return (state >= HGE_FRAMEFUNC && state <= HGE_EXITFUNC) ? m_state->funcs[state] : nullptr;
}

int HGE::System_GetStateInt(hgeIntState state) {
    const CEngineState& s = *m_state;
    switch (state) {
        case HGE_SCREENWIDTH:
            return s.width;
        case HGE_SCREENHEIGHT:
            return s.height;
        case HGE_INT20:
            return s.int20;
        case HGE_INT21:
            return s.int21;
        case HGE_FPS:
            return s.fps;
        case HGE_FIXEDSTEPMS:
            return static_cast<int>(std::lround(s.fixedStep * 1000.0));
    }
    return 0;
}

const char* HGE::System_GetStateString(hgeStringState state) {
    switch (state) {
        case HGE_ICON:
            return m_state->icon.c_str();
        case HGE_TITLE:
            return m_state->title.c_str();
        case HGE_LOGFILE:
            return m_state->logFile.c_str();
        case HGE_INPUTSCRIPT:
            return m_state->inputScript.c_str();
    }
    return nullptr;
}

void* HGE::System_GetStateHwnd(hgeHwndState) {
    return nullptr;
}

void HGE::System_SetCharFunc(hgeCharCallback func) {
    m_state->charFunc = func;
}

void HGE::System_SetSizeMoveFunc(hgeSizeMoveCallback func) {
    m_state->sizeMoveFunc = func;
}

void HGE::System_GetClientSize(int* width, int* height) {
    CEngineState& s = *m_state;
    int w = s.width, h = s.height;
    if (s.window && s.windowIsWindowed) SDL_GetWindowSize(s.window.get(), &w, &h);
    if (width) *width = w;
    if (height) *height = h;
}

bool HGE::System_SetClientSize(int width, int height) {
    CEngineState& s = *m_state;
    if (width <= 0 || height <= 0) return false;
    s.clientW = width;
    s.clientH = height;
    if (!s.window || !s.windowed) return false;
    // A window still full screen takes the size when it switches.
    if (s.windowIsWindowed) SDL_SetWindowSize(s.window.get(), width, height);
    return true;
}

namespace {

// The desktop is asked for with the video subsystem up, also before the window exists.
bool DesktopMode(SDL_DisplayMode* mode) {
    return ZQ::Platform::StartSdl() && SDL_GetDesktopDisplayMode(0, mode) == 0;
}

}  // namespace

void HGE::System_GetDesktopSize(int* width, int* height) {
    SDL_DisplayMode mode{};
    if (!DesktopMode(&mode)) mode.w = mode.h = 0;
    if (width) *width = mode.w;
    if (height) *height = mode.h;
}

int HGE::System_GetDesktopDepth() {
    SDL_DisplayMode mode{};
    if (!DesktopMode(&mode)) return 0;
    return SDL_BYTESPERPIXEL(mode.format) * 8;
}

float HGE::Timer_GetTime() {
    return static_cast<float>(m_state->time);
}

float HGE::Timer_GetDelta() {
    return m_state->delta;
}

int HGE::Timer_GetFPS() {
    return m_state->fpsValue;
}

void HGE::Random_Seed(int seed) {
    m_state->random = seed ? static_cast<uint64_t>(static_cast<uint32_t>(seed)) : ZQ::Platform::ClockSeed();
}

int HGE::Random_Int(int min, int max) {
    if (max < min) std::swap(min, max);
    const uint64_t range = static_cast<uint64_t>(int64_t(max) - int64_t(min)) + 1;
    return static_cast<int>(int64_t(min) +
                            static_cast<int64_t>(ZQ::Platform::SplitMix(m_state->random) % range));
}

float HGE::Random_Float(float min, float max) {
    const float unit =
        static_cast<float>(ZQ::Platform::SplitMix(m_state->random) >> 40) * (1.0f / 16777216.0f);
    const float value = min + unit * (max - min);
    // Rounding can land on max itself; keep the half-open range.
    return (value >= max && max > min) ? std::nextafter(max, min) : value;
}
