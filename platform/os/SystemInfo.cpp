#include "platform/os/SystemInfo.h"

#include <SDL.h>

namespace ZQ::Platform {

int DepthOfPixelFormat(uint32_t format) {
    // Windows reports the stored size of a pixel: 24-bit colour in 4 bytes is 32, 15-bit is 16.
    int bytes = SDL_BYTESPERPIXEL(format);
    return bytes > 0 && !SDL_ISPIXELFORMAT_FOURCC(format) ? bytes * 8 : int(SDL_BITSPERPIXEL(format));
}

bool GetDesktopMode(CDesktopMode& mode) {
    // Asked before the engine starts, so the video subsystem may have to be started (and its
    // reference dropped again) just for this.
    bool started = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        started = true;
    }
    SDL_DisplayMode desktop{};
    bool ok = SDL_GetDesktopDisplayMode(0, &desktop) == 0;
    if (ok) {
        mode.width = desktop.w;
        mode.height = desktop.h;
        mode.depth = DepthOfPixelFormat(desktop.format);
    }
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

}  // namespace ZQ::Platform
