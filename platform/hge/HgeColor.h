/*
 * Holds a colour as four floats and does component-wise arithmetic on them, converting to and from
 * a packed 32-bit ARGB word with one byte per channel. Arithmetic never clamps, so sums and
 * products can leave 0..1 until Clamp or GetHWColor brings them back.
 */
#pragma once

#include <cstdint>

// Colour arithmetic on four float components in 0..1 (values may leave that range between
// operations; Clamp brings them back).
class hgeColorRGB {
public:
    float r, g, b, a;

    hgeColorRGB(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    // Unpacks as SetHWColor does, so 0xFF000000 is opaque black; explicit, so a bare integer never
    // turns into a colour by itself.
    explicit hgeColorRGB(uint32_t argb) { SetHWColor(argb); }
    hgeColorRGB() : r(0), g(0), b(0), a(0) {}

    hgeColorRGB operator-(const hgeColorRGB& c) const {
        return hgeColorRGB(r - c.r, g - c.g, b - c.b, a - c.a);
    }
    hgeColorRGB operator+(const hgeColorRGB& c) const {
        return hgeColorRGB(r + c.r, g + c.g, b + c.b, a + c.a);
    }
    // Multiplies channel by channel, as when tinting: (1, 0.5, 1, 1) times (0.5, 0.5, 0.5, 1)
    // gives (0.5, 0.25, 0.5, 1).
    hgeColorRGB operator*(const hgeColorRGB& c) const {
        return hgeColorRGB(r * c.r, g * c.g, b * c.b, a * c.a);
    }
    hgeColorRGB& operator-=(const hgeColorRGB& c) { return *this = *this - c; }
    hgeColorRGB& operator+=(const hgeColorRGB& c) { return *this = *this + c; }
    // Exact float comparison, so colours that differ only by rounding compare unequal.
    bool operator==(const hgeColorRGB& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const hgeColorRGB& c) const { return !(*this == c); }

    hgeColorRGB operator/(float s) const { return hgeColorRGB(r / s, g / s, b / s, a / s); }
    hgeColorRGB operator*(float s) const { return hgeColorRGB(r * s, g * s, b * s, a * s); }
    hgeColorRGB& operator*=(float s) { return *this = *this * s; }

    void Clamp() {
        r = Clamp01(r);
        g = Clamp01(g);
        b = Clamp01(b);
        a = Clamp01(a);
    }
    void SetHWColor(uint32_t argb) {
        // Each byte maps to byte/255: 0x80FF0000 gives a about 0.502, r 1, g and b 0.
        a = static_cast<float>(argb >> 24) / 255.0f;
        r = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
        g = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
        b = static_cast<float>(argb & 0xFF) / 255.0f;
    }
    // Each component × 255, truncated; out-of-range components are clamped first.
    uint32_t GetHWColor() const { return (Byte(a) << 24) | (Byte(r) << 16) | (Byte(g) << 8) | Byte(b); }

private:
    static float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
    // NaN compares false both ways and ends up as 0.
    static uint32_t Byte(float v) { return v > 0.0f ? static_cast<uint32_t>(Clamp01(v) * 255.0f) : 0u; }
};

inline hgeColorRGB operator*(float s, const hgeColorRGB& c) {
    return c * s;
}

using hgeColor = hgeColorRGB;
