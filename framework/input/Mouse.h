#pragma once

#include <cstdint>

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"

namespace ZQ {

// The cursor in logical screen coordinates; the ints are the floats truncated toward zero.
class CMouse : public CRefCount {
public:
    static THolder<CMouse> Instance();

    void SetPosition(float x, float y) {
        m_fx = x;
        m_fy = y;
        m_x = static_cast<int32_t>(x);
        m_y = static_cast<int32_t>(y);
    }
    TPoint<int> GetPoint() const { return {m_x, m_y}; }
    TPoint<float> GetPointF() const { return {m_fx, m_fy}; }

    int32_t m_x = 0;
    int32_t m_y = 0;
    float m_fx = 0.0f;
    float m_fy = 0.0f;
};

THolder<CMouse> GetMouse();

}  // namespace ZQ
