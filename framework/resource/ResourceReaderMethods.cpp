/*
 * Handles the calls the resource script makes while FillResource runs. Declaration calls pass
 * names and sprite or text descriptions to the resource manager, or textures to the cache.
 * CreateModule and CreateAnimationData choose where later records go. Each Create call for an
 * object record makes it the one current record and adds it to the current animation. Key calls
 * then append timed keys to whichever current record fits. Script units (degrees, alpha 0..255,
 * zoom in percent, milliseconds) are converted into stored values. A call with no fitting record
 * is dropped, and a few such calls are logged.
 */
#include <cstring>
#include <new>
#include <type_traits>

#include "framework/base/EngineRef.h"
#include "framework/base/StringUtil.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceReader.h"

namespace ZQ::HGENS {

namespace {

// The program's constants for unit conversions (computed in double, stored as float).
constexpr double kDegreesPerRadian = 57.2957763671875;
// AddRotate multiplies degrees/180 by this value, so 90 becomes about 1.5707964.
constexpr double kPi = 3.1415927;

// AngelScript keeps value-type temporaries on its script stack, which is only 4-byte aligned, so
// a string argument may sit where a std::string must not be read. Its bytes are copied to aligned
// storage and the text is taken from that copy; the original stays untouched.
std::string ScriptString(const std::string* arg) {
    // This storage has std::string's own alignment. memcpy copies the bytes without reading
    // through the possibly misaligned pointer.
    alignas(std::string) unsigned char raw[sizeof(std::string)];
    std::memcpy(raw, static_cast<const void*>(arg), sizeof raw);
    // Only data() and size() are read from the view, and the copy is never destroyed, so no second
    // owner frees the original's buffer.
    const std::string* view = std::launder(reinterpret_cast<const std::string*>(raw));
    // The text is copied out while the original, whose buffer the view points into, is still
    // alive.
    return std::string(view->data(), view->size());
}

// Chosen at compile time. NO_MERGE appends every key; MERGE folds repeated equal holds together.
enum EMerge { NO_MERGE, MERGE };

// Appends a key. With MERGE, a hold key equal to the last one folds the last key's duration
// into the key before it first, so a run of equal holds stays two keys long.
template <EMerge merge, class TList, class TValue>
void AppendKey(TList& list, const TValue& value, int kind, int time) {
    // The container's value_type sets the key type, whose value, kind and duration fields are
    // filled below.
    auto& keys = list.Get();
    typename std::decay_t<decltype(keys)>::value_type key;
    key.value = value;
    key.kind = kind;
    // The script's time becomes the key's duration, stored as a float.
    key.duration = static_cast<float>(time);
    if constexpr (merge == MERGE) {
        // Example with keys [A hold 10, B hold 20] and a new B hold 30. The last duration, 20, is
        // added to A, giving A 30. The last B is popped and the new B pushed, so the result is [A
        // 30, B 30].
        if (keys.size() >= 2 && kind == PARAM_KIND_HOLD &&
            !PropertyDetail::Differs(keys.back().value, key.value)) {
            keys[keys.size() - 2].duration += keys.back().duration;
            keys.pop_back();
        }
    }
    keys.push_back(key);
}

}  // namespace

// m_animation is kept, because new records belong to the current animation. After this, at most
// one of the four records is set by the Create call that follows.
void CResourceReader::ClearCurrentRecords() {
    m_drawable.Reset();
    m_sound.Reset();
    m_particle.Reset();
    m_clipping.Reset();
}

// Guards every call that adds to the current animation. The log names the method that was called.
bool CResourceReader::NeedAnimation(const char* method) {
    if (m_animation) return true;
    CEngineRef hge;
    hge->System_Log("CResourceReader::%s without an animation", method);
    return false;
}

// Resource declarations.

void CResourceReader::AddTexture(const std::string& nameArg) {
    // Textures go to the texture cache rather than to m_manager, so they are added even when no
    // manager is given.
    const std::string name = ScriptString(&nameArg);
    m_cache->AddTexture(name);
}

void CResourceReader::AddHGESpriteInfo(const std::string& nameArg, int texture, float x, float y, float w,
                                       float h) {
    const std::string name = ScriptString(&nameArg);
    // With no manager, as in the compiler, the description is dropped.
    if (m_manager)
        m_manager->AddSpriteInfo(THolder<CHGESpriteInfo>(new CHGESpriteInfo(name, texture, x, y, w, h)));
}

void CResourceReader::AddFont(const std::string& nameArg) {
    const std::string name = ScriptString(&nameArg);
    if (m_manager) m_manager->AddFontName(name);
}

void CResourceReader::AddTextInfo(const std::string& nameArg, int font, int tracking, int lineSpacing,
                                  int flags, int text) {
    const std::string name = ScriptString(&nameArg);
    if (m_manager)
        m_manager->AddTextDescription(
            THolder<CTextDescription>(new CTextDescription(name, font, tracking, lineSpacing, flags, text)));
}

void CResourceReader::AddSoundInfo(const std::string& nameArg) {
    const std::string name = ScriptString(&nameArg);
    if (m_manager) m_manager->AddSoundName(name);
}

// Animation structure.

void CResourceReader::CreateModule(const std::string& nameArg) {
    // The name is kept for CreateAnimationData, which looks the module up by it.
    const std::string name = ScriptString(&nameArg);
    m_moduleName = name;
    if (m_manager) m_manager->SelectModule(name);
    // Choosing a module ends the current animation. Calls that need one are logged and dropped
    // until the next CreateAnimationData.
    m_animation.Reset();
}

void CResourceReader::CreateAnimationData(const std::string& nameArg) {
    const std::string name = ScriptString(&nameArg);
    ClearCurrentRecords();
    m_animation.Reset();
    // When there is no manager or no module of that name, this is logged and no animation is
    // current.
    CModule* module = m_manager ? m_manager->FindModule(m_moduleName) : nullptr;
    if (!module) {
        CEngineRef hge;
        hge->System_Log("CResourceReader::CreateAnimationData \"%s\" without a module", name.c_str());
        return;
    }
    m_animation = new CAnimationData(name);
    // The same holder is current and also stored in the module under its name, so later calls fill
    // the stored animation.
    module->Get()[name] = m_animation;
}

void CResourceReader::AddNamedPart(const std::string& nameArg, int start, int end, int loops) {
    const std::string name = ScriptString(&nameArg);
    if (!NeedAnimation("AddNamedPart")) return;
    m_animation->AddNamedPart(
        THolder<INamedPart>(new CNamedPart(name, static_cast<float>(start), static_cast<float>(end), loops)));
}

void CResourceReader::CreateSpriteObjectData(const std::string& nameArg) {
    const std::string name = ScriptString(&nameArg);
    ClearCurrentRecords();
    if (!NeedAnimation("CreateSpriteObjectData")) return;
    // The record is both current and added to the animation, so later key calls fill the stored
    // object.
    m_drawable = new CSpriteObjectData(name);
    m_animation->AddObjectData(m_drawable);
}

void CResourceReader::CreateTextSpriteObjectData(const std::string& nameArg) {
    const std::string name = ScriptString(&nameArg);
    ClearCurrentRecords();
    if (!NeedAnimation("CreateTextSpriteObjectData")) return;
    m_drawable = new CTextSpriteObjectData(name);
    m_animation->AddObjectData(m_drawable);
}

void CResourceReader::CreateSoundObjectData(const std::string& nameArg) {
    const std::string name = ScriptString(&nameArg);
    ClearCurrentRecords();
    if (!NeedAnimation("CreateSoundObjectData")) return;
    m_sound = new CSoundObjectData(name);
    m_animation->AddObjectData(m_sound);
}

// The name argument is not read.
void CResourceReader::CreateParticleSystem(const std::string&) {
    ClearCurrentRecords();
    if (!NeedAnimation("CreateParticleSystem")) return;
    m_particle = new CParticleObjectData;
    m_animation->AddObjectData(m_particle);
}

void CResourceReader::CreateClippingObjectData(const std::string&) {
    ClearCurrentRecords();
    if (!NeedAnimation("CreateClippingObjectData")) return;
    m_clipping = new CClippingObjectData;
    m_animation->AddObjectData(m_clipping);
}

void CResourceReader::AddSubstAnimation(const std::string& moduleArg, const std::string& nameArg) {
    const std::string module = ScriptString(&moduleArg);
    const std::string name = ScriptString(&nameArg);
    if (m_drawable)
        m_drawable->AddSubstDescription(
            THolder<ISubstAnimationDescription>(new CSubstAnimationDescription(module, name)));
}

void CResourceReader::AddCommandSubstAnimation(const std::string& nameArg, int time) {
    const std::string name = ScriptString(&nameArg);
    // Appended directly as a {time, name} pair, with no merging.
    if (m_drawable) m_drawable->GetCommandSubstKeys()->Get().push_back({static_cast<float>(time), name});
}

void CResourceReader::AddParamModifier(int param, int mode, int harmonics, float min, float max,
                                       float periodMin, float periodMax) {
    // Param 0 is ignored. For param 1, min and max are divided by kDegreesPerRadian. Periods are
    // divided by 1000, so 500 becomes 0.5.
    if (param == 0) return;
    CParamModifierData data;
    data.paramId = param;
    data.mode = mode;
    data.harmonicCount = harmonics;
    data.min = param == 1 ? static_cast<float>(min / kDegreesPerRadian) : min;
    data.max = param == 1 ? static_cast<float>(max / kDegreesPerRadian) : max;
    data.periodMin = static_cast<float>(periodMin / 1000.0);
    data.periodMax = static_cast<float>(periodMax / 1000.0);
    // The modifier goes to the first current record among drawable, particle and clipping.
    if (m_drawable)
        m_drawable->GetParamModifiers()->Get().push_back(data);
    else if (m_particle)
        m_particle->GetParamModifiers()->Get().push_back(data);
    else if (m_clipping)
        m_clipping->GetParamModifiers()->Get().push_back(data);
}

// Keys.

void CResourceReader::AddFlip(int value, int time) {
    if (m_drawable) AppendKey<NO_MERGE>(*m_drawable->GetFlipKeys(), value, PARAM_KIND_HOLD, time);
}

void CResourceReader::AddSpriteIDResource(int index, int time) {
    if (m_drawable) AppendKey<NO_MERGE>(*m_drawable->GetIDResourceKeys(), index, PARAM_KIND_HOLD, time);
}

// This writes to the same ID key list as AddSpriteIDResource.
void CResourceReader::AddTextSpriteIDResource(int index, int time) {
    if (m_drawable) AppendKey<NO_MERGE>(*m_drawable->GetIDResourceKeys(), index, PARAM_KIND_HOLD, time);
}

void CResourceReader::AddSndIDResource(int index, int time) {
    if (m_sound) AppendKey<NO_MERGE>(*m_sound->GetIDResourceKeys(), index, PARAM_KIND_HOLD, time);
}

void CResourceReader::AddParticleID(int number, int time) {
    if (m_particle) AppendKey<NO_MERGE>(*m_particle->GetIDResourceKeys(), number, PARAM_KIND_HOLD, time);
}

// Routing follows ClearCurrentRecords: only the record made by the last Create call can be set.
void CResourceReader::AddLayer(int layer, int time) {
    if (m_drawable)
        AppendKey<NO_MERGE>(*m_drawable->GetLayerKeys(), layer, PARAM_KIND_HOLD, time);
    else if (m_particle)
        AppendKey<NO_MERGE>(*m_particle->GetLayerKeys(), layer, PARAM_KIND_HOLD, time);
    else if (m_clipping)
        AppendKey<NO_MERGE>(*m_clipping->GetLayerKeys(), layer, PARAM_KIND_HOLD, time);
}

void CResourceReader::AddOpaque(int alpha, int kind, int time) {
    // Computed before the record check; 128 becomes about 0.502.
    const float value = static_cast<float>(alpha / 255.0);
    if (m_drawable)
        AppendKey<MERGE>(*m_drawable->GetOpaqueKeys(), value, kind, time);
    else if (m_particle)
        AppendKey<MERGE>(*m_particle->GetOpaqueKeys(), value, kind, time);
    else {
        // Logged when neither a drawable nor a particle record is current.
        CEngineRef hge;
        hge->System_Log("Warning: CResourceReader::AddOpaque");
    }
}

void CResourceReader::AddRotate(float degrees, int kind, int time) {
    if (m_drawable)
        AppendKey<MERGE>(*m_drawable->GetRotateKeys(), static_cast<float>(degrees / 180.0 * kPi), kind, time);
}

void CResourceReader::AddHotspot(int x, int y, int kind, int time) {
    // Hotspot keys use NO_MERGE, so equal holds stay as separate keys.
    const TPoint<float> value(static_cast<float>(x), static_cast<float>(y));
    if (m_drawable)
        AppendKey<NO_MERGE>(*m_drawable->GetHotspotKeys(), value, kind, time);
    else if (m_clipping)
        AppendKey<NO_MERGE>(*m_clipping->GetHotspotKeys(), value, kind, time);
}

void CResourceReader::AddOffset(int x, int y, int kind, int time) {
    const TPoint<float> value(static_cast<float>(x), static_cast<float>(y));
    if (m_drawable)
        AppendKey<MERGE>(*m_drawable->GetOffsetKeys(), value, kind, time);
    else if (m_particle)
        AppendKey<MERGE>(*m_particle->GetOffsetKeys(), value, kind, time);
    else if (m_clipping)
        AppendKey<MERGE>(*m_clipping->GetOffsetKeys(), value, kind, time);
}

void CResourceReader::AddZoom(int x, int y, int kind, int time) {
    // Percent becomes a factor: 150 becomes 1.5 and 100 becomes 1.
    const TPoint<float> value(static_cast<float>(x / 100.0), static_cast<float>(y / 100.0));
    if (m_drawable)
        AppendKey<MERGE>(*m_drawable->GetScaleKeys(), value, kind, time);
    else if (m_clipping)
        AppendKey<MERGE>(*m_clipping->GetScaleKeys(), value, kind, time);
}

// Packs the components as alpha, red, green, blue, from the high byte down. For example, 255, 16,
// 32, 48 gives 0xFF102030, and an alpha of 256 wraps to 0.
void CResourceReader::AddColor(int a, int r, int g, int b, int kind, int time) {
    // Unsigned, so components outside 0..255 wrap instead of overflowing.
    const uint32_t packed =
        ((static_cast<uint32_t>(a) * 256u + static_cast<uint32_t>(r)) * 256u + static_cast<uint32_t>(g)) *
            256u +
        static_cast<uint32_t>(b);
    if (m_drawable) AppendKey<MERGE>(*m_drawable->GetColorKeys(), CSceneColor(packed), kind, time);
}

// Blend keys are always holds, so with MERGE a repeated equal mode is folded in.
void CResourceReader::AddBlendMode(int mode, int time) {
    if (m_drawable)
        AppendKey<MERGE>(*m_drawable->GetBlendKeys(), mode, PARAM_KIND_HOLD, time);
    else if (m_particle)
        AppendKey<MERGE>(*m_particle->GetBlendKeys(), mode, PARAM_KIND_HOLD, time);
}

void CResourceReader::AddActionSound(int value, int time) {
    if (m_sound) AppendKey<NO_MERGE>(*m_sound->GetActionSoundKeys(), value, PARAM_KIND_HOLD, time);
}

void CResourceReader::AddParamSound(int a, int b, int time) {
    // Both ints travel together as one point value in a single key.
    if (m_sound)
        AppendKey<NO_MERGE>(*m_sound->GetParamSoundKeys(), TPoint<int32_t>(a, b), PARAM_KIND_HOLD, time);
}

void CResourceReader::AddParticleCommand(int command, int time) {
    if (m_particle)
        AppendKey<NO_MERGE>(*m_particle->GetParticleCommandKeys(), command, PARAM_KIND_HOLD, time);
}

// Only a current particle record takes sprite keys.
void CResourceReader::AddParticleIDSprite(int index, int time) {
    if (m_particle) AppendKey<NO_MERGE>(*m_particle->GetParticleSpriteKeys(), index, PARAM_KIND_HOLD, time);
}

}  // namespace ZQ::HGENS
