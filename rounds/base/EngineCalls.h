#pragma once

#include "platform/hge/Hge.h"

// The few engine calls that rounds and screens make directly, each through a CEngineRef. The
// window mode is the engine's HGE_WINDOWED state, which switches at once.

// The engine's generator, both ends included.
int RandomInt(int min, int max);

// Draws the quad, then the zero-length line that flushes the engine's batch, so that the quad is
// drawn under the texture addressing in force now rather than whatever a later draw sets.
void RenderQuadFlushed(const hgeQuad& quad);
// The quad with its texture repeating over texture coordinates beyond 1; addressing is back to
// clamp afterwards.
void RenderWrappedQuad(const hgeQuad& quad);

// The texture's own picture size (ownSize) or its surface size. False, with 0 × 0, for handle 0
// or a texture without pixels: callers skip it rather than divide by its size.
bool GetTextureSize(HTEXTURE texture, bool ownSize, int& width, int& height);
// Texture_Load(name, 0) with its picture size; 0 (and 0 × 0) when it does not load or has no
// pixels, in which case nothing stays loaded.
HTEXTURE LoadTexture(const char* name, int& width, int& height);
