/*
 * Turns SDL events into the engine's input state and per-frame event list, and lets scripts inject
 * synthetic SDL events that go through the same path. PumpEvents resets the frame's event list,
 * event cursor and last key, then drains the SDL queue through HandleEvent. HandleEvent updates
 * keys, side modifiers, mouse position and hover, calls the close, focus, size and character
 * callbacks, and appends hgeInputEvent records that Input_GetEvent hands out one at a time. In
 * full screen, mouse positions are converted from window pixels to the logical screen by undoing
 * the letterbox. The Input_Inject* and System_InjectWindowEvent methods only push SDL events, so
 * they take effect at the next PumpEvents.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Log.h"
#include "platform/hge/EngineState.h"
#include "platform/hge/Hge.h"
#include "platform/hge/KeyMap.h"

namespace ZQ::Platform {

namespace {

// Side-specific modifier keys, tracked apart so that releasing one Shift keeps the other down.
int SideIndex(SDL_Keycode key) {
    // Indices come in left/right pairs (0–1 Shift, 2–3 Ctrl, 4–5 Alt), so side & ~1 and side | 1
    // in HandleEvent give the two slots of one modifier; -1 means the key has no side slot.
    switch (key) {
        case SDLK_LSHIFT:
            return 0;
        case SDLK_RSHIFT:
            return 1;
        case SDLK_LCTRL:
            return 2;
        case SDLK_RCTRL:
            return 3;
        case SDLK_LALT:
            return 4;
        case SDLK_RALT:
            return 5;
        default:
            return -1;
    }
}

// Returns 0 for any button beyond the three, and HandleEvent ignores such buttons.
int MouseButtonKey(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return HGEK_LBUTTON;
        case SDL_BUTTON_RIGHT:
            return HGEK_RBUTTON;
        case SDL_BUTTON_MIDDLE:
            return HGEK_MBUTTON;
        default:
            return 0;
    }
}

// Decodes one UTF-8 sequence; malformed input yields U+FFFD and skips one byte.
uint32_t NextCodePoint(const unsigned char*& p) {
    const unsigned char c = *p;
    // The lead byte's top bits give the number of continuation bytes: 110xxxxx takes 1, 1110xxxx 2
    // and 11110xxx 3; a stray continuation byte or 11111xxx gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
        ++p;
        return 0xFFFD;
    }
    // Keeps the payload bits of the lead byte. Example: "é" is C3 A9; C3 has extra 1, so C3 & 0x1F
    // = 0x03, then (0x03 << 6) | (A9 & 0x3F) = 0xE9.
    uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int i = 1; i <= extra; ++i) {
        // A terminating zero also fails this test, so a sequence cut short by the end of the
        // string stops here and is never read past.
        if ((p[i] & 0xC0) != 0x80) {
            ++p;
            return 0xFFFD;
        }
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    p += extra + 1;
    // A four-byte form can encode values above the last Unicode code point; those also become
    // U+FFFD.
    return cp > 0x10FFFF ? 0xFFFD : cp;
}

}  // namespace

// Reads the combined Shift, Ctrl and Alt entries of keys, which HandleEvent keeps set while either
// side of the modifier is held.
int CEngineState::Modifiers() const {
    int flags = 0;
    if (keys[HGEK_SHIFT]) flags |= HGEINP_SHIFT;
    if (keys[HGEK_CTRL]) flags |= HGEINP_CTRL;
    if (keys[HGEK_ALT]) flags |= HGEINP_ALT;
    return flags;
}

void CEngineState::WindowToClient(int wx, int wy, float* x, float* y) {
    *x = static_cast<float>(wx);
    *y = static_cast<float>(wy);
    // Windowed, positions stay in window pixels; without a window there is no size to letterbox
    // against.
    if (windowIsWindowed || !window) return;
    // Full screen shows the logical screen letterboxed; report positions on that screen.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window.get(), &ww, &wh);
    if (ww <= 0 || wh <= 0) return;
    // Example: a logical 800×600 screen in a 1920×1080 window gives scale min(2.4, 1.8) = 1.8, ox
    // = (1920 − 1440) / 2 = 240 and oy = 0, so window x 240 maps to 0 and 1680 maps to 800.
    const float scale = std::min(float(ww) / width, float(wh) / height);
    const float ox = (ww - width * scale) * 0.5f, oy = (wh - height * scale) * 0.5f;
    *x = (wx - ox) / scale;
    *y = (wy - oy) / scale;
}

void CEngineState::WindowFromLogical(float x, float y, float* wx, float* wy) {
    *wx = x;
    *wy = y;
    // Without a window or a logical size, the input is returned unchanged, so callers always get a
    // defined result.
    if (!window || width <= 0 || height <= 0) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window.get(), &ww, &wh);
    if (ww <= 0 || wh <= 0) return;
    // Windowed, the logical screen is stretched over the client area on each axis separately; full
    // screen uses one scale plus the centring offsets, the inverse of WindowToClient.
    if (windowIsWindowed) {
        *wx = x * float(ww) / width;
        *wy = y * float(wh) / height;
        return;
    }
    const float scale = std::min(float(ww) / width, float(wh) / height);
    *wx = x * scale + (ww - width * scale) * 0.5f;
    *wy = y * scale + (wh - height * scale) * 0.5f;
}

// Each event records the current modifiers and mouse position, so callers must update
// mouseX/mouseY before pushing, as the mouse-button path does.
void CEngineState::PushInputEvent(int type, int key, int flags) {
    hgeInputEvent e{};
    e.type = type;
    e.key = key;
    e.flags = flags | Modifiers();
    e.x = mouseX;
    e.y = mouseY;
    events.push_back(e);
}

void CEngineState::SendChars(const char* utf8) {
    // Without a character callback the text is dropped, not buffered.
    if (!charFunc) return;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        uint32_t cp = NextCodePoint(p);
        // Code points above the BMP are sent as a UTF-16 surrogate pair. For U+1F600 the
        // subtraction leaves 0xF600, giving 0xD800 + 0x3D = 0xD83D, then 0xDC00 + 0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            charFunc(static_cast<wchar_t>(0xD800 + (cp >> 10)));
            charFunc(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            charFunc(static_cast<wchar_t>(cp));
        }
    }
}

void CEngineState::RequestClose() {
    hgeCallback exitFunc = funcs[HGE_EXITFUNC];
    // The stop is requested when there is no exit function or it returns true; a false return
    // leaves stopRequested unchanged.
    if (!exitFunc || exitFunc()) stopRequested = true;
}

// Injected mouse and window events carry this mark (as the mouse id, or in the unused second
// datum of a window event), so that runs on the fixed-step clock can tell them from the real
// pointer and focus of a display that other windows share.
constexpr Sint32 kInjectedMark = 0x51554C;

namespace {

// True only for real mouse motion and button events and real enter, leave and focus events; every
// other event passes the fixed-step filter, whether injected or not.
bool IsRealPointerOrFocusEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            return e.motion.which != static_cast<Uint32>(kInjectedMark);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.which != static_cast<Uint32>(kInjectedMark);
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_ENTER:
                case SDL_WINDOWEVENT_LEAVE:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return e.window.data2 != kInjectedMark;
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace

void CEngineState::HandleEvent(const SDL_Event& e) {
    // On the fixed-step clock only scripted input counts: the real pointer and focus move with
    // whatever else shows on the display, which would make a run unrepeatable.
    if (fixedStep > 0 && IsRealPointerOrFocusEvent(e)) return;
    switch (e.type) {
        case SDL_QUIT:
            RequestClose();
            break;
        case SDL_WINDOWEVENT:
            // Window events for other windows are ignored; with no window, every window event is
            // taken.
            if (window && e.window.windowID != SDL_GetWindowID(window.get())) break;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    RequestClose();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (funcs[HGE_FOCUSLOSTFUNC]) funcs[HGE_FOCUSLOSTFUNC]();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (funcs[HGE_FOCUSGAINFUNC]) funcs[HGE_FOCUSGAINFUNC]();
                    break;
                case SDL_WINDOWEVENT_ENTER:
                    mouseOver = true;
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    mouseOver = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Only sizes nobody here asked for count as the user sizing the window.
                    if (windowIsWindowed && sizeMoveFunc &&
                        (e.window.data1 != clientW || e.window.data2 != clientH)) {
                        // The callback brackets the update of clientW/clientH: it is called with
                        // true before the new size is stored and with false after.
                        sizeMoveFunc(true);
                        clientW = e.window.data1;
                        clientH = e.window.data2;
                        sizeMoveFunc(false);
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const int vk = VirtualKeyFromSDL(e.key.keysym.sym);
            const int side = SideIndex(e.key.keysym.sym);
            // The side slot is updated even for keys that VirtualKeyFromSDL does not map, before
            // the vk == 0 exit.
            if (side >= 0) sideKeys[side] = down;
            if (vk == 0) break;
            // ORing both slots of the pair keeps the modifier's entry true after one side is
            // released while the other side is still down.
            if (side >= 0)
                keys[vk] = sideKeys[side & ~1] || sideKeys[side | 1];
            else
                keys[vk] = down;
            if (down) {
                // lastKey holds the last press since the pump began; PumpEvents resets it, so
                // Input_GetKey reports 0 in frames without a press.
                lastKey = vk;
                // Auto-repeats count as separate presses flagged HGEINP_REPEAT. The Backspace,
                // Tab, Enter and Escape codes (0x08, 0x09, 0x0D, 0x1B) equal their ASCII control
                // characters, so the key code itself is passed as the character.
                PushInputEvent(INPUT_KEYDOWN, vk, e.key.repeat ? HGEINP_REPEAT : 0);
                // Editing keys produce no text event but are characters to the text fields.
                if (charFunc &&
                    (vk == HGEK_BACKSPACE || vk == HGEK_TAB || vk == HGEK_ENTER || vk == HGEK_ESCAPE))
                    charFunc(static_cast<wchar_t>(vk));
            } else {
                PushInputEvent(INPUT_KEYUP, vk, 0);
            }
            break;
        }
        case SDL_TEXTINPUT:
            SendChars(e.text.text);
            break;
        case SDL_MOUSEMOTION:
            // Motion over the window also sets hover, because injected moves send no enter event.
            WindowToClient(e.motion.x, e.motion.y, &mouseX, &mouseY);
            mouseOver = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int vk = MouseButtonKey(e.button.button);
            if (!vk) break;
            // The position is stored before PushInputEvent so the event records where the click
            // happened.
            WindowToClient(e.button.x, e.button.y, &mouseX, &mouseY);
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            keys[vk] = down;
            PushInputEvent(down ? INPUT_MBUTTONDOWN : INPUT_MBUTTONUP, vk, 0);
            break;
        }
        default:
            break;
    }
}

void CEngineState::PumpEvents() {
    // Clearing here limits Input_GetEvent and Input_GetKey to what arrived since the last pump;
    // events not read during a frame are lost.
    events.clear();
    nextEvent = 0;
    lastKey = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e);
}

}  // namespace ZQ::Platform

using ZQ::Platform::CEngineState;

void HGE::Input_GetMousePos(float* x, float* y) {
    if (x) *x = m_state->mouseX;
    if (y) *y = m_state->mouseY;
}

bool HGE::Input_IsMouseOver() {
    return m_state->mouseOver;
}

bool HGE::Input_GetKeyState(int key) {
    // Keys outside 1–255 read as up instead of indexing outside keys.
    return key > 0 && key < 256 && m_state->keys[key];
}

int HGE::Input_GetKey() {
    return m_state->lastKey;
}

bool HGE::Input_GetEvent(hgeInputEvent* event) {
    CEngineState& s = *m_state;
    // nextEvent only moves forward, so each event of a frame is read once, in arrival order, until
    // PumpEvents resets it.
    if (s.nextEvent >= s.events.size()) return false;
    // A null pointer skips one event without copying it.
    if (event) *event = s.events[s.nextEvent];
    ++s.nextEvent;
    return true;
}

namespace {

// Without a window nothing is pushed, so injections before System_Initiate are logged and dropped.
// SDL_PushEvent returns 1 only when the event was queued; a filtered event (0) and an error
// (negative) both count as failure.
bool PushEvent(CEngineState& s, SDL_Event& e, const char* what) {
    if (!s.window) {
        ZQ::Platform::Log("%s: call System_Initiate first", what);
        return false;
    }
    return SDL_PushEvent(&e) == 1;
}

}  // namespace

void HGE::Input_InjectKey(int key, bool down, bool repeat) {
    // Virtual keys with no SDL keycode are logged and dropped; the scancode is derived from the
    // keycode.
    const SDL_Keycode sym = ZQ::Platform::SDLKeyFromVirtualKey(key);
    if (sym == SDLK_UNKNOWN) {
        System_Log("Input_InjectKey: no key for virtual-key code %d", key);
        return;
    }
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.timestamp = SDL_GetTicks();
    e.key.windowID = m_state->window ? SDL_GetWindowID(m_state->window.get()) : 0;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    PushEvent(*m_state, e, "Input_InjectKey");
}

void HGE::Input_InjectMouseMove(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.timestamp = SDL_GetTicks();
    e.motion.windowID = m_state->window ? SDL_GetWindowID(m_state->window.get()) : 0;
    // SDL positions are integers, so the event gets rounded values, while injectX/injectY keep the
    // unrounded ones for later clicks.
    e.motion.x = static_cast<Sint32>(std::lround(x));
    e.motion.y = static_cast<Sint32>(std::lround(y));
    e.motion.which = static_cast<Uint32>(ZQ::Platform::kInjectedMark);
    // Nothing here clears injectedMouse, so after any injected move every later injected click
    // uses the last injected position.
    m_state->injectedMouse = true;
    m_state->injectX = x;
    m_state->injectY = y;
    PushEvent(*m_state, e, "Input_InjectMouseMove");
}

void HGE::Input_InjectMouseButton(int button, bool down) {
    uint8_t sdlButton = 0;
    switch (button) {
        case HGEK_LBUTTON:
            sdlButton = SDL_BUTTON_LEFT;
            break;
        case HGEK_RBUTTON:
            sdlButton = SDL_BUTTON_RIGHT;
            break;
        case HGEK_MBUTTON:
            sdlButton = SDL_BUTTON_MIDDLE;
            break;
        default:
            System_Log("Input_InjectMouseButton: %d is not a mouse button", button);
            return;
    }
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.timestamp = SDL_GetTicks();
    e.button.windowID = m_state->window ? SDL_GetWindowID(m_state->window.get()) : 0;
    e.button.button = sdlButton;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.which = static_cast<Uint32>(ZQ::Platform::kInjectedMark);
    // A click lands where the last scripted move put the cursor (that move may not be handled
    // yet), else where the cursor is; full screen turns logical coordinates back into the window's.
    float wx = m_state->injectedMouse ? m_state->injectX : m_state->mouseX;
    float wy = m_state->injectedMouse ? m_state->injectY : m_state->mouseY;
    // This is the same letterbox mapping as the full-screen branch of WindowFromLogical; windowed,
    // mouseX/mouseY are already window pixels.
    if (!m_state->injectedMouse && !m_state->windowIsWindowed && m_state->window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(m_state->window.get(), &ww, &wh);
        const float scale = std::min(float(ww) / m_state->width, float(wh) / m_state->height);
        wx = wx * scale + (ww - m_state->width * scale) * 0.5f;
        wy = wy * scale + (wh - m_state->height * scale) * 0.5f;
    }
    e.button.x = static_cast<Sint32>(std::lround(wx));
    e.button.y = static_cast<Sint32>(std::lround(wy));
    PushEvent(*m_state, e, "Input_InjectMouseButton");
}

void HGE::Input_InjectText(const char* utf8) {
    if (!utf8) return;
    const size_t length = std::strlen(utf8);
    size_t start = 0;
    while (start < length) {
        // Chunks fit the event's buffer and never split a UTF-8 sequence.
        size_t end = std::min(length, start + sizeof(SDL_TextInputEvent::text) - 1);
        // Example: with room for 31 bytes, if the byte at end is a continuation byte, end steps
        // back to its lead byte, so that sequence starts the next chunk. The zeroed event supplies
        // the terminating zero after the copied bytes.
        while (end < length && end > start && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.timestamp = SDL_GetTicks();
        e.text.windowID = m_state->window ? SDL_GetWindowID(m_state->window.get()) : 0;
        std::memcpy(e.text.text, utf8 + start, end - start);
        // A failed push stops the loop, so no text after a rejected chunk is sent.
        if (!PushEvent(*m_state, e, "Input_InjectText")) return;
        start = end;
    }
}

void HGE::System_InjectWindowEvent(int event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.timestamp = SDL_GetTicks();
    e.window.windowID = m_state->window ? SDL_GetWindowID(m_state->window.get()) : 0;
    switch (event) {
        case HGEWIN_CLOSE:
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            break;
        case HGEWIN_FOCUSLOST:
            e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        case HGEWIN_FOCUSGAINED:
            e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        default:
            System_Log("System_InjectWindowEvent: unknown event %d", event);
            return;
    }
    // The mark lets the fixed-step filter keep focus events; close events pass that filter without
    // it.
    e.window.data2 = ZQ::Platform::kInjectedMark;
    PushEvent(*m_state, e, "System_InjectWindowEvent");
}
