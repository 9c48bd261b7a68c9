/*
 * Wraps single engine calls, each through its own CEngineRef: random numbers, quad drawing with a
 * batch flush and optional texture wrap, and texture loading that checks the size and frees a
 * texture without pixels.
 */
#include "rounds/base/EngineCalls.h"

#include "framework/base/EngineRef.h"

using ZQ::HGENS::CEngineRef;

int RandomInt(int min, int max) {
    CEngineRef hge;
    return hge->Random_Int(min, max);
}

void RenderQuadFlushed(const hgeQuad& quad) {
    CEngineRef hge;
    hge->Gfx_RenderQuad(&quad);
    hge->Gfx_RenderLine(0.0f, 0.0f, 0.0f, 0.0f, 0xFFFFFFFF, 0.5f);
}

void RenderWrappedQuad(const hgeQuad& quad) {
    CEngineRef hge;
    hge->Gfx_SetTextureWrap(true);
    // The flush inside RenderQuadFlushed comes before wrap is switched off, so this quad is drawn
    // with wrap on.
    RenderQuadFlushed(quad);
    hge->Gfx_SetTextureWrap(false);
}

bool GetTextureSize(HTEXTURE texture, bool ownSize, int& width, int& height) {
    width = height = 0;
    if (!texture) return false;
    CEngineRef hge;
    const int w = hge->Texture_GetWidth(texture, ownSize);
    const int h = hge->Texture_GetHeight(texture, ownSize);
    // A size of zero or less in either direction counts like a null handle.
    if (w <= 0 || h <= 0) return false;
    width = w;
    height = h;
    return true;
}

HTEXTURE LoadTexture(const char* name, int& width, int& height) {
    width = height = 0;
    if (!name) return 0;
    CEngineRef hge;
    const HTEXTURE texture = hge->Texture_Load(name, 0);
    if (GetTextureSize(texture, true, width, height)) return texture;
    if (texture) hge->Texture_Free(texture);
    hge->System_Log("Texture \"%s\" not loaded; skipped", name);
    return 0;
}
