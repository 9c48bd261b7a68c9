#pragma once

#include <cstdint>

namespace ZQ::Platform {

struct CDesktopMode {
    int width = 0;
    int height = 0;
    int depth = 0;  // bits per pixel as Windows counts them: 32 for 24-bit colour padded to 4 bytes
};

// The desktop of the first display; false when there is no display.
bool GetDesktopMode(CDesktopMode& mode);

// Bits per pixel of an SDL pixel format, counted as above.
int DepthOfPixelFormat(uint32_t sdlFormat);

// The DirectX version check of the Windows build; the OpenGL engine needs nothing of the kind.
inline bool HasRequiredDirectX() {
    return true;
}

// Windows raises the process priority; here that needs privileges a game should not ask for, so
// the process keeps its priority.
inline void RaiseProcessPriority() {}

}  // namespace ZQ::Platform
