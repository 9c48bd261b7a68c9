#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/base/RefCount.h"
#include "framework/model/AnimationData.h"
#include "framework/model/PropertyChannels.h"
#include "framework/resource/Font.h"
#include "framework/resource/Texture.h"

namespace ZQ {

// A picture handed out by the resource manager: an engine sprite over a shared texture.
class IImage : public CRefCount {
public:
    virtual void SetSprite(THolder<HGENS::CHGESprite> sprite) = 0;
    virtual THolder<HGENS::CHGESprite> GetSprite() = 0;
    virtual float GetWidth() = 0;
    virtual float GetHeight() = 0;
};

// A sound stream of the engine; handle 0 when nothing was found.
class ISnd : public CRefCount {
public:
    virtual HSTREAM GetHandle() = 0;
};

// The one place every resource is asked for. Misses log a line and return empty.
class IResource : public CRefCount {
public:
    virtual void UnloadAll() = 0;
    virtual THolder<IAnimationData> GetAnimationData(const std::string& module, const std::string& name) = 0;
    // "module.animation"; without a point every module is searched.
    virtual THolder<IAnimationData> FindAnimationData(const std::string& dottedName) = 0;
    virtual THolder<IFont> GetFontByName(const std::string& name) = 0;
    virtual THolder<IFont> GetFont(int index) = 0;
    virtual THolder<IImage> GetImageByName(const std::string& name) = 0;
    virtual THolder<IImage> GetImage(int index) = 0;
    virtual THolder<ISnd> GetSound(const std::string& name) = 0;
    virtual THolder<ISnd> GetSoundByIndex(int index) = 0;
    // Never null; valid for the whole run.
    virtual const wchar_t* GetText(const std::string& key) = 0;
    virtual THolder<ITextDescrition> GetTextDescription(int index) = 0;
    virtual bool Load() = 0;
    virtual void TrimCache() = 0;
    virtual bool IsReady() = 0;
    virtual void Reserved17(int) = 0;
    virtual int GetModuleCount() = 0;
    virtual const std::string& GetModuleName(int index) = 0;
    virtual int GetAnimationCount(const std::string& module) = 0;
    virtual const std::string& GetAnimationName(const std::string& module, int index) = 0;
    virtual std::vector<std::string> GetModuleNames() = 0;
    virtual std::vector<std::string> GetAnimationNames(const std::string& module) = 0;
};

THolder<IResource> GetResource();

namespace HGENS {

class CImage : public IImage {
public:
    explicit CImage(THolder<CHGESprite> sprite) : m_sprite(std::move(sprite)) {}
    void SetSprite(THolder<CHGESprite> sprite) override { m_sprite = std::move(sprite); }
    THolder<CHGESprite> GetSprite() override { return m_sprite; }
    float GetWidth() override { return m_sprite ? m_sprite->GetWidth() : 0.0f; }
    float GetHeight() override { return m_sprite ? m_sprite->GetHeight() : 0.0f; }

private:
    THolder<CHGESprite> m_sprite;
};

class CSnd : public ISnd {
public:
    explicit CSnd(HSTREAM handle) : m_handle(handle) {}
    ~CSnd() override;
    HSTREAM GetHandle() override { return m_handle; }

private:
    HSTREAM m_handle;
};

// A module: the animations of one name space of the resource script.
using TAnimationTable = std::unordered_map<std::string, THolder<IAnimationData>>;
using CModule = CContainerRef<TAnimationTable>;

class CResource : public IResource {
public:
    // Font numbers from here on are refused rather than looked up.
    static constexpr int kMaxFontIndex = 1024;

    static THolder<CResource> Instance();

    void UnloadAll() override;
    THolder<IAnimationData> GetAnimationData(const std::string& module, const std::string& name) override;
    THolder<IAnimationData> FindAnimationData(const std::string& dottedName) override;
    THolder<IFont> GetFontByName(const std::string& name) override;
    THolder<IFont> GetFont(int index) override;
    THolder<IImage> GetImageByName(const std::string& name) override;
    THolder<IImage> GetImage(int index) override;
    THolder<ISnd> GetSound(const std::string& name) override;
    THolder<ISnd> GetSoundByIndex(int index) override;
    const wchar_t* GetText(const std::string& key) override;
    THolder<ITextDescrition> GetTextDescription(int index) override;
    // Runs the resource script, then loads the text table; always true.
    bool Load() override;
    void TrimCache() override;
    bool IsReady() override { return true; }
    void Reserved17(int) override {}
    int GetModuleCount() override;
    const std::string& GetModuleName(int index) override;
    int GetAnimationCount(const std::string& module) override;
    const std::string& GetAnimationName(const std::string& module, int index) override;
    std::vector<std::string> GetModuleNames() override;
    std::vector<std::string> GetAnimationNames(const std::string& module) override;

    // Filled by the resource script.
    void AddSpriteInfo(THolder<CHGESpriteInfo> info) { m_spriteInfos.push_back(std::move(info)); }
    void AddFontName(const std::string& name);
    void AddTextDescription(THolder<CTextDescription> description) {
        m_textDescriptions.push_back(std::move(description));
    }
    void AddSoundName(const std::string& name) { m_soundNames.push_back(name); }
    // The module of that name, created empty when new.
    CModule& SelectModule(const std::string& name);
    CModule* FindModule(const std::string& name);

    size_t GetSpriteInfoCount() const { return m_spriteInfos.size(); }
    size_t GetFontNameCount() const { return m_fontNames.size(); }
    size_t GetSoundNameCount() const { return m_soundNames.size(); }
    size_t GetTextDescriptionCount() const { return m_textDescriptions.size(); }

private:
    std::vector<THolder<CHGESpriteInfo>> m_spriteInfos;
    std::vector<std::pair<int32_t, std::string>> m_fontNames;
    std::vector<THolder<CTextDescription>> m_textDescriptions;
    std::vector<std::string> m_soundNames;
    std::unordered_map<std::string, THolder<CModule>> m_modules;
    std::vector<THolder<IFont>> m_fonts;
};

}  // namespace HGENS
}  // namespace ZQ
