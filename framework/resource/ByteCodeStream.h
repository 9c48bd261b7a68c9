#pragma once

#include <cstdint>
#include <string>

#include "framework/base/EngineRef.h"
#include "framework/resource/AngelScriptApi.h"
#include "framework/streams/Stream.h"

namespace ZQ::HGENS {

// Our byte-code files start with a header naming the library version that wrote them and the
// source they were built from, so byte code of another version or of an older source is never
// handed to the library (which cannot tell and may misread it).
struct CByteCodeHeader {
    static constexpr size_t kSize = 32;
    std::string version;  // asGetLibraryVersion() of the writer
    uint64_t sourceHash = 0;

    static uint64_t HashSource(const void* data, size_t size);
    static CByteCodeHeader Current(uint64_t sourceHash);
    std::string Encode() const;
    // False when the bytes do not start with a header of ours.
    static bool Decode(const void* data, size_t size, CByteCodeHeader& out);
};

// Byte code read from the pack (or the working folder) and written to the working folder.
class CBinaryStreamHelp : public AngelScript::asIBinaryStream {
public:
    ~CBinaryStreamHelp() override;

    // Reads from these bytes; false when they are absent or not ours.
    bool Attach(CResourceBytes bytes, CByteCodeHeader& header);
    // Opens path for writing (its folder created first) and writes the header.
    bool OpenForOutput(const std::string& path, const CByteCodeHeader& header);
    // Puts the written file in place; false (old file kept) when any write failed.
    bool Commit();
    void Abandon();

    // A request past the end of the data fails instead of reading beyond it.
    int Read(void* buffer, AngelScript::asUINT size) override;
    int Write(const void* buffer, AngelScript::asUINT size) override;

private:
    CResourceBytes m_bytes;
    size_t m_position = 0;
    THolder<IDataOutputStream> m_out;
};

// The "/cr" destination: a byte-code file at a path given on the command line.
class CBinaryStreamCompilerHelp : public AngelScript::asIBinaryStream {
public:
    ~CBinaryStreamCompilerHelp() override;
    bool Open(const std::string& path, const CByteCodeHeader& header);
    bool Commit();
    void Abandon();
    int Read(void*, AngelScript::asUINT) override { return -1; }
    int Write(const void* buffer, AngelScript::asUINT size) override;

private:
    THolder<IDataOutputStream> m_out;
};

}  // namespace ZQ::HGENS
