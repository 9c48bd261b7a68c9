#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace ZQ::TestSupport {

// Whether a comparison looks at alpha. A render target's own alpha is what the blend made of the
// destination alpha, not what is seen, so pixels read back usually leave it out.
enum class EAlpha { Compare, Ignore };

// Each compared channel of two ARGB colours differs by at most tolerance.
inline ::testing::AssertionResult ColorNear(uint32_t actual, uint32_t expected, int tolerance, EAlpha alpha) {
    const int channels = alpha == EAlpha::Compare ? 4 : 3;
    for (int i = 0; i < channels; ++i) {
        const int a = static_cast<int>((actual >> (8 * i)) & 0xFF),
                  e = static_cast<int>((expected >> (8 * i)) & 0xFF);
        if (std::abs(a - e) > tolerance) {
            char text[96];
            std::snprintf(text, sizeof(text), "colour 0x%08X is not within %d of 0x%08X%s", actual, tolerance,
                          expected, alpha == EAlpha::Ignore ? " (alpha ignored)" : "");
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace ZQ::TestSupport
