#pragma once

#include <cmath>
#include <cstdint>

namespace ZQ {

// Truncation toward zero into an int, saturating outside the int range; NaN gives 0. Layout and
// clipping values come from animated data, where a plain cast could be undefined.
inline int32_t TruncToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return INT32_MAX;
    if (v <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(v);
}

}  // namespace ZQ
