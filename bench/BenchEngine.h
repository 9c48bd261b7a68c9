#pragma once

#include <cstdio>

#include "platform/hge/Hge.h"
#include "tests/support/WindowedStates.h"

namespace ZQ::Bench {

// Starts the engine in a width × height window with the test engines' states; false when no
// window came up (the benchmarks that draw then skip).
template <class Engine>
bool StartWindowed(const Engine& hge, int width, int height) {
    TestSupport::SetWindowedStates(hge, width, height);
    return hge->System_Initiate();
}

// The sample pack the build puts beside the benchmarks; false, with a line saying so, without it.
inline bool AttachSamplePack(HGE* hge) {
    if (hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat")) return true;
    std::fprintf(stderr, "no sample pack at %s\n", QUILLORY_BINARY_DIR "/resource.dat");
    return false;
}

}  // namespace ZQ::Bench
