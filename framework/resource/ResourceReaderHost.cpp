/*
 * Runs the resource script from start to finish. The constructor creates an AngelScript engine and
 * takes the texture cache. RegisterInterface exposes the reader type and its methods. LoadScript
 * then makes the "animation" module from byte code or from source. Execute calls FillResource with
 * this reader, so the script's calls come back into the methods in ResourceReaderMethods.cpp.
 * BuildFromSource, LoadByteCode, SaveByteCode and Execute all use the one module name, and each
 * build or load recreates the module. Compile and CompileResourceScript reuse the same
 * registration and build to write byte code to a chosen file, with no resource manager.
 */
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>

#include "framework/base/EngineRef.h"
#include "framework/resource/AngelScriptApi.h"
#include "framework/resource/ByteCodeStream.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceReader.h"

namespace ZQ::HGENS {

namespace AS = AngelScript;
// The library's registration macros name its helpers unqualified.
using namespace AngelScript;

namespace {

// Every declaration in kMethods and the parameter type in kEntry name the type by this text, so
// they must agree with it.
constexpr const char* kTypeName = "CResourceReader";
// Execute finds the entry by this exact declaration, so a script function with any other signature
// is reported as not found.
constexpr const char* kEntry = "void FillResource(CResourceReader@)";
// On disk below the working folder; the engine's loader finds it there when the pack has none.
constexpr const char* kByteCodeOutput = "Animation/effects.bs";

// Handles the script copies or drops adjust the same count that CRefCount keeps for the reader.
void ScriptAddRef(CResourceReader* reader) {
    reader->AddRef();
}

void ScriptRelease(CResourceReader* reader) {
    reader->Release();
}

// One script method: the declaration text the script sees and the native member it calls.
struct CMethod {
    const char* declaration;
    AS::asSFuncPtr function;
};

// Registered in this order. The library refuses a trailing ';' in a declaration.
const CMethod kMethods[CResourceReader::kMethodCount] = {
    {"void AddFont(string&in)", asMETHOD(CResourceReader, AddFont)},
    {"void AddHGESpriteInfo(string&in, int, float, float, float, float)",
     asMETHOD(CResourceReader, AddHGESpriteInfo)},
    {"void AddNamedPart(string&in, int, int, int)", asMETHOD(CResourceReader, AddNamedPart)},
    {"void AddSoundInfo(string&in)", asMETHOD(CResourceReader, AddSoundInfo)},
    {"void AddSubstAnimation(string&in, string&in)", asMETHOD(CResourceReader, AddSubstAnimation)},
    {"void AddTextFile(string&in)", asMETHOD(CResourceReader, AddTextFile)},
    {"void AddTextInfo(string&in, int, int, int, int, int)", asMETHOD(CResourceReader, AddTextInfo)},
    {"void AddTexture(string&in)", asMETHOD(CResourceReader, AddTexture)},
    {"void CreateAnimationData(string&in)", asMETHOD(CResourceReader, CreateAnimationData)},
    {"void CreateClippingObjectData(string&in)", asMETHOD(CResourceReader, CreateClippingObjectData)},
    {"void CreateModule(string&in)", asMETHOD(CResourceReader, CreateModule)},
    {"void CreateParticleSystem(string&in)", asMETHOD(CResourceReader, CreateParticleSystem)},
    {"void CreateSoundObjectData(string&in)", asMETHOD(CResourceReader, CreateSoundObjectData)},
    {"void CreateSpriteObjectData(string&in)", asMETHOD(CResourceReader, CreateSpriteObjectData)},
    {"void CreateTextSpriteObjectData(string&in)", asMETHOD(CResourceReader, CreateTextSpriteObjectData)},
    {"void AddActionSound(int, int)", asMETHOD(CResourceReader, AddActionSound)},
    {"void AddColor(int, int, int, int, int, int)", asMETHOD(CResourceReader, AddColor)},
    {"void AddBlendMode(int, int)", asMETHOD(CResourceReader, AddBlendMode)},
    {"void AddCommandSubstAnimation(string&in, int)", asMETHOD(CResourceReader, AddCommandSubstAnimation)},
    {"void AddFlip(int, int)", asMETHOD(CResourceReader, AddFlip)},
    {"void AddHotspot(int, int, int, int)", asMETHOD(CResourceReader, AddHotspot)},
    {"void AddSpriteIDResource(int, int)", asMETHOD(CResourceReader, AddSpriteIDResource)},
    {"void AddTextSpriteIDResource(int, int)", asMETHOD(CResourceReader, AddTextSpriteIDResource)},
    {"void AddSndIDResource(int, int)", asMETHOD(CResourceReader, AddSndIDResource)},
    {"void AddLayer(int, int)", asMETHOD(CResourceReader, AddLayer)},
    {"void AddOffset(int, int, int, int)", asMETHOD(CResourceReader, AddOffset)},
    {"void AddOpaque(int, int, int)", asMETHOD(CResourceReader, AddOpaque)},
    {"void AddParamSound(int, int, int)", asMETHOD(CResourceReader, AddParamSound)},
    {"void AddParticleCommand(int, int)", asMETHOD(CResourceReader, AddParticleCommand)},
    {"void AddParticleID(int, int)", asMETHOD(CResourceReader, AddParticleID)},
    {"void AddParticleIDSprite(int, int)", asMETHOD(CResourceReader, AddParticleIDSprite)},
    {"void AddRotate(float, int, int)", asMETHOD(CResourceReader, AddRotate)},
    {"void AddSkew(int, int, int, int)", asMETHOD(CResourceReader, AddSkew)},
    {"void AddZoom(int, int, int, int)", asMETHOD(CResourceReader, AddZoom)},
    {"void AddParamModifier(int, int, int, float, float, float fPeriodMin, float fPeriodMax)",
     asMETHOD(CResourceReader, AddParamModifier)},
};

}  // namespace

// m_engine may be null, and each public method that uses it checks it first.
CResourceReader::CResourceReader(CResource* manager)
    : m_manager(manager),
      m_engine(AS::asCreateScriptEngine(ANGELSCRIPT_VERSION)),
      m_cache(CResourceCache::Instance()) {}

CResourceReader::~CResourceReader() {
    if (m_engine) m_engine->ShutDownAndRelease();
}

// Writes compile and run messages to the engine log as "section (row, col) | kind | text". A null
// section or text is printed as empty, so the format never receives a null pointer.
void CResourceReader::MessageCallback(const AS::asSMessageInfo* message) {
    const char* type = "ERR ";
    if (message->type == AS::asMSGTYPE_WARNING)
        type = "WARN ";
    else if (message->type == AS::asMSGTYPE_INFORMATION)
        type = "INFO ";
    CEngineRef hge;
    hge->System_Log("ANGELSCRIPT: %s (%d, %d) | %s | %s\n", message->section ? message->section : "",
                    message->row, message->col, type, message->message ? message->message : "");
}

// The message callback is set first so that registration errors are logged. The string type must
// exist before any declaration that uses string&in.
int CResourceReader::RegisterInterface() {
    if (!m_engine) return 0;
    m_engine->SetMessageCallback(asMETHOD(CResourceReader, MessageCallback), this, AS::asCALL_THISCALL);
    // Unbounded recursion ends in a script exception long before it uses up memory.
    m_engine->SetEngineProperty(AS::asEP_MAX_STACK_SIZE, kMaxStackBytes);
    m_engine->SetEngineProperty(AS::asEP_MAX_CALL_STACK_SIZE, kMaxCallDepth);
    // Picks the generic form itself when the library was built with AS_MAX_PORTABILITY.
    AS::RegisterStdString(m_engine);
    // No factory is registered, so scripts cannot create a reader; they only get the handle passed
    // to FillResource.
    m_engine->RegisterObjectType(kTypeName, 0, AS::asOBJ_REF);
    m_engine->RegisterObjectBehaviour(kTypeName, AS::asBEHAVE_ADDREF, "void f()", asFUNCTION(ScriptAddRef),
                                      AS::asCALL_CDECL_OBJLAST);
    m_engine->RegisterObjectBehaviour(kTypeName, AS::asBEHAVE_RELEASE, "void f()", asFUNCTION(ScriptRelease),
                                      AS::asCALL_CDECL_OBJLAST);
    int registered = 0;
    // A method that fails to register is logged and left out. The count lets a caller compare the
    // result with kMethodCount.
    for (const CMethod& method : kMethods) {
        if (m_engine->RegisterObjectMethod(kTypeName, method.declaration, method.function,
                                           AS::asCALL_THISCALL) >= 0)
            ++registered;
        else {
            CEngineRef hge;
            hge->System_Log("ANGELSCRIPT: can't register %s", method.declaration);
        }
    }
    return registered;
}

// asGM_ALWAYS_CREATE replaces any module of the same name, so a build never mixes with an earlier
// load. The section takes the module's name, which is then the section shown in compile messages.
bool CResourceReader::BuildFromSource(const std::string& text) {
    if (!m_engine) return false;
    AS::asIScriptModule* module = m_engine->GetModule(kModuleName, AS::asGM_ALWAYS_CREATE);
    if (!module || module->AddScriptSection(kModuleName, text.data(), text.size(), 0) < 0) return false;
    return module->Build() >= 0;
}

// Registration comes first because both loading byte code and building from source need the types
// and methods to be present.
void CResourceReader::LoadScript() {
    RegisterInterface();
    if (!m_engine) return;
    CEngineRef hge;
    // The source is read even when byte code exists, because only its hash can show whether that
    // byte code is current.
    const CResourceBytes text(kSourcePath);
    const bool haveSource = static_cast<bool>(text);
    const std::string source(text.View());
    const uint64_t sourceHash = CByteCodeHeader::HashSource(source.data(), source.size());

    // Byte code is used whenever it loads. With no source there is nothing to compare, so the hash
    // check is skipped.
    if (const CResourceBytes code(kByteCodePath);
        code && LoadByteCode(code.Data(), code.Size(), haveSource ? &sourceHash : nullptr))
        return;
    // This is reached when byte code is missing or rejected and there is no source to build from.
    if (!haveSource) {
        hge->System_Log("ANGELSCRIPT: no resource script %s", kSourcePath);
        return;
    }
    // A failed build saves nothing, so the next start builds the source again.
    if (BuildFromSource(source)) SaveByteCode(source);
}

// A load that fails after the module was created discards that module again.
bool CResourceReader::LoadByteCode(const uint8_t* data, size_t size, const uint64_t* sourceHash) {
    if (!m_engine) return false;
    CEngineRef hge;
    CBinaryStreamHelp stream;
    CByteCodeHeader header;
    bool damaged = false;
    // Byte code is used only when we wrote it with this library version from this very source
    // (or no source is there to tell) and its body is whole; anything else is built from the
    // source instead.
    if (!stream.Attach(data, size, header, &damaged)) {
        // When Attach fails without setting damaged, the bytes are simply not our byte code, and
        // that case is not logged.
        if (damaged)
            hge->System_Log("ANGELSCRIPT: byte code %s is damaged; %s", kByteCodePath,
                            sourceHash ? "building the source" : "not loaded");
        return false;
    }
    // A version or hash mismatch means a stale file, which is expected, so it is rejected without
    // a log entry.
    if (header.version != AS::asGetLibraryVersion() || (sourceHash && header.sourceHash != *sourceHash))
        return false;
    AS::asIScriptModule* module = m_engine->GetModule(kModuleName, AS::asGM_ALWAYS_CREATE);
    if (module && module->LoadByteCode(&stream) >= 0) return true;
    hge->System_Log("ANGELSCRIPT: byte code %s does not load; %s", kByteCodePath,
                    sourceHash ? "building the source" : "not loaded");
    // Discarding the module leaves nothing half-loaded for a later build or for Execute to find.
    if (module) m_engine->DiscardModule(kModuleName);
    return false;
}

// This runs only after a successful build, so m_engine exists. The header stores the source hash
// that LoadByteCode later compares.
void CResourceReader::SaveByteCode(const std::string& sourceText) {
    AS::asIScriptModule* module = m_engine->GetModule(kModuleName, AS::asGM_ONLY_IF_EXISTS);
    if (!module) return;
    CBinaryStreamHelp stream;
    if (!stream.OpenForOutput(kByteCodeOutput, CByteCodeHeader::Current(CByteCodeHeader::HashSource(
                                                   sourceText.data(), sourceText.size()))))
        return;
    // The stream is committed only after a complete save. A failed save is abandoned instead.
    if (module->SaveByteCode(&stream) >= 0)
        stream.Commit();
    else
        stream.Abandon();
}

// The library calls this for each script line. Abort makes Execute return asEXECUTION_ABORTED.
// With the default budget, the 20,000,001st line aborts.
void CResourceReader::LineCallback(AS::asIScriptContext* context) {
    if (++m_linesRun > m_lineBudget) context->Abort();
}

void CResourceReader::Execute() {
    if (!m_engine) return;
    CEngineRef hge;
    // Execute needs a module made by LoadScript; without one the entry is logged as not found.
    AS::asIScriptModule* module = m_engine->GetModule(kModuleName, AS::asGM_ONLY_IF_EXISTS);
    AS::asIScriptFunction* entry = module ? module->GetFunctionByDecl(kEntry) : nullptr;
    if (!entry) {
        hge->System_Log("ANGELSCRIPT: %s not found", kEntry);
        return;
    }
    AS::asIScriptContext* context = m_engine->CreateContext();
    if (!context) return;
    // An endless loop or recursion in the script must end the start with a message, not hang it.
    m_linesRun = 0;
    context->SetLineCallback(asMETHOD(CResourceReader, LineCallback), this, AS::asCALL_THISCALL);
    // Argument 0 is the CResourceReader@ parameter. Passing this reader means the script's calls
    // fill this reader's manager and cache.
    if (context->Prepare(entry) >= 0 && context->SetArgObject(0, this) >= 0) {
        int result = context->Execute();
        // Script exceptions, including running past the stack-size or call-depth limits, are
        // logged with the line where they occurred.
        if (result == AS::asEXECUTION_EXCEPTION) {
            const char* section = nullptr;
            int line = context->GetExceptionLineNumber(nullptr, &section);
            hge->System_Log("ANGELSCRIPT: %s (%d, 0) | ERR  | %s", section ? section : "", line,
                            context->GetExceptionString());
        } else if (result == AS::asEXECUTION_ABORTED) {
            const char* section = nullptr;
            // Level 0 is the innermost function, so the log names the line that was running when
            // the budget ran out.
            int line = context->GetLineNumber(0, nullptr, &section);
            hge->System_Log(
                "ANGELSCRIPT: %s (%d, 0) | ERR  | FillResource stopped after %llu lines: the "
                "resource script runs too long",
                section ? section : "", line, static_cast<unsigned long long>(m_lineBudget));
        }
    }
    // The context is released on every path once it exists, including when Prepare or SetArgObject
    // fails.
    context->Release();
}

// Failures are printed to stdout for the command line. Build errors still reach the log through
// the message callback.
bool CResourceReader::Compile(const std::string& source, const std::string& destination) {
    RegisterInterface();
    std::ifstream file(source, std::ios::binary);
    if (!file) {
        std::cout << "ERROR can't open source file " << source << " for read " << '\n' << std::flush;
        return false;
    }
    // The bytes as they are, as the loader reads them: its hash must find this byte code current.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();
    // Errors were logged by the message callback; a failed build writes no byte code.
    if (!BuildFromSource(text)) return false;
    CBinaryStreamCompilerHelp stream;
    // The header hashes exactly these bytes, which is the same hash LoadScript computes, so the
    // written byte code counts as current for this file.
    if (!stream.Open(destination,
                     CByteCodeHeader::Current(CByteCodeHeader::HashSource(text.data(), text.size())))) {
        std::cout << "ERROR can't open destination file " << destination << " for write " << '\n'
                  << std::flush;
        return false;
    }
    AS::asIScriptModule* module = m_engine->GetModule(kModuleName, AS::asGM_ONLY_IF_EXISTS);
    // Commit must also succeed. Anything less abandons the output file.
    if (module && module->SaveByteCode(&stream) >= 0 && stream.Commit()) return true;
    stream.Abandon();
    std::cout << "ERROR can't open destination file " << destination << " for write " << '\n' << std::flush;
    return false;
}

// A null manager is enough here, because Compile only builds and saves and never runs
// FillResource.
bool CompileResourceScript(const std::string& source, const std::string& destination) {
    THolder<CResourceReader> reader(new CResourceReader(nullptr));
    return reader->Compile(source, destination);
}

}  // namespace ZQ::HGENS
