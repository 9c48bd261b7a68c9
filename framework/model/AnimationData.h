#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/RefCount.h"
#include "framework/model/PropertyChannels.h"
#include "framework/model/SceneInterfaces.h"

namespace ZQ {

// A read-only record from which a scene object is made. Every key getter returns the record's
// own container (never null, never replaced), so scene objects see every key the script added.
class IObjectData : public CRefCount {
public:
    // A new scene object of the record's kind, given this record; empty for a kind that has no
    // scene object yet.
    virtual TObjectAnimationPtr CreateObject() = 0;
    virtual const std::string& GetName() = 0;
    virtual THolder<TIDResourceKeys> GetIDResourceKeys() = 0;
};

// One track of an animation's timeline.
class INamedPart : public CRefCount {
public:
    virtual float GetStart() = 0;
    virtual float GetEnd() = 0;
    virtual int GetLoops() = 0;
    virtual const char* GetName() = 0;
};

// An animation resource: its name, its tracks and one record per scene object of an instance.
class IAnimationData : public CRefCount {
public:
    // A new animation made from this record, stopped at time 0, without owner or parent.
    virtual TAnimationPtr CreateAnimation() = 0;
    virtual const char* GetName() = 0;
    // The first track with exactly this name, or null.
    virtual THolder<INamedPart> GetNamedPart(const char* name) = 0;
    virtual THolder<IObjectData> GetObjectData(unsigned index) = 0;
    virtual unsigned GetObjectDataCount() = 0;
};

// The module and the animation name of an animation to substitute into a drawable.
class ISubstAnimationDescription : public CRefCount {
public:
    virtual const std::string& GetName() = 0;        // the module
    virtual const std::string& GetSubstitute() = 0;  // the animation name
};

// A text layout: font, spacing, alignment and a default text from the text table.
class ITextDescrition : public CRefCount {
public:
    virtual int GetHAlign() = 0;
    virtual int GetVAlign() = 0;
    virtual int GetFontIndex() = 0;
    virtual int GetTracking() = 0;
    virtual int GetLineSpacing() = 0;
    virtual const char* GetName() = 0;
    virtual const wchar_t* GetText() = 0;
};

namespace HGENS {

class CNamedPart : public INamedPart {
public:
    CNamedPart(std::string name, float start, float end, int32_t loops)
        : m_start(start), m_end(end), m_loops(loops), m_name(std::move(name)) {}

    float GetStart() override { return m_start; }
    float GetEnd() override { return m_end; }
    int GetLoops() override { return m_loops; }
    const char* GetName() override { return m_name.c_str(); }

private:
    float m_start;
    float m_end;
    int32_t m_loops;
    std::string m_name;
};

// Filled by the resource script, read-only afterwards; instances share it by reference.
class CAnimationData : public IAnimationData {
public:
    explicit CAnimationData(std::string name) : m_name(std::move(name)) {}
    ~CAnimationData() override;

    // Defined with the object factory (framework/objects/ObjectFactory.cpp), which knows the
    // animation object.
    TAnimationPtr CreateAnimation() override;
    const char* GetName() override { return m_name.c_str(); }
    THolder<INamedPart> GetNamedPart(const char* name) override;
    THolder<IObjectData> GetObjectData(unsigned index) override;
    unsigned GetObjectDataCount() override { return static_cast<unsigned>(m_objectData.size()); }

    // For the resource script.
    void AddNamedPart(THolder<INamedPart> part);
    void AddObjectData(THolder<IObjectData> record);
    const std::vector<THolder<INamedPart>>& GetNamedParts() const { return m_namedParts; }

private:
    std::string m_name;
    std::vector<THolder<INamedPart>> m_namedParts;
    std::vector<THolder<IObjectData>> m_objectData;
};

// One image declaration: a rectangle of a texture.
class CHGESpriteInfo : public CRefCount {
public:
    CHGESpriteInfo() = default;
    CHGESpriteInfo(std::string infoName, int32_t textureIndex, float px, float py, float pw, float ph)
        : name(std::move(infoName)), texture(textureIndex), x(px), y(py), w(pw), h(ph) {}

    std::string name;
    int32_t texture = -1;  // index of a texture declaration
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

class CSubstAnimationDescription : public ISubstAnimationDescription {
public:
    CSubstAnimationDescription(std::string module, std::string animation)
        : m_module(std::move(module)), m_animation(std::move(animation)) {}

    const std::string& GetName() override { return m_module; }
    const std::string& GetSubstitute() override { return m_animation; }

private:
    std::string m_module;
    std::string m_animation;
};

// flags: bits 0..3 horizontal alignment (0 left, 1 centre, 2 right), bits 4..7 vertical (16, 32, 64).
class CTextDescription : public ITextDescrition {
public:
    CTextDescription(std::string name, int32_t font, int32_t tracking, int32_t lineSpacing, int32_t flags,
                     int32_t text)
        : m_font(font),
          m_tracking(tracking),
          m_lineSpacing(lineSpacing),
          m_flags(flags),
          m_name(std::move(name)),
          m_text(text) {}

    int GetHAlign() override { return m_flags & 0x0F; }
    int GetVAlign() override { return m_flags & 0xF0; }
    int GetFontIndex() override { return m_font; }
    int GetTracking() override { return m_tracking; }
    int GetLineSpacing() override { return m_lineSpacing; }
    const char* GetName() override { return m_name.c_str(); }
    // The text-table value at the stored position; an empty text when the table has none there.
    const wchar_t* GetText() override;
    int32_t GetTextPosition() const { return m_text; }

private:
    int32_t m_font;
    int32_t m_tracking;
    int32_t m_lineSpacing;
    int32_t m_flags;
    std::string m_name;
    int32_t m_text;
};

}  // namespace HGENS
}  // namespace ZQ
