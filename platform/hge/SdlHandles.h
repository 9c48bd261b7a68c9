#pragma once

#include <SDL.h>

#include <memory>

namespace ZQ::Platform {

// SDL objects owned by one holder each and destroyed with their own SDL call.
struct CSdlDestroy {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct CGlContextDestroy {
    void operator()(SDL_GLContext context) const { SDL_GL_DeleteContext(context); }
};

using TSdlWindow = std::unique_ptr<SDL_Window, CSdlDestroy>;
using TSdlSurface = std::unique_ptr<SDL_Surface, CSdlDestroy>;
// SDL_GLContext is itself a pointer.
using TGlContext = std::unique_ptr<void, CGlContextDestroy>;

}  // namespace ZQ::Platform
