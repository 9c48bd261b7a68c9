#pragma once

#include "platform/hge/Hge.h"
#include "platform/hge/HgeRect.h"

// A textured quad cut from a texture rectangle, drawn around its hot spot.
class hgeSprite {
public:
    hgeSprite(HTEXTURE tex, float x, float y, float w, float h);
    hgeSprite(const hgeSprite& other);
    hgeSprite& operator=(const hgeSprite& other);
    virtual ~hgeSprite();

    void Render(float x, float y);
    // vscale 0 means the same as hscale.
    void RenderEx(float x, float y, float rot, float hscale = 1.0f, float vscale = 0.0f);
    void RenderStretch(float x1, float y1, float x2, float y2);
    // Corners in the order top-left, top-right, bottom-right, bottom-left.
    void Render4V(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

    void SetTexture(HTEXTURE tex);
    void SetTextureRect(float x, float y, float w, float h, bool adjustSize = true);
    void SetColor(uint32_t col, int i = -1);  // i < 0: all four corners
    void SetZ(float z, int i = -1);
    void SetBlendMode(int blend) { m_quad.blend = blend; }
    void SetHotSpot(float x, float y) {
        m_hotX = x;
        m_hotY = y;
    }
    // Mirrors the picture; with flipHotSpot the hot spot mirrors with it.
    void SetFlip(bool flipX, bool flipY, bool flipHotSpot = false);

    HTEXTURE GetTexture() const { return m_quad.tex; }
    void GetTextureRect(float* x, float* y, float* w, float* h) const;
    uint32_t GetColor(int i = 0) const { return m_quad.v[i & 3].col; }
    float GetZ(int i = 0) const { return m_quad.v[i & 3].z; }
    int GetBlendMode() const { return m_quad.blend; }
    void GetHotSpot(float* x, float* y) const {
        *x = m_hotX;
        *y = m_hotY;
    }
    void GetFlip(bool* flipX, bool* flipY) const {
        *flipX = m_flipX;
        *flipY = m_flipY;
    }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    hgeRect* GetBoundingBox(float x, float y, hgeRect* rect) const;
    hgeRect* GetBoundingBoxEx(float x, float y, float rot, float hscale, float vscale, hgeRect* rect) const;

protected:
    void UpdateTexCoords();
    void EffectiveHotSpot(float* x, float* y) const;
    void Corners(float x, float y, float rot, float hscale, float vscale, float out[8]) const;

    HGE* m_hge;
    hgeQuad m_quad;
    float m_tx, m_ty, m_tw, m_th;  // texture rectangle
    float m_width, m_height;       // drawn size
    float m_texWidth, m_texHeight;
    float m_hotX, m_hotY;
    bool m_flipX, m_flipY, m_flipHotSpot;
};
