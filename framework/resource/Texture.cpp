/*
 * Keeps the resource script's texture declarations and turns each one into an engine texture the
 * first time it is looked up. AddTexture gives each declaration the next index and a file name
 * built from that index. GetTextureByIndex and GetTexture find the declaration under the cache's
 * mutex and call CTexture::Load when it has no handle yet. Load tries the PNG through the engine
 * and otherwise decodes a JPEG 2000 file, optionally taking alpha from a grey GIF mask, then
 * copies the pixels into a new engine texture.
 */
#include "framework/resource/Texture.h"

#include <algorithm>
#include <cstring>

#include "framework/base/EngineRef.h"
#include "framework/base/StringUtil.h"
#include "platform/Log.h"
#include "platform/image/ImageDecoders.h"

namespace ZQ::HGENS {

namespace {

// The shared cache: Instance creates it on the first call, and UnloadAll resets it when it holds
// that cache.
THolder<CResourceCache> g_cache;

// "Texture\12" -> "Texture\m_12.gif": the mask sits beside the picture with an "m_" prefix.
std::string MaskPath(const std::string& file) {
    size_t slash = file.find_last_of('\\');
    size_t at = slash == std::string::npos ? 0 : slash + 1;
    return file.substr(0, at) + "m_" + file.substr(at) + ".gif";
}

}  // namespace

void ApplyMaskAlpha(Platform::CDecodedImage& image, const Platform::CDecodedImage& mask) {
    // Returns with the image unchanged on any empty size, or when either pixel buffer is shorter
    // than width times height.
    if (image.width <= 0 || image.height <= 0 || mask.width <= 0 || mask.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height ||
        mask.pixels.size() < static_cast<size_t>(mask.width) * mask.height)
        return;
    for (int i = 0; i < image.height; ++i) {
        // Rows are paired from the bottom: with an image 4 high and a mask 2 high, image rows 0
        // and 1 are skipped, and rows 2 and 3 take mask rows 0 and 1.
        int fromBottom = image.height - 1 - i;
        if (fromBottom >= mask.height) continue;
        const uint32_t* maskRow =
            &mask.pixels[static_cast<size_t>(mask.height - 1 - fromBottom) * mask.width];
        uint32_t* row = &image.pixels[static_cast<size_t>(i) * image.width];
        // Image columns past the mask's width keep their own alpha; in covered columns a mask
        // pixel 0xFF808080 gives alpha 0x80 and leaves the RGB as it was.
        const int columns = std::min(image.width, mask.width);
        // The grey level is in every colour channel; the blue one is taken.
        for (int j = 0; j < columns; ++j)
            row[j] = (row[j] & 0x00FFFFFFu) | ((maskRow[j] & 0xFFu) << 24);
    }
}

CTexture::~CTexture() {
    Free();
}

void CTexture::Free() {
    if (m_handle) {
        CEngineRef hge;
        hge->Texture_Free(m_handle);
        m_handle = 0;
    }
}

bool CTexture::Load() {
    // Freeing first means a reload does not overwrite, and so lose, a handle that is still live.
    Free();
    CEngineRef hge;
    m_handle = hge->Texture_Load((m_file + ".png").c_str());
    if (m_handle) return true;
    // Reached only when the engine returns no handle for the PNG.
    return LoadJpeg2000();
}

bool CTexture::LoadJpeg2000() {
    CEngineRef hge;
    const std::string jp2 = m_file + ".jp2";
    const CResourceBytes data(jp2);
    // A missing .jp2 returns false without a log line; only decode and texture failures are
    // logged.
    if (!data) return false;
    Platform::CDecodedImage image;
    if (!Platform::DecodeJpeg2000(data.Data(), data.Size(), image)) {
        hge->System_Log("Can't load %s", jp2.c_str());
        return false;
    }

    // A missing or undecodable GIF leaves the decoded alpha as it is.
    if (const CResourceBytes gif(MaskPath(m_file)); gif) {
        Platform::CDecodedImage mask;
        if (Platform::DecodeGifGray(gif.Data(), gif.Size(), mask)) ApplyMaskAlpha(image, mask);
    }

    HTEXTURE tex = hge->Texture_Create(image.width, image.height);
    uint32_t* pixels = tex ? hge->Texture_Lock(tex, false, 0, 0, image.width, image.height) : nullptr;
    // A texture that was created but would not lock is freed, so a failed load leaves m_handle at
    // 0.
    if (!pixels) {
        if (tex) hge->Texture_Free(tex);
        hge->System_Log("Can't load %s", jp2.c_str());
        return false;
    }
    // Each picture row goes to the start of its surface row; a narrower surface does not let a
    // row spill into the next.
    const int stride = std::max(hge->Texture_GetWidth(tex, false), 0);
    // Example: a picture 100 pixels wide on a surface the engine reports as 128 wide copies 100
    // four-byte pixels (400 bytes) into the start of each 128-pixel row.
    const int units = std::min(stride, image.width);
    for (int i = 0; i < image.height; ++i)
        std::memcpy(pixels + static_cast<size_t>(i) * stride,
                    &image.pixels[static_cast<size_t>(i) * image.width], static_cast<size_t>(units) * 4);
    hge->Texture_Unlock(tex);
    m_handle = tex;
    return true;
}

THolder<CResourceCache> CResourceCache::Instance() {
    // Each later call returns another reference to the same cache until UnloadAll resets the
    // holder.
    if (!g_cache) g_cache = new CResourceCache;
    return g_cache;
}

HTEXTURE CResourceCache::GetTextureByIndex(int index) {
    std::lock_guard<std::mutex> guard(m_lock);
    // A negative index returns 0 without a log line; only an index past the declarations is
    // logged.
    if (index < 0) return 0;
    if (static_cast<size_t>(index) >= m_byIndex.size()) {
        CEngineRef hge;
        hge->System_Log("Texture %d not declared", index);
        return 0;
    }
    CTexture& texture = *m_byIndex[static_cast<size_t>(index)];
    // While Load keeps failing the handle stays 0, so every lookup retries; the load runs with the
    // mutex held, so concurrent lookups wait for it.
    if (!texture.GetHandle()) {
        texture.Load();
    }
    return texture.GetHandle();
}

HTEXTURE CResourceCache::GetTexture(const std::string& name) {
    std::lock_guard<std::mutex> guard(m_lock);
    auto it = m_byName.find(name);
    // An unknown name gives 0 without a log line.
    if (it == m_byName.end()) return 0;
    CTexture& texture = *it->second;
    if (!texture.GetHandle()) {
        texture.Load();
    }
    return texture.GetHandle();
}

void CResourceCache::FreeTextures() {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& texture : m_byIndex)
        texture->Free();
}

void CResourceCache::UnloadAll() {
    THolder<CResourceCache> self(this);  // the global holder may be the last one
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_byName.clear();
        m_byIndex.clear();
    }
    // A cache that is not the one in the global holder leaves that holder alone.
    if (g_cache.Get() == this) g_cache.Reset();
}

int CResourceCache::AddTexture(const std::string& name) {
    std::lock_guard<std::mutex> guard(m_lock);
    // The number is the size before the push, so the third declaration gets 2 and the file
    // "Texture\2". A repeated name replaces the map entry, but both declarations stay in m_byIndex
    // under their own numbers.
    const int number = static_cast<int>(m_byIndex.size());
    THolder<CTexture> texture(new CTexture(name, FormatString("Texture\\%d", number)));
    m_byIndex.push_back(texture);
    m_byName[name] = texture;
    return number;
}

int CResourceCache::GetCount() {
    std::lock_guard<std::mutex> guard(m_lock);
    return static_cast<int>(m_byIndex.size());
}

}  // namespace ZQ::HGENS
