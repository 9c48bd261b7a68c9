#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/hge/Hge.h"
#include "platform/image/ImageDecoders.h"

namespace ZQ::Platform {

struct CTextureRecord {
    uint32_t generation = 0;
    bool used = false;
    bool target = false;  // the colour buffer of a render target
    int width = 0;
    int height = 0;
    TPixels pixels;  // ARGB memory copy; a target's stays empty until it is locked
    GLuint glName = 0;
    // Memory copy newer than the GPU copy in this rectangle (x0 >= x1: nothing pending).
    int dirtyX0 = 0, dirtyY0 = 0, dirtyX1 = 0, dirtyY1 = 0;
    bool gpuNewer = false;  // drawn into since the memory copy was last read back
    bool locked = false;
    bool lockReadOnly = true;
    int lockX = 0, lockY = 0, lockW = 0, lockH = 0;

    void MarkDirty(int x0, int y0, int x1, int y1);
    void MarkAllDirty() { MarkDirty(0, 0, width, height); }
    bool Dirty() const { return dirtyX0 < dirtyX1 && dirtyY0 < dirtyY1; }
};

// Textures by handle (slot index and generation, so a freed handle is never found again). GL
// work happens only while a context is current (SetContext).
class CTextureStore {
public:
    HTEXTURE Create(int width, int height, bool target);
    CTextureRecord* Find(HTEXTURE tex);
    void Free(HTEXTURE tex);
    void FreeAll();

    void SetContext(bool current) { m_context = current; }
    bool HasContext() const { return m_context; }
    // Makes the GPU copy current and returns its name (0 when the handle is not a texture).
    GLuint Upload(HTEXTURE tex);
    // Reads a drawn-into texture back into its memory copy.
    void Download(CTextureRecord& rec);
    // Before the context goes: keeps what was drawn into targets, forgets every GL name.
    void ReleaseGL();

private:
    std::vector<CTextureRecord> m_slots;
    std::vector<uint32_t> m_freeSlots;
    bool m_context = false;
};

}  // namespace ZQ::Platform
