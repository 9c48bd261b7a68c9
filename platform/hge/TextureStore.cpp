/*
 * Keeps textures in slots reached through handles that pack a 12-bit generation above a 20-bit
 * slot number plus one, so handle 0 is never valid and old handles to a reused slot stop matching.
 * Each record holds an ARGB memory copy and, while a GL context is current, a GL texture.
 * MarkDirty grows the rectangle of memory changes, and Upload sends that rectangle to the GPU.
 * gpuNewer marks targets that have been drawn into, and Download reads those back. ReleaseGL runs
 * before the context goes: it reads drawn targets back, drops every GL name, and leaves the memory
 * copies for the next Upload to rebuild from.
 */
#include "platform/hge/TextureStore.h"

#include <algorithm>

#include "platform/image/ImageDecoders.h"

namespace ZQ::Platform {

namespace {

constexpr uint32_t kIndexBits = 20;
constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;

uint32_t MakeHandle(uint32_t index, uint32_t generation) {
    // Example: index 0 with generation 1 gives (1 << 20) | 1 = 0x100001; the +1 keeps slot 0 from
    // producing handle 0.
    return ((generation & 0xFFF) << kIndexBits) | ((index + 1) & kIndexMask);
}

}  // namespace

void CTextureRecord::MarkDirty(int x0, int y0, int x1, int y1) {
    // With nothing pending the old corners are stale (say 0,0,0,0), so merging with them would
    // stretch the rectangle to the origin; they are replaced instead.
    if (!Dirty()) {
        dirtyX0 = x0;
        dirtyY0 = y0;
        dirtyX1 = x1;
        dirtyY1 = y1;
        return;
    }
    dirtyX0 = std::min(dirtyX0, x0);
    dirtyY0 = std::min(dirtyY0, y0);
    dirtyX1 = std::max(dirtyX1, x1);
    dirtyY1 = std::max(dirtyY1, y1);
}

HTEXTURE CTextureStore::Create(int width, int height, bool target) {
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide) return 0;
    uint32_t index;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        // Caps the slot count so that index + 1 always fits in the 20 index bits.
        if (m_slots.size() >= kIndexMask - 1) return 0;
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    CTextureRecord& rec = m_slots[index];
    // Generations wrap within 12 bits and skip 0 (0xFFF + 1 wraps to 0, then becomes 1), so a live
    // record's generation is never 0.
    const uint32_t generation = (rec.generation + 1) & 0xFFF;
    rec = CTextureRecord{};
    rec.generation = generation ? generation : 1;
    rec.used = true;
    rec.target = target;
    rec.width = width;
    rec.height = height;
    // A target has no memory copy until it is locked; any other texture starts as zeroed pixels
    // marked wholly dirty.
    if (!target) {
        rec.pixels.assign(static_cast<size_t>(width) * height, 0);
        rec.MarkAllDirty();
    }
    return MakeHandle(index, rec.generation);
}

CTextureRecord* CTextureStore::Find(HTEXTURE tex) {
    const uint32_t slot = tex & kIndexMask;
    if (slot == 0 || slot > m_slots.size()) return nullptr;
    CTextureRecord& rec = m_slots[slot - 1];
    // A handle kept past Free and a later Create of the same slot carries the older generation, so
    // it is refused here.
    if (!rec.used || rec.generation != (tex >> kIndexBits)) return nullptr;
    return &rec;
}

void CTextureStore::Free(HTEXTURE tex) {
    CTextureRecord* rec = Find(tex);
    if (!rec) return;
    if (rec->glName && m_context) glDeleteTextures(1, &rec->glName);
    const uint32_t generation = rec->generation;
    *rec = CTextureRecord{};
    // Keeping the generation lets the next Create advance past it, so handles freed here never
    // match again.
    rec->generation = generation;
    m_freeSlots.push_back((tex & kIndexMask) - 1);
}

void CTextureStore::FreeAll() {
    for (size_t i = 0; i < m_slots.size(); ++i)
        if (m_slots[i].used) Free(MakeHandle(static_cast<uint32_t>(i), m_slots[i].generation));
}

GLuint CTextureStore::Upload(HTEXTURE tex) {
    CTextureRecord* rec = Find(tex);
    if (!rec || !m_context) return 0;
    const bool fresh = rec->glName == 0;
    // A new texture takes the whole memory copy at once; a target with no memory copy passes null
    // and gets storage with undefined content. GL_TEXTURE_MAX_LEVEL 0 makes it complete without
    // mipmaps.
    if (fresh) {
        glGenTextures(1, &rec->glName);
        glBindTexture(GL_TEXTURE_2D, rec->glName);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rec->width, rec->height, 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, rec->pixels.empty() ? nullptr : rec->pixels.data());
        rec->dirtyX0 = rec->dirtyX1 = 0;
        return rec->glName;
    }
    glBindTexture(GL_TEXTURE_2D, rec->glName);
    if (rec->Dirty() && !rec->pixels.empty()) {
        // The row length is the full width, so only the dirty rectangle is sent. Example: width
        // 256 and dirty (10,5)-(20,8) start at pixel 5*256+10 = 1290 and send 10×3 pixels. The row
        // length is reset to 0 afterwards so later uploads are unaffected.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rec->width);
        const uint32_t* first =
            rec->pixels.data() + static_cast<size_t>(rec->dirtyY0) * rec->width + rec->dirtyX0;
        glTexSubImage2D(GL_TEXTURE_2D, 0, rec->dirtyX0, rec->dirtyY0, rec->dirtyX1 - rec->dirtyX0,
                        rec->dirtyY1 - rec->dirtyY0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, first);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    rec->dirtyX0 = rec->dirtyX1 = 0;
    return rec->glName;
}

void CTextureStore::Download(CTextureRecord& rec) {
    const size_t count = static_cast<size_t>(rec.width) * rec.height;
    const bool readBack = m_context && rec.glName && rec.gpuNewer;
    // A copy made here without a read-back is blank, as the target's picture is.
    if (rec.pixels.size() != count) {
        // resize leaves the pixels unset, because glGetTexImage then overwrites every one.
        if (readBack)
            rec.pixels.resize(count);
        else
            rec.pixels.assign(count, 0);
    }
    if (readBack) {
        glBindTexture(GL_TEXTURE_2D, rec.glName);
        // Rows of 4-byte pixels need no padding at alignment 4.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, rec.pixels.data());
    }
    rec.gpuNewer = false;
}

void CTextureStore::ReleaseGL() {
    for (CTextureRecord& rec : m_slots) {
        if (!rec.used || !rec.glName) continue;
        // A target drawn into is read back before its texture goes, so its picture survives the
        // loss of the context.
        if (rec.gpuNewer) Download(rec);
        if (m_context) glDeleteTextures(1, &rec.glName);
        rec.glName = 0;
        if (!rec.pixels.empty()) rec.MarkAllDirty();
    }
    m_context = false;
}

}  // namespace ZQ::Platform
