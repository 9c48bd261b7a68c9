/*
 * Rectangle helpers: IntersectRect builds the overlap of two rectangles and passes it through
 * SetRectChecked, so an empty overlap ends as the zero rectangle.
 */
#include "framework/base/Geometry.h"

#include <algorithm>

namespace ZQ {

bool SetRectChecked(CRect& dst, const CRect& src) {
    if (src.IsEmpty()) {
        dst = CRect{};
        return false;
    }
    dst = src;
    return true;
}

bool IntersectRect(const CRect& a, const CRect& b, CRect& out) {
    if (a.IsEmpty() || b.IsEmpty()) {
        out = CRect{};
        return false;
    }
    // Example: (0,0,10,10) and (5,5,20,20) give (5,5,10,10); (0,0,5,5) and (8,8,9,9) give right <
    // left, so the result is empty.
    CRect candidate{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    return SetRectChecked(out, candidate);
}

}  // namespace ZQ
