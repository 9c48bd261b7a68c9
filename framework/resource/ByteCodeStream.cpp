#include "framework/resource/ByteCodeStream.h"

#include <cstring>
#include <filesystem>
#include <utility>

#include "framework/base/StringUtil.h"
#include "framework/streams/DataFileStreams.h"

namespace ZQ::HGENS {

namespace {

constexpr char kMagic[8] = {'Q', 'L', 'R', 'Y', 'A', 'S', 'B', 'C'};
constexpr size_t kVersionBytes = 16;

THolder<IDataOutputStream> OpenOutput(const std::string& path, const CByteCodeHeader& header,
                                      bool makeFolder) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (makeFolder && !folder.empty()) std::filesystem::create_directories(folder, ignored);
    THolder<IDataOutputStream> out = CreateDataOutputStream();
    if (!out->OpenW(Utf8ToWide(path))) return nullptr;
    const std::string bytes = header.Encode();
    out->Write(bytes.data(), static_cast<int>(bytes.size()));
    return out;
}

int WriteTo(IDataOutputStream* out, const void* buffer, AngelScript::asUINT size) {
    if (!out) return -1;
    if (size == 0) return 0;
    if (size > INT32_MAX || out->Write(buffer, static_cast<int>(size)) != static_cast<int>(size)) return -1;
    return static_cast<int>(size);
}

}  // namespace

uint64_t CByteCodeHeader::HashSource(const void* data, size_t size) {
    // FNV-1a: cheap, and only has to tell one version of the script from another.
    uint64_t hash = 14695981039346656037ull;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

CByteCodeHeader CByteCodeHeader::Current(uint64_t sourceHash) {
    CByteCodeHeader header;
    header.version = AngelScript::asGetLibraryVersion();
    header.sourceHash = sourceHash;
    return header;
}

std::string CByteCodeHeader::Encode() const {
    std::string bytes(kSize, '\0');
    std::memcpy(bytes.data(), kMagic, sizeof(kMagic));
    std::memcpy(bytes.data() + sizeof(kMagic), version.data(), std::min(version.size(), kVersionBytes));
    for (int i = 0; i < 8; ++i)
        bytes[sizeof(kMagic) + kVersionBytes + i] = static_cast<char>((sourceHash >> (8 * i)) & 0xFF);
    return bytes;
}

bool CByteCodeHeader::Decode(const void* data, size_t size, CByteCodeHeader& out) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!bytes || size < kSize || std::memcmp(bytes, kMagic, sizeof(kMagic)) != 0) return false;
    const char* version = reinterpret_cast<const char*>(bytes + sizeof(kMagic));
    out.version.assign(version, strnlen(version, kVersionBytes));
    out.sourceHash = 0;
    for (int i = 0; i < 8; ++i)
        out.sourceHash |= static_cast<uint64_t>(bytes[sizeof(kMagic) + kVersionBytes + i]) << (8 * i);
    return true;
}

CBinaryStreamHelp::~CBinaryStreamHelp() {
    Abandon();
}

bool CBinaryStreamHelp::Attach(CResourceBytes bytes, CByteCodeHeader& header) {
    m_bytes = std::move(bytes);
    m_position = CByteCodeHeader::kSize;
    return m_bytes && CByteCodeHeader::Decode(m_bytes.Data(), m_bytes.Size(), header);
}

bool CBinaryStreamHelp::OpenForOutput(const std::string& path, const CByteCodeHeader& header) {
    m_out = OpenOutput(path, header, true);
    return static_cast<bool>(m_out);
}

bool CBinaryStreamHelp::Commit() {
    if (!m_out) return false;
    bool ok = m_out->Close();
    m_out.Reset();
    return ok;
}

void CBinaryStreamHelp::Abandon() {
    if (!m_out) return;
    m_out->SetFailed();  // closing a failed stream keeps the old file
    m_out->Close();
    m_out.Reset();
}

int CBinaryStreamHelp::Read(void* buffer, AngelScript::asUINT size) {
    if (size == 0) return 0;
    if (!m_bytes || m_position > m_bytes.Size() || size > m_bytes.Size() - m_position) return -1;
    std::memcpy(buffer, m_bytes.Data() + m_position, size);
    m_position += size;
    return static_cast<int>(size);
}

int CBinaryStreamHelp::Write(const void* buffer, AngelScript::asUINT size) {
    return WriteTo(m_out.Get(), buffer, size);
}

CBinaryStreamCompilerHelp::~CBinaryStreamCompilerHelp() {
    Abandon();
}

bool CBinaryStreamCompilerHelp::Open(const std::string& path, const CByteCodeHeader& header) {
    m_out = OpenOutput(path, header, false);
    return static_cast<bool>(m_out);
}

bool CBinaryStreamCompilerHelp::Commit() {
    if (!m_out) return false;
    bool ok = m_out->Close();
    m_out.Reset();
    return ok;
}

void CBinaryStreamCompilerHelp::Abandon() {
    if (!m_out) return;
    m_out->SetFailed();
    m_out->Close();
    m_out.Reset();
}

int CBinaryStreamCompilerHelp::Write(const void* buffer, AngelScript::asUINT size) {
    return WriteTo(m_out.Get(), buffer, size);
}

}  // namespace ZQ::HGENS
