// The anchor of the start-up benchmark: the least a program can do to show the game's window. It
// opens the same 800x600 window with the same OpenGL 3.3 context the engine asks for (with
// --full-screen, full screen on the desktop as the engine opens it), clears and presents one
// frame, says so on stdout as the game's scripted start does, and ends. OpenGL is reached through
// SDL's loader, so it links nothing but SDL.
#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace {

using TClearColor = void (*)(float, float, float, float);
using TClear = void (*)(unsigned);
constexpr unsigned kColorBufferBit = 0x4000;

}  // namespace

int main(int argc, char** argv) {
    const bool fullScreen = argc > 1 && std::strcmp(argv[1], "--full-screen") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "minimal window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window =
        SDL_CreateWindow("Quillory", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 800, 600, flags);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    const auto clearColor = reinterpret_cast<TClearColor>(SDL_GL_GetProcAddress("glClearColor"));
    const auto clear = reinterpret_cast<TClear>(SDL_GL_GetProcAddress("glClear"));
    if (!context || !clearColor || !clear) {
        std::fprintf(stderr, "minimal window: %s\n", SDL_GetError());
        return 1;
    }
    clearColor(0, 0, 0, 1);
    clear(kColorBufferBit);
    SDL_GL_SwapWindow(window);
    std::printf("first frame drawn\n");
    std::fflush(stdout);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
