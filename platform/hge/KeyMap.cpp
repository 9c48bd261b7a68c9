/*
 * Translates key codes between SDL and the engine's virtual-key codes in both directions. Letters
 * and digits are converted by offset, which works because each range is contiguous on both sides.
 * Every other key is found by a linear search of `kKeys`, where several SDL keys can share one
 * virtual key. When converting back, the first matching row wins. A key with no mapping gives 0
 * from one function and `SDLK_UNKNOWN` from the other.
 */
#include "platform/hge/KeyMap.h"

#include <SDL.h>

#include "platform/hge/Hge.h"

namespace ZQ::Platform {

namespace {

struct CKeyPair {
    SDL_Keycode sdl;
    int vk;
};

// Letters and digits are mapped arithmetically below; these are the rest. The first entry for
// a virtual key is the one used when injecting it.
constexpr CKeyPair kKeys[] = {
    {SDLK_BACKSPACE, HGEK_BACKSPACE},
    {SDLK_TAB, HGEK_TAB},
    {SDLK_RETURN, HGEK_ENTER},
    {SDLK_KP_ENTER, HGEK_ENTER},
    {SDLK_RETURN2, HGEK_ENTER},
    {SDLK_LSHIFT, HGEK_SHIFT},
    {SDLK_RSHIFT, HGEK_SHIFT},
    {SDLK_LCTRL, HGEK_CTRL},
    {SDLK_RCTRL, HGEK_CTRL},
    {SDLK_LALT, HGEK_ALT},
    {SDLK_RALT, HGEK_ALT},
    {SDLK_PAUSE, HGEK_PAUSE},
    {SDLK_CAPSLOCK, HGEK_CAPSLOCK},
    {SDLK_ESCAPE, HGEK_ESCAPE},
    {SDLK_SPACE, HGEK_SPACE},
    {SDLK_PAGEUP, HGEK_PGUP},
    {SDLK_PAGEDOWN, HGEK_PGDN},
    {SDLK_END, HGEK_END},
    {SDLK_HOME, HGEK_HOME},
    {SDLK_LEFT, HGEK_LEFT},
    {SDLK_UP, HGEK_UP},
    {SDLK_RIGHT, HGEK_RIGHT},
    {SDLK_DOWN, HGEK_DOWN},
    {SDLK_INSERT, HGEK_INSERT},
    {SDLK_DELETE, HGEK_DELETE},
    {SDLK_LGUI, HGEK_LWIN},
    {SDLK_RGUI, HGEK_RWIN},
    {SDLK_APPLICATION, HGEK_APPS},
    {SDLK_KP_0, HGEK_NUMPAD0},
    {SDLK_KP_1, HGEK_NUMPAD1},
    {SDLK_KP_2, HGEK_NUMPAD2},
    {SDLK_KP_3, HGEK_NUMPAD3},
    {SDLK_KP_4, HGEK_NUMPAD4},
    {SDLK_KP_5, HGEK_NUMPAD5},
    {SDLK_KP_6, HGEK_NUMPAD6},
    {SDLK_KP_7, HGEK_NUMPAD7},
    {SDLK_KP_8, HGEK_NUMPAD8},
    {SDLK_KP_9, HGEK_NUMPAD9},
    {SDLK_KP_MULTIPLY, HGEK_MULTIPLY},
    {SDLK_KP_PLUS, HGEK_ADD},
    {SDLK_KP_MINUS, HGEK_SUBTRACT},
    {SDLK_KP_PERIOD, HGEK_DECIMAL},
    {SDLK_KP_DIVIDE, HGEK_DIVIDE},
    {SDLK_F1, HGEK_F1},
    {SDLK_F2, HGEK_F2},
    {SDLK_F3, HGEK_F3},
    {SDLK_F4, HGEK_F4},
    {SDLK_F5, HGEK_F5},
    {SDLK_F6, HGEK_F6},
    {SDLK_F7, HGEK_F7},
    {SDLK_F8, HGEK_F8},
    {SDLK_F9, HGEK_F9},
    {SDLK_F10, HGEK_F10},
    {SDLK_F11, HGEK_F11},
    {SDLK_F12, HGEK_F12},
    {SDLK_NUMLOCKCLEAR, HGEK_NUMLOCK},
    {SDLK_SCROLLLOCK, HGEK_SCROLLLOCK},
    {SDLK_SEMICOLON, HGEK_SEMICOLON},
    {SDLK_EQUALS, HGEK_EQUALS},
    {SDLK_COMMA, HGEK_COMMA},
    {SDLK_MINUS, HGEK_MINUS},
    {SDLK_PERIOD, HGEK_PERIOD},
    {SDLK_SLASH, HGEK_SLASH},
    {SDLK_BACKQUOTE, HGEK_GRAVE},
    {SDLK_LEFTBRACKET, HGEK_LBRACKET},
    {SDLK_BACKSLASH, HGEK_BACKSLASH},
    {SDLK_RIGHTBRACKET, HGEK_RBRACKET},
    {SDLK_QUOTE, HGEK_APOSTROPHE},
};

}  // namespace

int VirtualKeyFromSDL(int32_t sdlKey) {
    // SDL gives letter keys as their lowercase codes. For example, `SDLK_c` is `SDLK_a + 2` and
    // becomes `HGEK_A + 2`. Shift state does not change the result.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return HGEK_A + (sdlKey - SDLK_a);
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) return HGEK_0 + (sdlKey - SDLK_0);
    // The first row with this SDL code wins. Right and left variants, and both keypad and main
    // Enter, each have their own row pointing at the same virtual key.
    for (const CKeyPair& k : kKeys)
        if (k.sdl == sdlKey) return k.vk;
    // An unmapped key gives 0, so callers can treat it as no key.
    return 0;
}

int32_t SDLKeyFromVirtualKey(int vk) {
    // Going back picks the first row for a virtual key. So `HGEK_ENTER` gives `SDLK_RETURN`, and
    // `HGEK_SHIFT`, `HGEK_CTRL` and `HGEK_ALT` give their left-hand keys.
    if (vk >= HGEK_A && vk <= HGEK_Z) return SDLK_a + (vk - HGEK_A);
    if (vk >= HGEK_0 && vk <= HGEK_9) return SDLK_0 + (vk - HGEK_0);
    for (const CKeyPair& k : kKeys)
        if (k.vk == vk) return k.sdl;
    // `SDLK_UNKNOWN` is SDL's zero key code, matching the "0: no code" rule of the header.
    return SDLK_UNKNOWN;
}

}  // namespace ZQ::Platform
