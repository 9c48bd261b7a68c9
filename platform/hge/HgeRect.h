/*
 * Keeps a float rectangle that either holds bounds or, while marked clean, holds none, so the
 * first Encapsulate starts it at that point and later ones only stretch it.
 */
#pragma once

// An axis-aligned float rectangle that grows to enclose the points it is given.
class hgeRect {
public:
    float x1, y1, x2, y2;

    hgeRect(float left, float top, float right, float bottom)
        : x1(left), y1(top), x2(right), y2(bottom), m_clean(false) {}
    hgeRect() : x1(0), y1(0), x2(0), y2(0), m_clean(true) {}

    // Only marks the rectangle empty; the old bounds stay until the next Encapsulate replaces
    // them.
    void Clear() { m_clean = true; }
    bool IsClean() const { return m_clean; }
    void Set(float left, float top, float right, float bottom) {
        x1 = left;
        y1 = top;
        x2 = right;
        y2 = bottom;
        m_clean = false;
    }
    void SetRadius(float x, float y, float r) { Set(x - r, y - r, x + r, y + r); }
    void Encapsulate(float x, float y) {
        if (m_clean) {
            Set(x, y, x, y);
            return;
        }
        if (x < x1) x1 = x;
        if (x > x2) x2 = x;
        if (y < y1) y1 = y;
        if (y > y2) y2 = y;
    }
    // Half-open: points on the right or bottom edge are outside, and the clean flag is not
    // consulted.
    bool TestPoint(float x, float y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    bool Intersect(const hgeRect& other) const {
        return x1 < other.x2 && other.x1 < x2 && y1 < other.y2 && other.y1 < y2;
    }

private:
    bool m_clean;
};
