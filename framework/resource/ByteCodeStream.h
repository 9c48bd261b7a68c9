#pragma once

#include <cstdint>
#include <string>

#include "framework/base/EngineRef.h"
#include "framework/resource/AngelScriptApi.h"
#include "framework/streams/Stream.h"

namespace ZQ::HGENS {

// Our byte-code files start with a header naming the library version that wrote them, the
// source they were built from and the length and checksum of the body, so byte code of another
// version, of an older source or damaged on disk is never handed to the library (which cannot
// tell and may crash on it).
struct CByteCodeHeader {
    static constexpr size_t kSize = 48;
    std::string version;  // asGetLibraryVersion() of the writer
    uint64_t sourceHash = 0;
    uint64_t bodySize = 0;
    uint64_t bodyHash = 0;

    static uint64_t HashSource(const void* data, size_t size);
    static CByteCodeHeader Current(uint64_t sourceHash);
    std::string Encode() const;
    // False when the bytes do not start with a header of ours.
    static bool Decode(const void* data, size_t size, CByteCodeHeader& out);
    // Whether the bytes after the header are exactly the body this header describes.
    bool MatchesBody(const void* file, size_t fileSize) const;
};

// Byte code read from the pack (or the working folder) and written to the working folder.
class CBinaryStreamHelp : public AngelScript::asIBinaryStream {
public:
    ~CBinaryStreamHelp() override;

    // Reads from these bytes; false when they are absent or not ours. A body that does not match
    // its header is refused too (damaged set).
    bool Attach(CResourceBytes bytes, CByteCodeHeader& header, bool* damaged = nullptr);
    // The same over bytes the caller keeps alive while this stream reads.
    bool Attach(const uint8_t* data, size_t size, CByteCodeHeader& header, bool* damaged = nullptr);
    // Opens path for writing (its folder created first); the header goes in at Commit, once the
    // body's length and checksum are known.
    bool OpenForOutput(const std::string& path, const CByteCodeHeader& header);
    // Writes header and body and puts the file in place; false (old file kept) when any write
    // failed.
    bool Commit();
    void Abandon();

    // A request past the end of the data fails instead of reading beyond it.
    int Read(void* buffer, AngelScript::asUINT size) override;
    int Write(const void* buffer, AngelScript::asUINT size) override;

private:
    CResourceBytes m_bytes;
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
    THolder<IDataOutputStream> m_out;
    CByteCodeHeader m_header;
    std::string m_body;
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
    CByteCodeHeader m_header;
    std::string m_body;
};

}  // namespace ZQ::HGENS
