#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/base/RefCount.h"
#include "platform/hge/Hge.h"
#include "platform/hge/HgeSprite.h"

namespace ZQ::Platform {
struct CDecodedImage;
}  // namespace ZQ::Platform

namespace ZQ::HGENS {

// The mask's grey level becomes the picture's alpha, bottom rows matched up (the mask is stored
// bottom up). A mask of another size only covers where both pictures have pixels.
void ApplyMaskAlpha(Platform::CDecodedImage& image, const Platform::CDecodedImage& mask);

// The engine sprite made reference counted, so images, glyphs and scene sprites can share it.
class CHGESprite : public hgeSprite, public CRefCount {
public:
    using hgeSprite::hgeSprite;
};

// One texture declaration: a pack file, loaded into an engine texture on first use.
class CTexture : public CRefCount {
public:
    CTexture(const std::string& name, const std::string& file) : m_name(name), m_file(file) {}
    ~CTexture() override;

    // file + ".png" through the engine, else file + ".jp2" with the optional grey mask
    // "m_<file>.gif" as its alpha. False (handle 0) when neither loads.
    bool Load();
    // Frees the engine texture; the declaration stays and can load again.
    void Free();

    HTEXTURE GetHandle() const { return m_handle; }
    const std::string& GetName() const { return m_name; }
    const std::string& GetFile() const { return m_file; }

private:
    bool LoadJpeg2000();

    HTEXTURE m_handle = 0;
    std::string m_name;
    std::string m_file;
};

// The texture declarations of the resource script, loaded lazily. A singleton.
class CResourceCache : public CRefCount {
public:
    static THolder<CResourceCache> Instance();

    // The engine texture of declaration index, loaded now if need be; 0 for a negative or
    // undeclared index and while the file does not load (the next call tries again).
    HTEXTURE GetTextureByIndex(int index);
    // The same by declared name; the latest declaration of a name wins. 0 for an unknown name.
    HTEXTURE GetTexture(const std::string& name);
    // Frees every loaded engine texture; each reloads on its next lookup.
    void FreeTextures();
    // Releases every declaration and ends the singleton.
    void UnloadAll();

    // Declares texture number GetCount() with the file "Texture\<number>"; returns the number.
    int AddTexture(const std::string& name);
    int GetCount();

private:
    std::vector<THolder<CTexture>> m_byIndex;
    std::unordered_map<std::string, THolder<CTexture>> m_byName;
    // The whole lookup, load included, is one critical section.
    std::mutex m_lock;
};

}  // namespace ZQ::HGENS
