/*
 * Graphics and texture calls of the HGE interface, mostly passed on to the engine state's renderer
 * and texture store. Calls that touch GL objects make the engine's context current first. A window
 * scene ends by presenting it, and texture locks map CPU-side pixel copies that are re-uploaded on
 * unlock.
 */
#include <algorithm>

#include "platform/hge/EngineState.h"
#include "platform/hge/Hge.h"

using ZQ::Platform::CEngineState;

bool HGE::Gfx_BeginScene(HTARGET target) {
    CEngineState& s = *m_state;
    if (!s.initiated) {
        System_Log("Gfx_BeginScene: call System_Initiate first");
        return false;
    }
    s.MakeCurrent();
    bool fitsWindow = false, drawn = true;
    // Target 0 is the window. Only the window's scene can be hidden by an input script or drawn
    // straight to the window.
    if (target == 0) {
        drawn = !s.script || s.script->DrawsWindow();
        int x, y, w, h, drawableW, drawableH;
        s.ViewportRect(&x, &y, &w, &h, &drawableW, &drawableH);
        // A script that takes pictures of the window after its frames keeps them off-screen
        // from the start; any other run draws as a player's does.
        fitsWindow = !(s.script && s.script->TakesScreenshots()) && x == 0 && y == 0 &&
                     drawableW == s.width && drawableH == s.height && w == drawableW && h == drawableH;
    }
    // Only a window scene can fit the window. A scene that fits needs the drawable to match the
    // virtual screen exactly, with the viewport covering all of it.
    if (!s.renderer.BeginScene(target, fitsWindow, drawn)) {
        System_Log("Gfx_BeginScene: can't draw into target %u", target);
        return false;
    }
    return true;
}

void HGE::Gfx_EndScene() {
    CEngineState& s = *m_state;
    if (!s.initiated) return;
    // The renderer decides whether the scene that just ended is one to present.
    if (s.renderer.EndScene()) s.Present();
}

void HGE::Gfx_Clear(uint32_t color) {
    m_state->renderer.Clear(color);
}

void HGE::Gfx_RenderLine(float x1, float y1, float x2, float y2, uint32_t color, float z) {
    m_state->renderer.RenderLine(x1, y1, x2, y2, color, z);
}

void HGE::Gfx_RenderTriple(const hgeTriple* triple) {
    // Null primitives are ignored rather than passed on.
    if (triple) m_state->renderer.RenderTriple(*triple);
}

void HGE::Gfx_RenderQuad(const hgeQuad* quad) {
    if (quad) m_state->renderer.RenderQuad(*quad);
}

hgeVertex* HGE::Gfx_StartBatch(int primType, HTEXTURE tex, int blend, int* maxPrim) {
    return m_state->renderer.StartBatch(primType, tex, blend, maxPrim);
}

void HGE::Gfx_FinishBatch(int primitives) {
    m_state->renderer.FinishBatch(primitives);
}

void HGE::Gfx_RenderPoints(const hgePointVertex* points, int count, HTEXTURE tex, int blend) {
    m_state->renderer.RenderPoints(points, count, tex, blend);
}

void HGE::Gfx_SetClipping(int x, int y, int w, int h) {
    m_state->renderer.SetClipping(x, y, w, h);
}

void HGE::Gfx_SetTransform(float x, float y, float dx, float dy, float rot, float hscale, float vscale) {
    m_state->renderer.SetTransform(x, y, dx, dy, rot, hscale, vscale);
}

void HGE::Gfx_SetTextureWrap(bool wrap) {
    m_state->renderer.SetWrap(wrap);
}

bool HGE::Gfx_GetTextureWrap() {
    return m_state->renderer.Wrap();
}

bool HGE::Gfx_ReadPixels(HTARGET target, int x, int y, int w, int h, uint32_t* argb) {
    CEngineState& s = *m_state;
    if (!s.initiated) return false;
    // Reading back pixels uses GL, so this needs the engine started and its context current.
    s.MakeCurrent();
    return s.renderer.ReadPixels(target, x, y, w, h, argb);
}

hgeGfxStats HGE::Gfx_GetStats() {
    return m_state->renderer.Stats();
}

HTARGET HGE::Target_Create(int width, int height, bool zbuffer) {
    HTARGET target = m_state->renderer.CreateTarget(width, height, zbuffer);
    if (!target) System_Log("Target_Create: can't make a %dx%d target", width, height);
    return target;
}

void HGE::Target_Free(HTARGET target) {
    // Deleting the target's GL objects needs the engine's context current.
    m_state->MakeCurrent();
    m_state->renderer.FreeTarget(target);
}

HTEXTURE HGE::Target_GetTexture(HTARGET target) {
    return m_state->renderer.TargetTexture(target);
}

HTEXTURE HGE::Texture_Create(int width, int height) {
    HTEXTURE tex = m_state->textures.Create(width, height, false);
    if (!tex) System_Log("Texture_Create: can't make a %dx%d texture", width, height);
    return tex;
}

void HGE::Texture_Free(HTEXTURE tex) {
    CEngineState& s = *m_state;
    ZQ::Platform::CTextureRecord* rec = s.textures.Find(tex);
    if (!rec) return;
    // A render target's texture is freed only with its target, through Target_Free.
    if (rec->target) {
        System_Log("Texture_Free: texture %u belongs to a render target; free the target", tex);
        return;
    }
    // Queued primitives that sample this texture are drawn first, so no batch refers to a deleted
    // texture.
    s.renderer.FlushIfUsing(tex);
    s.MakeCurrent();
    s.textures.Free(tex);
}

int HGE::Texture_GetWidth(HTEXTURE tex, bool) {
    const ZQ::Platform::CTextureRecord* rec = m_state->textures.Find(tex);
    return rec ? rec->width : 0;
}

int HGE::Texture_GetHeight(HTEXTURE tex, bool) {
    const ZQ::Platform::CTextureRecord* rec = m_state->textures.Find(tex);
    return rec ? rec->height : 0;
}

uint32_t* HGE::Texture_Lock(HTEXTURE tex, bool readOnly, int left, int top, int width, int height) {
    CEngineState& s = *m_state;
    ZQ::Platform::CTextureRecord* rec = s.textures.Find(tex);
    if (!rec) return nullptr;
    if (rec->locked) {
        System_Log("Texture_Lock: texture %u is already locked", tex);
        return nullptr;
    }
    // A zero width and height mean the whole texture.
    if (width == 0 && height == 0) {
        left = top = 0;
        width = rec->width;
        height = rec->height;
    }
    if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > rec->width ||
        top + height > rec->height) {
        System_Log("Texture_Lock: rectangle %d,%d %dx%d is outside texture %u", left, top, width, height,
                   tex);
        return nullptr;
    }
    // Pending drawing that uses the texture is flushed before its pixels are handed out for
    // change.
    s.renderer.FlushIfUsing(tex);
    // A render target's picture lives on the GPU, so it is copied back when the GPU copy is newer
    // or no CPU copy exists yet.
    if (rec->target && (rec->gpuNewer || rec->pixels.empty())) {
        s.MakeCurrent();
        s.textures.Download(*rec);
    }
    rec->locked = true;
    rec->lockReadOnly = readOnly;
    rec->lockX = left;
    rec->lockY = top;
    rec->lockW = width;
    rec->lockH = height;
    // Rows are rec->width pixels apart, so for a 64-wide texture locked at 10,2 the pointer starts
    // at pixel 2 * 64 + 10 = 138.
    return rec->pixels.data() + static_cast<size_t>(top) * rec->width + left;
}

void HGE::Texture_Unlock(HTEXTURE tex) {
    ZQ::Platform::CTextureRecord* rec = m_state->textures.Find(tex);
    if (!rec || !rec->locked) return;
    rec->locked = false;
    // Only a writable lock marks its rectangle dirty, so read-only locks cause no re-upload.
    if (!rec->lockReadOnly)
        rec->MarkDirty(rec->lockX, rec->lockY, rec->lockX + rec->lockW, rec->lockY + rec->lockH);
}
