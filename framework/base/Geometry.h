#pragma once

#include <cstdint>

namespace ZQ {

template <class T>
struct TPoint {
    T x{};
    T y{};

    constexpr TPoint() = default;
    constexpr TPoint(T px, T py) : x(px), y(py) {}
    template <class U>
    constexpr explicit TPoint(const TPoint<U>& other)
        : x(static_cast<T>(other.x)), y(static_cast<T>(other.y)) {}

    constexpr TPoint operator+(const TPoint& o) const { return {x + o.x, y + o.y}; }
    constexpr TPoint operator-(const TPoint& o) const { return {x - o.x, y - o.y}; }
    constexpr TPoint operator*(T k) const { return {x * k, y * k}; }
    constexpr TPoint& operator+=(const TPoint& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr TPoint& operator-=(const TPoint& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const TPoint& o) const = default;
};

// Left, top, right, bottom; empty when right - left <= 0 or bottom - top <= 0.
struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool IsEmpty() const { return right - left <= 0 || bottom - top <= 0; }
    bool operator==(const CRect&) const = default;
};

// dst := src when src is not empty (true); otherwise dst := (0, 0, 0, 0) (false).
bool SetRectChecked(CRect& dst, const CRect& src);
// The overlap of a and b through SetRectChecked; (0, 0, 0, 0) and false when either is empty.
bool IntersectRect(const CRect& a, const CRect& b, CRect& out);

}  // namespace ZQ
