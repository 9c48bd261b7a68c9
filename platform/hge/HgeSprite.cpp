/*
 * Draws a textured quad: the constructor and texture setters turn the pixel texture rectangle into
 * texture coordinates on the four vertices, while each render call computes corner positions
 * around the hot spot and hands the whole quad to the engine. Corners, EffectiveHotSpot and
 * UpdateTexCoords are shared by drawing and bounding-box code, so flips and the hot spot act the
 * same in both. Each sprite takes its own engine interface from hgeCreate and releases it on
 * destruction; copying transfers every other field but keeps that reference.
 */
#include "platform/hge/HgeSprite.h"

#include <cmath>
#include <utility>

namespace {

// Falls back to 1 when there is no texture, no engine or a non-positive size, so texture
// coordinates are divided by 1 rather than 0 and stay in pixels.
float SurfaceSize(HGE* hge, HTEXTURE tex, bool width) {
    if (!tex || !hge) return 1.0f;
    int size = width ? hge->Texture_GetWidth(tex) : hge->Texture_GetHeight(tex);
    return size > 0 ? static_cast<float>(size) : 1.0f;
}

}  // namespace

hgeSprite::hgeSprite(HTEXTURE tex, float x, float y, float w, float h)
    : m_hge(hgeCreate(HGE_VERSION)),
      m_quad{},
      m_tx(x),
      m_ty(y),
      m_tw(w),
      m_th(h),
      m_width(w),
      m_height(h),
      m_hotX(0),
      m_hotY(0),
      m_flipX(false),
      m_flipY(false),
      m_flipHotSpot(false) {
    m_quad.tex = tex;
    m_quad.blend = BLEND_DEFAULT;
    m_texWidth = SurfaceSize(m_hge, tex, true);
    m_texHeight = SurfaceSize(m_hge, tex, false);
    // Depth 0.5 and opaque white on every corner, so the texture is drawn untinted.
    for (hgeVertex& v : m_quad.v) {
        v.z = 0.5f;
        v.col = 0xFFFFFFFF;
    }
    UpdateTexCoords();
}

// Keeps the interface acquired here, since operator= copies every field except m_hge and the
// destructor must release exactly the reference this object took.
hgeSprite::hgeSprite(const hgeSprite& other) : m_hge(hgeCreate(HGE_VERSION)) {
    HGE* hge = m_hge;
    *this = other;
    m_hge = hge;
}

hgeSprite& hgeSprite::operator=(const hgeSprite& other) {
    if (this == &other) return *this;
    m_quad = other.m_quad;
    m_tx = other.m_tx;
    m_ty = other.m_ty;
    m_tw = other.m_tw;
    m_th = other.m_th;
    m_width = other.m_width;
    m_height = other.m_height;
    m_texWidth = other.m_texWidth;
    m_texHeight = other.m_texHeight;
    m_hotX = other.m_hotX;
    m_hotY = other.m_hotY;
    m_flipX = other.m_flipX;
    m_flipY = other.m_flipY;
    m_flipHotSpot = other.m_flipHotSpot;
    return *this;
}

hgeSprite::~hgeSprite() {
    if (m_hge) m_hge->Release();
}

void hgeSprite::UpdateTexCoords() {
    // Example: on a 256-pixel-wide texture a rectangle at x 64, 32 wide, gives u from 0.25 to
    // 0.375; flipping swaps the ends, so the picture mirrors without moving any vertex.
    float u1 = m_tx / m_texWidth, v1 = m_ty / m_texHeight;
    float u2 = (m_tx + m_tw) / m_texWidth, v2 = (m_ty + m_th) / m_texHeight;
    if (m_flipX) std::swap(u1, u2);
    if (m_flipY) std::swap(v1, v2);
    m_quad.v[0].tx = u1;
    m_quad.v[0].ty = v1;
    m_quad.v[1].tx = u2;
    m_quad.v[1].ty = v1;
    m_quad.v[2].tx = u2;
    m_quad.v[2].ty = v2;
    m_quad.v[3].tx = u1;
    m_quad.v[3].ty = v2;
}

// With flipHotSpot and flipX, a 32-wide sprite with hot spot x 4 uses 28, keeping the same point
// of the mirrored picture anchored.
void hgeSprite::EffectiveHotSpot(float* x, float* y) const {
    *x = (m_flipHotSpot && m_flipX) ? m_width - m_hotX : m_hotX;
    *y = (m_flipHotSpot && m_flipY) ? m_height - m_hotY : m_hotY;
}

void hgeSprite::Corners(float x, float y, float rot, float hscale, float vscale, float out[8]) const {
    if (vscale == 0.0f) vscale = hscale;
    float hx, hy;
    EffectiveHotSpot(&hx, &hy);
    // Edges relative to the hot spot: a 32x32 sprite with hot spot 16,16 at scale 2 spans -32..32
    // on both axes.
    const float left = -hx * hscale, top = -hy * vscale;
    const float right = (m_width - hx) * hscale, bottom = (m_height - hy) * vscale;
    const float px[4] = {left, right, right, left};
    const float py[4] = {top, top, bottom, bottom};
    if (rot != 0.0f) {
        // Rotates each corner about the hot spot by rot radians, then moves it to x, y; the zero
        // case skips the trigonometry.
        const float c = std::cos(rot), s = std::sin(rot);
        for (int i = 0; i < 4; ++i) {
            out[i * 2] = px[i] * c - py[i] * s + x;
            out[i * 2 + 1] = px[i] * s + py[i] * c + y;
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            out[i * 2] = px[i] + x;
            out[i * 2 + 1] = py[i] + y;
        }
    }
}

void hgeSprite::Render(float x, float y) {
    RenderEx(x, y, 0.0f, 1.0f, 1.0f);
}

void hgeSprite::RenderEx(float x, float y, float rot, float hscale, float vscale) {
    float c[8];
    Corners(x, y, rot, hscale, vscale, c);
    Render4V(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
}

void hgeSprite::RenderStretch(float x1, float y1, float x2, float y2) {
    Render4V(x1, y1, x2, y1, x2, y2, x1, y2);
}

void hgeSprite::Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
    m_quad.v[0].x = x0;
    m_quad.v[0].y = y0;
    m_quad.v[1].x = x1;
    m_quad.v[1].y = y1;
    m_quad.v[2].x = x2;
    m_quad.v[2].y = y2;
    m_quad.v[3].x = x3;
    m_quad.v[3].y = y3;
    if (m_hge) m_hge->Gfx_RenderQuad(&m_quad);
}

void hgeSprite::SetTexture(HTEXTURE tex) {
    m_quad.tex = tex;
    m_texWidth = SurfaceSize(m_hge, tex, true);
    m_texHeight = SurfaceSize(m_hge, tex, false);
    UpdateTexCoords();
}

void hgeSprite::SetTextureRect(float x, float y, float w, float h, bool adjustSize) {
    m_tx = x;
    m_ty = y;
    m_tw = w;
    m_th = h;
    if (adjustSize) {
        m_width = w;
        m_height = h;
    }
    UpdateTexCoords();
}

void hgeSprite::GetTextureRect(float* x, float* y, float* w, float* h) const {
    *x = m_tx;
    *y = m_ty;
    *w = m_tw;
    *h = m_th;
}

// Indices of 4 and above are ignored.
void hgeSprite::SetColor(uint32_t col, int i) {
    if (i < 0) {
        for (hgeVertex& v : m_quad.v)
            v.col = col;
    } else if (i < 4) {
        m_quad.v[i].col = col;
    }
}

void hgeSprite::SetZ(float z, int i) {
    if (i < 0) {
        for (hgeVertex& v : m_quad.v)
            v.z = z;
    } else if (i < 4) {
        m_quad.v[i].z = z;
    }
}

void hgeSprite::SetFlip(bool flipX, bool flipY, bool flipHotSpot) {
    m_flipX = flipX;
    m_flipY = flipY;
    m_flipHotSpot = flipHotSpot;
    UpdateTexCoords();
}

hgeRect* hgeSprite::GetBoundingBox(float x, float y, hgeRect* rect) const {
    float hx, hy;
    EffectiveHotSpot(&hx, &hy);
    rect->Set(x - hx, y - hy, x - hx + m_width, y - hy + m_height);
    return rect;
}

hgeRect* hgeSprite::GetBoundingBoxEx(float x, float y, float rot, float hscale, float vscale,
                                     hgeRect* rect) const {
    float c[8];
    Corners(x, y, rot, hscale, vscale, c);
    rect->Clear();
    for (int i = 0; i < 4; ++i)
        rect->Encapsulate(c[i * 2], c[i * 2 + 1]);
    return rect;
}
