/*
 * Feeds each input to the video harness and traps on any broken invariant.
 */
#include "fuzz/ReaderHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!FuzzVideo(data, size)) __builtin_trap();
    return 0;
}
