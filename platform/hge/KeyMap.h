#pragma once

#include <cstdint>

namespace ZQ::Platform {

// SDL key codes (SDL_Keycode) to Windows virtual-key codes and back. Both sides of Shift, Ctrl
// and Alt give the generic code; keypad Enter gives Return, as Windows reports them. 0: no code.
int VirtualKeyFromSDL(int32_t sdlKey);
int32_t SDLKeyFromVirtualKey(int virtualKey);

}  // namespace ZQ::Platform
