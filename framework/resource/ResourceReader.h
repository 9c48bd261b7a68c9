#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/base/RefCount.h"
#include "framework/model/AnimationData.h"
#include "framework/model/ObjectData.h"
#include "framework/resource/Texture.h"

namespace AngelScript {
class asIScriptContext;
class asIScriptEngine;
struct asSMessageInfo;
}  // namespace AngelScript

namespace ZQ::HGENS {

class CResource;

// Hosts the resource script "Animation\effects.as": exposes itself to it as the reference type
// CResourceReader with 35 methods and runs its entry "void FillResource(CResourceReader@)",
// whose calls fill the resource manager and the texture cache.
class CResourceReader : public CRefCount {
public:
    static constexpr const char* kModuleName = "animation";
    static constexpr const char* kSourcePath = "Animation\\effects.as";
    static constexpr const char* kByteCodePath = "Animation\\effects.bs";
    static constexpr int kMethodCount = 35;
    // Script lines FillResource may run before it is stopped: far more than any real script
    // needs (the sample pack's runs some thousands), so only an endless loop reaches it.
    static constexpr uint64_t kLineBudget = 20'000'000;
    // The script's own stack, in bytes, and its depth of nested calls; the sample pack's needs a
    // few hundred bytes and a handful of calls. The library's cost of a call grows with the depth,
    // so a deep recursion must end early to end quickly.
    static constexpr uint32_t kMaxStackBytes = 1u << 20;
    static constexpr uint32_t kMaxCallDepth = 1000;

    // manager may be null (the "/cr" compiler).
    explicit CResourceReader(CResource* manager);
    ~CResourceReader() override;

    // Registers the string type, the reader type and its methods; returns how many of the
    // methods registered (kMethodCount when all did).
    int RegisterInterface();
    // Registers the interface and makes the module "animation": from our own byte code when it
    // matches the source, else built from the source (then saved as byte code).
    void LoadScript();
    // Loads the module from the bytes of a byte-code file: false, with the module left out, when
    // they are not ours, of another library version or (sourceHash not null) another source, or
    // damaged (logged).
    bool LoadByteCode(const uint8_t* data, size_t size, const uint64_t* sourceHash);
    // Builds the module from source text; true when the build succeeded.
    bool BuildFromSource(const std::string& text);
    // Runs FillResource with this reader, stopping it (logged) after lineBudget lines.
    void Execute();
    void SetLineBudget(uint64_t lines) { m_lineBudget = lines; }
    // The "/cr" build: source file on disk to byte-code file on disk; false when nothing was written.
    bool Compile(const std::string& source, const std::string& destination);

    void MessageCallback(const AngelScript::asSMessageInfo* message);

    // The script's methods.
    void AddFont(const std::string& name);
    void AddHGESpriteInfo(const std::string& name, int texture, float x, float y, float w, float h);
    void AddNamedPart(const std::string& name, int start, int end, int loops);
    void AddSoundInfo(const std::string& name);
    void AddSubstAnimation(const std::string& module, const std::string& name);
    void AddTextFile(const std::string&) {}
    void AddTextInfo(const std::string& name, int font, int tracking, int lineSpacing, int flags, int text);
    void AddTexture(const std::string& name);
    void CreateAnimationData(const std::string& name);
    void CreateClippingObjectData(const std::string& name);
    void CreateModule(const std::string& name);
    void CreateParticleSystem(const std::string& name);
    void CreateSoundObjectData(const std::string& name);
    void CreateSpriteObjectData(const std::string& name);
    void CreateTextSpriteObjectData(const std::string& name);
    void AddActionSound(int value, int time);
    void AddColor(int a, int r, int g, int b, int kind, int time);
    void AddBlendMode(int mode, int time);
    void AddCommandSubstAnimation(const std::string& name, int time);
    void AddFlip(int value, int time);
    void AddHotspot(int x, int y, int kind, int time);
    void AddSpriteIDResource(int index, int time);
    void AddTextSpriteIDResource(int index, int time);
    void AddSndIDResource(int index, int time);
    void AddLayer(int layer, int time);
    void AddOffset(int x, int y, int kind, int time);
    void AddOpaque(int alpha, int kind, int time);
    void AddParamSound(int a, int b, int time);
    void AddParticleCommand(int command, int time);
    void AddParticleID(int number, int time);
    void AddParticleIDSprite(int index, int time);
    void AddRotate(float degrees, int kind, int time);
    void AddSkew(int, int, int, int) {}
    void AddZoom(int x, int y, int kind, int time);
    void AddParamModifier(int param, int mode, int harmonics, float min, float max, float periodMin,
                          float periodMax);

private:
    // Every record-creating call starts with no current record of any kind.
    void ClearCurrentRecords();
    bool NeedAnimation(const char* method);
    void SaveByteCode(const std::string& sourceText);
    void LineCallback(AngelScript::asIScriptContext* context);

    CResource* m_manager;
    std::string m_moduleName;
    THolder<CAnimationData> m_animation;
    THolder<CDrawableObjectData> m_drawable;
    THolder<CSoundObjectData> m_sound;
    THolder<CParticleObjectData> m_particle;
    THolder<CClippingObjectData> m_clipping;
    AngelScript::asIScriptEngine* m_engine = nullptr;
    THolder<CResourceCache> m_cache;
    uint64_t m_lineBudget = kLineBudget;
    uint64_t m_linesRun = 0;
};

// "/cr <source> <destination>": compiles a script file into a byte-code file; false (with the
// reason on stdout or in the log) when no byte code was written.
bool CompileResourceScript(const std::string& source, const std::string& destination);

}  // namespace ZQ::HGENS
