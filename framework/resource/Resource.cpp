/*
 * Keeps one resource manager for the program, created on first request by Instance and held in a
 * global holder. The resource script run by Load fills the sprite infos, font names, text
 * descriptions, sound names and animation modules through the Add and SelectModule calls. The
 * getters then look these up by index or by name, logging misses. Fonts are loaded on first
 * request and cached by number, while images and sounds are made anew on each call. UnloadAll
 * drops the cached fonts and sprite infos, empties the shared cache and clears the global holder,
 * so the next Instance call builds a fresh manager.
 */
#include "framework/resource/Resource.h"

#include "framework/base/EngineRef.h"
#include "framework/base/StringUtil.h"
#include "framework/model/TextTable.h"
#include "framework/resource/ResourceReader.h"

namespace ZQ {

THolder<IResource> GetResource() {
    return HGENS::CResource::Instance();
}

namespace HGENS {

namespace {

THolder<CResource> g_resource;
const std::string kEmpty;

}  // namespace

CSnd::~CSnd() {
    CEngineRef hge;
    hge->Stream_Free(m_handle);
}

THolder<CResource> CResource::Instance() {
    if (!g_resource) g_resource = new CResource;
    return g_resource;
}

void CResource::UnloadAll() {
    // Without this local holder, the Reset below could destroy the object while this method is
    // still running. Modules, names and text descriptions are not cleared.
    THolder<CResource> self(this);  // the global holder may be the last one
    m_fonts.clear();
    m_spriteInfos.clear();
    CResourceCache::Instance()->UnloadAll();
    if (g_resource.Get() == this) g_resource.Reset();
}

CModule* CResource::FindModule(const std::string& name) {
    auto it = m_modules.find(name);
    return it == m_modules.end() ? nullptr : it->second.Get();
}

CModule& CResource::SelectModule(const std::string& name) {
    // operator[] inserts an empty holder on a new name, which is then filled, so a name never maps
    // to null.
    THolder<CModule>& module = m_modules[name];
    if (!module) module = new CModule;
    return *module;
}

THolder<IAnimationData> CResource::GetAnimationData(const std::string& module, const std::string& name) {
    CEngineRef hge;
    if (!module.empty()) {
        CModule* found = FindModule(module);
        if (!found) {
            hge->System_Log("Module \"%s\" not found", module.c_str());
            return nullptr;
        }
        auto it = found->Get().find(name);
        if (it == found->Get().end()) {
            hge->System_Log("AnimationData \"%s.%s\" not found", module.c_str(), name.c_str());
            return nullptr;
        }
        return it->second;
    }
    // With no module name, every module is searched in the map's hash order, and the first hit
    // wins. When two modules share an animation name, which one is returned is not fixed.
    for (auto& entry : m_modules) {
        auto it = entry.second->Get().find(name);
        if (it != entry.second->Get().end()) return it->second;
    }
    hge->System_Log("AnimationData \"%s\" not found", name.c_str());
    return nullptr;
}

THolder<IAnimationData> CResource::FindAnimationData(const std::string& dottedName) {
    // Splits at the first point: "ui.button.press" gives module "ui" and name "button.press". A
    // leading point gives an empty module name, so every module is searched.
    size_t dot = dottedName.find('.');
    if (dot == std::string::npos) return GetAnimationData(std::string(), dottedName);
    return GetAnimationData(dottedName.substr(0, dot), dottedName.substr(dot + 1));
}

void CResource::AddFontName(const std::string& name) {
    // A font name's number is its position in the list, so the n-th name added refers to font file
    // n.
    m_fontNames.emplace_back(static_cast<int32_t>(m_fontNames.size()), name);
}

THolder<IFont> CResource::GetFont(int index) {
    // Negative numbers are refused without a log line.
    if (index < 0) return nullptr;
    // The index comes from script data: a wild one must not size the cache.
    if (index >= kMaxFontIndex) {
        CEngineRef hge;
        hge->System_Log("Can't find font %d", index);
        return nullptr;
    }
    // Index 3 with an empty cache grows it to 4 empty entries.
    if (static_cast<size_t>(index) >= m_fonts.size()) m_fonts.resize(static_cast<size_t>(index) + 1);
    THolder<IFont>& entry = m_fonts[static_cast<size_t>(index)];
    if (!entry) {
        THolder<CFont> font(new CFont);
        // A failed load is not cached, so the entry stays empty and the next request tries the
        // file again.
        if (!font->Load(index)) {
            CEngineRef hge;
            hge->System_Log("Can't find font %d", index);
            return nullptr;
        }
        entry = font;
    }
    return entry;
}

THolder<IFont> CResource::GetFontByName(const std::string& name) {
    for (const auto& [index, fontName] : m_fontNames)
        if (fontName == name) return GetFont(index);
    CEngineRef hge;
    hge->System_Log("Can't find font %s", name.c_str());
    return nullptr;
}

THolder<IImage> CResource::GetImage(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_spriteInfos.size()) return nullptr;
    const CHGESpriteInfo& info = *m_spriteInfos[static_cast<size_t>(index)];
    HTEXTURE tex = CResourceCache::Instance()->GetTextureByIndex(info.texture);
    // Each call makes a new sprite and image over the cached texture, so changing one image leaves
    // the others alone.
    THolder<CHGESprite> sprite(new CHGESprite(tex, info.x, info.y, info.w, info.h));
    return THolder<IImage>(new CImage(sprite));
}

THolder<IImage> CResource::GetImageByName(const std::string& name) {
    for (size_t i = 0; i < m_spriteInfos.size(); ++i)
        if (m_spriteInfos[i]->name == name) return GetImage(static_cast<int>(i));
    return nullptr;
}

THolder<ISnd> CResource::GetSound(const std::string& name) {
    CEngineRef hge;
    const std::string path = "Sound\\" + name + ".ogg";
    // The named .ogg file is tried first. Only then is the name's position in the sound-name list
    // used as the number of the file Sound\<n>.
    if (HSTREAM handle = hge->Stream_Load(path.c_str(), 0)) return THolder<ISnd>(new CSnd(handle));
    size_t index = 0;
    while (index < m_soundNames.size() && m_soundNames[index] != name)
        ++index;
    return GetSoundByIndex(static_cast<int>(index));
}

THolder<ISnd> CResource::GetSoundByIndex(int index) {
    CEngineRef hge;
    const std::string path = FormatString("Sound\\%d", index);
    HSTREAM handle = hge->Stream_Load(path.c_str(), 0);
    // A CSnd is returned even when loading failed, with handle 0. A negative index gets no log
    // line.
    if (index >= 0 && !handle) hge->System_Log("[W] SOUND %s NOT FOUND", path.c_str());
    return THolder<ISnd>(new CSnd(handle));
}

const wchar_t* CResource::GetText(const std::string& key) {
    return GetTextTable().GetText(key);
}

THolder<ITextDescrition> CResource::GetTextDescription(int index) {
    if (index < 0 || static_cast<size_t>(index) >= m_textDescriptions.size()) return nullptr;
    return m_textDescriptions[static_cast<size_t>(index)];
}

bool CResource::Load() {
    {
        // The reader is released at the end of this block, before the text table is loaded.
        THolder<CResourceReader> reader(new CResourceReader(this));
        reader->LoadScript();
        reader->Execute();
    }
    GetTextTable().Load();
    return true;
}

void CResource::TrimCache() {
    CResourceCache::Instance()->FreeTextures();
}

int CResource::GetModuleCount() {
    return static_cast<int>(m_modules.size());
}

const std::string& CResource::GetModuleName(int index) {
    if (index < 0) return kEmpty;
    // Counts down over the map in hash order, so index 2 is the third entry visited. That order
    // holds only while no module is added. Misses return the static empty string, so the reference
    // stays valid.
    for (const auto& entry : m_modules)
        if (index-- == 0) return entry.first;
    return kEmpty;
}

int CResource::GetAnimationCount(const std::string& module) {
    CModule* found = FindModule(module);
    if (!found) {
        CEngineRef hge;
        hge->System_Log("Module \"%s\" not found", module.c_str());
        return 0;
    }
    return static_cast<int>(found->Get().size());
}

const std::string& CResource::GetAnimationName(const std::string& module, int index) {
    CModule* found = FindModule(module);
    if (!found) {
        CEngineRef hge;
        hge->System_Log("Module \"%s\" not found", module.c_str());
        return kEmpty;
    }
    if (index < 0) return kEmpty;
    for (const auto& entry : found->Get())
        if (index-- == 0) return entry.first;
    return kEmpty;
}

std::vector<std::string> CResource::GetModuleNames() {
    std::vector<std::string> names;
    names.reserve(m_modules.size());
    for (const auto& entry : m_modules)
        names.push_back(entry.first);
    return names;
}

std::vector<std::string> CResource::GetAnimationNames(const std::string& module) {
    std::vector<std::string> names;
    // A missing module gives an empty list without the log line that GetAnimationCount writes.
    if (CModule* found = FindModule(module))
        for (const auto& entry : found->Get())
            names.push_back(entry.first);
    return names;
}

}  // namespace HGENS
}  // namespace ZQ
