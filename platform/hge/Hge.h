#pragma once

#include <cstddef>
#include <cstdint>

// The game's 2D engine: window, frame loop, drawing, textures, input, resource pack, timer, random
// numbers, log and sound. One reference-counted instance, taken with hgeCreate and given back with
// Release. Everything runs on the thread that created it.

namespace ZQ::Platform {
struct CEngineState;
}

constexpr int HGE_VERSION = 0x154;

// Handles; 0 is never a valid object.
using HTEXTURE = uint32_t;
using HTARGET = uint32_t;
using HSTREAM = uint32_t;
using HCHANNEL = uint32_t;

// Blend flags: the colour term (texel × vertex colour, or texel + vertex colour), the alpha term
// (alpha blend, or additive) and the depth write, or-ed together.
constexpr int BLEND_COLORMUL = 0;
constexpr int BLEND_COLORADD = 1;
constexpr int BLEND_ALPHAADD = 0;
constexpr int BLEND_ALPHABLEND = 2;
constexpr int BLEND_NOZWRITE = 0;
constexpr int BLEND_ZWRITE = 4;
constexpr int BLEND_DEFAULT = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_NOZWRITE;
constexpr int BLEND_DEFAULT_Z = BLEND_COLORMUL | BLEND_ALPHABLEND | BLEND_ZWRITE;

// Engine states. The numbers are the ones the host and the game set.
enum hgeFuncState {
    HGE_FRAMEFUNC = 1,      // called once per frame; returning true ends System_Start
    HGE_FOCUSLOSTFUNC = 2,  // the window lost the input focus
    HGE_FOCUSGAINFUNC = 3,  // the window got the input focus
    HGE_EXITFUNC = 4,       // a close request; returning false keeps the loop running
};
enum hgeStringState {
    HGE_ICON = 6,      // kept, no effect
    HGE_TITLE = 7,     // window title
    HGE_LOGFILE = 29,  // file that System_Initiate opens for the log; "" for none
    // Scripted input, screenshots and the end of the run (QUILLORY_INPUT_SCRIPT; format in
    // platform/hge/InputScript.h); "" for none. Read by System_Initiate, which fails on a bad file.
    HGE_INPUTSCRIPT = 31,
};
enum hgeIntState {
    HGE_SCREENWIDTH = 8,   // logical width, set before System_Initiate
    HGE_SCREENHEIGHT = 9,  // logical height, set before System_Initiate
    HGE_INT20 = 20,        // accepted and kept, no effect
    HGE_INT21 = 21,        // accepted and kept, no effect
    HGE_FPS = 23,          // frame pacing: HGEFPS_VSYNC, HGEFPS_UNLIMITED or frames per second
    HGE_FIXEDSTEPMS = 30,  // > 0: every frame lasts exactly this many ms (QUILLORY_FIXED_STEP_MS)
};
enum hgeBoolState {
    HGE_WINDOWED = 11,   // false: desktop full screen. Set before System_Initiate, the window opens
                         // in it; after, the window switches at the next present ("Window mode: ...")
    HGE_BOOL18 = 18,     // accepted and kept, no effect
    HGE_HIDEMOUSE = 25,  // hide the system cursor over the window
};
enum hgeHwndState {
    HGE_HWND = 26,  // no native window handle here: always null
};

constexpr int HGEFPS_UNLIMITED = 0;
constexpr int HGEFPS_VSYNC = -1;

// Primitive types for Gfx_StartBatch.
constexpr int HGEPRIM_LINES = 2;
constexpr int HGEPRIM_TRIPLES = 3;
constexpr int HGEPRIM_QUADS = 4;

struct hgeVertex {
    float x, y;    // screen position in logical pixels
    float z;       // 0 (near) .. 1 (far); used only on targets with a depth buffer
    uint32_t col;  // ARGB
    float tx, ty;  // texture coordinates, 0..1 over the texture's surface
};
static_assert(sizeof(hgeVertex) == 24, "the batch buffer layout is part of the interface");

struct hgeTriple {
    hgeVertex v[3];
    HTEXTURE tex;
    int blend;
};

struct hgeQuad {
    hgeVertex v[4];  // top-left, top-right, bottom-right, bottom-left
    HTEXTURE tex;
    int blend;
};

// One particle for Gfx_RenderPoints: a screen-aligned square of size × size pixels centred on
// (x, y), showing the whole texture tinted with col.
struct hgePointVertex {
    float x, y, z;
    float size;
    uint32_t col;  // ARGB
    uint32_t reserved;
};
static_assert(sizeof(hgePointVertex) == 24, "particle vertices are copied as raw blocks");

// Input events.
constexpr int INPUT_KEYDOWN = 1;
constexpr int INPUT_KEYUP = 2;
constexpr int INPUT_MBUTTONDOWN = 3;
constexpr int INPUT_MBUTTONUP = 4;

// hgeInputEvent::flags
constexpr int HGEINP_SHIFT = 1;
constexpr int HGEINP_CTRL = 2;
constexpr int HGEINP_ALT = 4;
constexpr int HGEINP_REPEAT = 8;  // an auto-repeated key press

struct hgeInputEvent {
    int type;    // INPUT_*
    int key;     // Windows virtual-key code (HGEK_*); buttons are HGEK_LBUTTON, _RBUTTON, _MBUTTON
    int flags;   // HGEINP_*
    int chr;     // 0; typed characters go to the character callback
    int wheel;   // 0
    float x, y;  // cursor position in window coordinates at the time of the event
};

// Window events that tests can inject (System_InjectWindowEvent).
constexpr int HGEWIN_CLOSE = 1;
constexpr int HGEWIN_FOCUSLOST = 2;
constexpr int HGEWIN_FOCUSGAINED = 3;

struct hgeGfxStats {
    uint64_t batches;     // draw calls issued since the engine was created
    uint64_t primitives;  // quads, triangles and lines drawn by them
    int queued;           // primitives waiting in the current batch
};

using hgeCallback = bool (*)();
using hgeCharCallback = void (*)(wchar_t unit);       // one UTF-16 code unit
using hgeSizeMoveCallback = void (*)(bool entering);  // true before a window resize, false after

// Windows virtual-key codes.
constexpr int HGEK_LBUTTON = 0x01, HGEK_RBUTTON = 0x02, HGEK_MBUTTON = 0x04;
constexpr int HGEK_BACKSPACE = 0x08, HGEK_TAB = 0x09, HGEK_ENTER = 0x0D;
constexpr int HGEK_SHIFT = 0x10, HGEK_CTRL = 0x11, HGEK_ALT = 0x12, HGEK_PAUSE = 0x13, HGEK_CAPSLOCK = 0x14;
constexpr int HGEK_ESCAPE = 0x1B, HGEK_SPACE = 0x20;
constexpr int HGEK_PGUP = 0x21, HGEK_PGDN = 0x22, HGEK_END = 0x23, HGEK_HOME = 0x24;
constexpr int HGEK_LEFT = 0x25, HGEK_UP = 0x26, HGEK_RIGHT = 0x27, HGEK_DOWN = 0x28;
constexpr int HGEK_INSERT = 0x2D, HGEK_DELETE = 0x2E;
constexpr int HGEK_0 = 0x30, HGEK_1 = 0x31, HGEK_2 = 0x32, HGEK_3 = 0x33, HGEK_4 = 0x34;
constexpr int HGEK_5 = 0x35, HGEK_6 = 0x36, HGEK_7 = 0x37, HGEK_8 = 0x38, HGEK_9 = 0x39;
constexpr int HGEK_A = 0x41, HGEK_B = 0x42, HGEK_C = 0x43, HGEK_D = 0x44, HGEK_E = 0x45, HGEK_F = 0x46;
constexpr int HGEK_G = 0x47, HGEK_H = 0x48, HGEK_I = 0x49, HGEK_J = 0x4A, HGEK_K = 0x4B, HGEK_L = 0x4C;
constexpr int HGEK_M = 0x4D, HGEK_N = 0x4E, HGEK_O = 0x4F, HGEK_P = 0x50, HGEK_Q = 0x51, HGEK_R = 0x52;
constexpr int HGEK_S = 0x53, HGEK_T = 0x54, HGEK_U = 0x55, HGEK_V = 0x56, HGEK_W = 0x57, HGEK_X = 0x58;
constexpr int HGEK_Y = 0x59, HGEK_Z = 0x5A;
constexpr int HGEK_LWIN = 0x5B, HGEK_RWIN = 0x5C, HGEK_APPS = 0x5D;
constexpr int HGEK_NUMPAD0 = 0x60, HGEK_NUMPAD1 = 0x61, HGEK_NUMPAD2 = 0x62, HGEK_NUMPAD3 = 0x63;
constexpr int HGEK_NUMPAD4 = 0x64, HGEK_NUMPAD5 = 0x65, HGEK_NUMPAD6 = 0x66, HGEK_NUMPAD7 = 0x67;
constexpr int HGEK_NUMPAD8 = 0x68, HGEK_NUMPAD9 = 0x69;
constexpr int HGEK_MULTIPLY = 0x6A, HGEK_ADD = 0x6B, HGEK_SUBTRACT = 0x6D, HGEK_DECIMAL = 0x6E;
constexpr int HGEK_DIVIDE = 0x6F;
constexpr int HGEK_F1 = 0x70, HGEK_F2 = 0x71, HGEK_F3 = 0x72, HGEK_F4 = 0x73, HGEK_F5 = 0x74, HGEK_F6 = 0x75;
constexpr int HGEK_F7 = 0x76, HGEK_F8 = 0x77, HGEK_F9 = 0x78, HGEK_F10 = 0x79, HGEK_F11 = 0x7A;
constexpr int HGEK_F12 = 0x7B;
constexpr int HGEK_NUMLOCK = 0x90, HGEK_SCROLLLOCK = 0x91;
constexpr int HGEK_SEMICOLON = 0xBA, HGEK_EQUALS = 0xBB, HGEK_COMMA = 0xBC, HGEK_MINUS = 0xBD;
constexpr int HGEK_PERIOD = 0xBE, HGEK_SLASH = 0xBF, HGEK_GRAVE = 0xC0;
constexpr int HGEK_LBRACKET = 0xDB, HGEK_BACKSLASH = 0xDC, HGEK_RBRACKET = 0xDD, HGEK_APOSTROPHE = 0xDE;

// Packed ARGB colours.
constexpr uint32_t ARGB(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
    return ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}
constexpr uint32_t GETA(uint32_t col) {
    return col >> 24;
}
constexpr uint32_t GETR(uint32_t col) {
    return (col >> 16) & 0xFF;
}
constexpr uint32_t GETG(uint32_t col) {
    return (col >> 8) & 0xFF;
}
constexpr uint32_t GETB(uint32_t col) {
    return col & 0xFF;
}
constexpr uint32_t SETA(uint32_t col, uint32_t a) {
    return (col & 0x00FFFFFF) | ((a & 0xFF) << 24);
}
constexpr uint32_t SETR(uint32_t col, uint32_t r) {
    return (col & 0xFF00FFFF) | ((r & 0xFF) << 16);
}
constexpr uint32_t SETG(uint32_t col, uint32_t g) {
    return (col & 0xFFFF00FF) | ((g & 0xFF) << 8);
}
constexpr uint32_t SETB(uint32_t col, uint32_t b) {
    return (col & 0xFFFFFF00) | (b & 0xFF);
}

class HGE {
public:
    // Drops one reference; the last one shuts the engine down and frees everything it holds.
    void Release();

    // System. Log, timer, random, pack and texture memory work without System_Initiate.
    bool System_Initiate();
    void System_Shutdown();
    bool System_Start();  // runs frames until the frame function returns true or a close is accepted
    bool System_Step();   // one frame of that loop; true when the loop would end
    const char* System_GetErrorMessage();
    void System_Log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool System_Launch(const char* program);  // starts a program (or opens a URL); no shell

    void System_SetStateBool(hgeBoolState state, bool value);
    void System_SetStateFunc(hgeFuncState state, hgeCallback value);
    void System_SetStateInt(hgeIntState state, int value);
    void System_SetStateString(hgeStringState state, const char* value);
    bool System_GetStateBool(hgeBoolState state);
    hgeCallback System_GetStateFunc(hgeFuncState state);
    int System_GetStateInt(hgeIntState state);
    const char* System_GetStateString(hgeStringState state);
    void* System_GetStateHwnd(hgeHwndState state);

    // In place of subclassing the native window: the event pump calls these.
    void System_SetCharFunc(hgeCharCallback func);
    void System_SetSizeMoveFunc(hgeSizeMoveCallback func);
    // Window client area in window pixels, and resizing it (windowed only).
    void System_GetClientSize(int* width, int* height);
    bool System_SetClientSize(int width, int height);
    // The desktop, also before System_Initiate; depth in bits per pixel of memory (24-bit colour is 32).
    void System_GetDesktopSize(int* width, int* height);
    int System_GetDesktopDepth();
    void System_InjectWindowEvent(int event);  // HGEWIN_*, handled by the next frame's event pump

    // Resources: whole files from the attached ZIP packs, else from disk below the working folder.
    bool Resource_AttachPack(const char* filename, const char* password = nullptr);
    void Resource_RemoveAllPacks();
    void* Resource_Load(const char* filename, uint32_t* size = nullptr);  // malloc'd, or null
    void Resource_Free(void* res);

    // Timer and random numbers.
    float Timer_GetTime();
    float Timer_GetDelta();
    int Timer_GetFPS();
    void Random_Seed(int seed = 0);    // 0 seeds from the clock
    int Random_Int(int min, int max);  // both ends included
    float Random_Float(float min, float max);

    // Sound.
    HSTREAM Stream_Load(const char* filename, uint32_t size = 0);  // size > 0: filename is the bytes
    void Stream_Free(HSTREAM stream);
    HCHANNEL Stream_Play(HSTREAM stream, bool loop, int volume = 100);
    void Channel_SetVolume(HCHANNEL channel, int volume);
    void Channel_SetPitch(HCHANNEL channel, float pitch);
    void Channel_Pause(HCHANNEL channel);
    void Channel_Resume(HCHANNEL channel);
    void Channel_Stop(HCHANNEL channel);
    void Channel_StopAll();
    bool Channel_IsPlaying(HCHANNEL channel);

    // Input. Positions are window coordinates: window pixels when windowed, the logical screen in
    // full screen.
    void Input_GetMousePos(float* x, float* y);
    bool Input_IsMouseOver();
    bool Input_GetKeyState(int key);
    int Input_GetKey();  // virtual key of the last key press of this frame, 0 when none
    bool Input_GetEvent(hgeInputEvent* event);
    // Scripted input, handled by the next frame's event pump exactly like real input.
    void Input_InjectKey(int key, bool down, bool repeat = false);
    void Input_InjectMouseMove(float x, float y);
    void Input_InjectMouseButton(int button, bool down);  // HGEK_LBUTTON, _RBUTTON or _MBUTTON
    void Input_InjectText(const char* utf8);

    // Drawing.
    bool Gfx_BeginScene(HTARGET target = 0);
    void Gfx_EndScene();
    void Gfx_Clear(uint32_t color);
    void Gfx_RenderLine(float x1, float y1, float x2, float y2, uint32_t color = 0xFFFFFFFF, float z = 0.5f);
    void Gfx_RenderTriple(const hgeTriple* triple);
    void Gfx_RenderQuad(const hgeQuad* quad);
    hgeVertex* Gfx_StartBatch(int primType, HTEXTURE tex, int blend, int* maxPrim);
    void Gfx_FinishBatch(int primitives);
    void Gfx_RenderPoints(const hgePointVertex* points, int count, HTEXTURE tex, int blend);
    void Gfx_SetClipping(int x = 0, int y = 0, int w = 0, int h = 0);
    // Vertices are moved by -(x, y), scaled, rotated (radians, clockwise on screen) and moved by
    // (x + dx, y + dy). Both scales 0 resets to no transform.
    void Gfx_SetTransform(float x = 0, float y = 0, float dx = 0, float dy = 0, float rot = 0,
                          float hscale = 0, float vscale = 0);
    void Gfx_SetTextureWrap(bool wrap);  // texture addressing for the following draws; clamp by default
    bool Gfx_GetTextureWrap();
    // ARGB pixels, rows top down, of the window's last frame (target 0) or of a render target.
    bool Gfx_ReadPixels(HTARGET target, int x, int y, int w, int h, uint32_t* argb);
    hgeGfxStats Gfx_GetStats();

    // Render targets.
    HTARGET Target_Create(int width, int height, bool zbuffer);
    void Target_Free(HTARGET target);
    HTEXTURE Target_GetTexture(HTARGET target);

    // Textures: a memory copy of ARGB pixels that reaches the GPU on first draw. The surface is
    // never padded, so both sizes are the same.
    HTEXTURE Texture_Create(int width, int height);
    HTEXTURE Texture_Load(const char* filename, uint32_t size = 0, bool mipmap = false);
    void Texture_Free(HTEXTURE tex);
    int Texture_GetWidth(HTEXTURE tex, bool original = false);
    int Texture_GetHeight(HTEXTURE tex, bool original = false);
    // Pixel (left, top) of the surface; rows are Texture_GetWidth pixels apart. width/height 0: all.
    uint32_t* Texture_Lock(HTEXTURE tex, bool readOnly = true, int left = 0, int top = 0, int width = 0,
                           int height = 0);
    void Texture_Unlock(HTEXTURE tex);

private:
    friend HGE* hgeCreate(int version);
    HGE();
    ~HGE();
    HGE(const HGE&) = delete;
    HGE& operator=(const HGE&) = delete;

    ZQ::Platform::CEngineState* m_state;
    int m_refCount = 0;
};

// Returns the engine with one more reference; null for another interface version.
HGE* hgeCreate(int version);
