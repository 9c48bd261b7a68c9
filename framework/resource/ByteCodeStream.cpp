/*
 * Reads and writes cached script bytecode files: a 48-byte header holding a fixed tag, the script
 * library version text, a source hash, the body length and a body hash, all integers
 * little-endian, followed by the body. CBinaryStreamHelp reads by attaching to the file bytes,
 * checking header and body, then handing out bytes sequentially from offset 48. Both helpers write
 * by gathering every Write call in memory and writing header and body on Commit. Abandon, which
 * the destructors also run, marks the stream failed before closing it.
 */
#include "framework/resource/ByteCodeStream.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

#include "framework/base/StringUtil.h"
#include "framework/streams/DataFileStreams.h"

namespace ZQ::HGENS {

namespace {

// The second form of our header: the first had no body length or checksum, so its files are
// "not ours" now and get rebuilt.
constexpr char kMagic[8] = {'Q', 'L', 'R', 'Y', 'A', 'S', 'B', '2'};
// The version field is 16 bytes and zero-padded; longer version text is cut to 16 bytes.
constexpr size_t kVersionBytes = 16;
constexpr size_t kSourceHashAt = sizeof(kMagic) + kVersionBytes;
constexpr size_t kBodySizeAt = kSourceHashAt + 8;
constexpr size_t kBodyHashAt = kBodySizeAt + 8;
static_assert(kBodyHashAt + 8 == CByteCodeHeader::kSize);

// Byte order is little-endian regardless of the host's own order.
void PutUInt64(std::string& bytes, size_t at, uint64_t value) {
    for (int i = 0; i < 8; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint64_t GetUInt64(const uint8_t* bytes) {
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return value;
}

// Folder creation errors are ignored, since opening the file fails in that case. The result is
// null when the file cannot be opened, which later makes Write return -1 and Commit return false.
THolder<IDataOutputStream> OpenOutput(const std::string& path, bool makeFolder) {
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (makeFolder && !folder.empty()) std::filesystem::create_directories(folder, ignored);
    THolder<IDataOutputStream> out = CreateDataOutputStream();
    if (!out->OpenW(Utf8ToWide(path))) return nullptr;
    return out;
}

// Returns the byte count taken: 0 for empty writes, and -1 without an open stream or for sizes
// beyond int.
int Collect(const IDataOutputStream* out, std::string& body, const void* buffer, AngelScript::asUINT size) {
    if (!out) return -1;
    if (size == 0) return 0;
    if (size > INT32_MAX) return -1;
    body.append(static_cast<const char*>(buffer), size);
    return static_cast<int>(size);
}

// Header and body in one go; the output stream replaces the file only when both got there.
bool CommitOutput(THolder<IDataOutputStream>& out, CByteCodeHeader& header, std::string& body) {
    if (!out) return false;
    // Filled from the collected body, so the header written always describes the body written
    // after it.
    header.bodySize = body.size();
    header.bodyHash = CByteCodeHeader::HashSource(body.data(), body.size());
    const std::string head = header.Encode();
    bool ok = body.size() <= static_cast<size_t>(INT32_MAX);
    ok = ok && out->Write(head.data(), static_cast<int>(head.size())) == static_cast<int>(head.size());
    ok = ok && out->Write(body.data(), static_cast<int>(body.size())) == static_cast<int>(body.size());
    if (!ok) out->SetFailed();
    // Close runs even after a failure, and the stream and body are released either way, so Commit
    // always leaves the helper empty.
    ok = out->Close() && ok;
    out.Reset();
    body.clear();
    return ok;
}

void AbandonOutput(THolder<IDataOutputStream>& out, std::string& body) {
    body.clear();
    if (!out) return;
    out->SetFailed();  // closing a failed stream keeps the old file
    out->Close();
    out.Reset();
}

}  // namespace

uint64_t CByteCodeHeader::HashSource(const void* data, size_t size) {
    // FNV-1a: cheap, tells one version of the script from another and catches damage on disk.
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
    PutUInt64(bytes, kSourceHashAt, sourceHash);
    PutUInt64(bytes, kBodySizeAt, bodySize);
    PutUInt64(bytes, kBodyHashAt, bodyHash);
    return bytes;
}

bool CByteCodeHeader::Decode(const void* data, size_t size, CByteCodeHeader& out) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (!bytes || size < kSize || std::memcmp(bytes, kMagic, sizeof(kMagic)) != 0) return false;
    const char* version = reinterpret_cast<const char*>(bytes + sizeof(kMagic));
    // strnlen stops at 16, so a full-width version without a terminator still reads correctly.
    out.version.assign(version, strnlen(version, kVersionBytes));
    out.sourceHash = GetUInt64(bytes + kSourceHashAt);
    out.bodySize = GetUInt64(bytes + kBodySizeAt);
    out.bodyHash = GetUInt64(bytes + kBodyHashAt);
    return true;
}

bool CByteCodeHeader::MatchesBody(const void* file, size_t fileSize) const {
    // The length must match exactly, so both truncated files and trailing bytes fail: with
    // bodySize 1000 only a 1048-byte file passes, and then its hash is checked.
    if (!file || fileSize < kSize || fileSize - kSize != bodySize) return false;
    return HashSource(static_cast<const uint8_t*>(file) + kSize, fileSize - kSize) == bodyHash;
}

CBinaryStreamHelp::~CBinaryStreamHelp() {
    Abandon();
}

bool CBinaryStreamHelp::Attach(CResourceBytes bytes, CByteCodeHeader& header, bool* damaged) {
    // Keeping the resource bytes in the helper keeps m_data valid for later reads.
    m_bytes = std::move(bytes);
    return Attach(m_bytes.Data(), m_bytes.Size(), header, damaged);
}

bool CBinaryStreamHelp::Attach(const uint8_t* data, size_t size, CByteCodeHeader& header, bool* damaged) {
    // State is reset first, so a failed attach leaves a reader whose every non-empty Read returns
    // -1.
    if (damaged) *damaged = false;
    m_data = nullptr;
    m_size = 0;
    m_position = CByteCodeHeader::kSize;
    if (!data || !CByteCodeHeader::Decode(data, size, header)) return false;
    // damaged tells a recognised header with a wrong body apart from bytes that are not in this
    // format at all.
    if (!header.MatchesBody(data, size)) {
        if (damaged) *damaged = true;
        return false;
    }
    m_data = data;
    m_size = size;
    return true;
}

bool CBinaryStreamHelp::OpenForOutput(const std::string& path, const CByteCodeHeader& header) {
    m_body.clear();
    m_header = header;
    m_out = OpenOutput(path, true);
    return static_cast<bool>(m_out);
}

bool CBinaryStreamHelp::Commit() {
    return CommitOutput(m_out, m_header, m_body);
}

void CBinaryStreamHelp::Abandon() {
    AbandonOutput(m_out, m_body);
}

int CBinaryStreamHelp::Read(void* buffer, AngelScript::asUINT size) {
    if (size == 0) return 0;
    // Testing m_position > m_size first keeps the subtraction from wrapping. A read is all or
    // nothing: with a 58-byte file at position 48, reading 12 bytes returns -1 and the position
    // does not move.
    if (!m_data || m_position > m_size || size > m_size - m_position) return -1;
    std::memcpy(buffer, m_data + m_position, size);
    m_position += size;
    return static_cast<int>(size);
}

int CBinaryStreamHelp::Write(const void* buffer, AngelScript::asUINT size) {
    return Collect(m_out.Get(), m_body, buffer, size);
}

CBinaryStreamCompilerHelp::~CBinaryStreamCompilerHelp() {
    Abandon();
}

bool CBinaryStreamCompilerHelp::Open(const std::string& path, const CByteCodeHeader& header) {
    m_body.clear();
    m_header = header;
    // Unlike OpenForOutput, this requires the parent folder to exist already.
    m_out = OpenOutput(path, false);
    return static_cast<bool>(m_out);
}

bool CBinaryStreamCompilerHelp::Commit() {
    return CommitOutput(m_out, m_header, m_body);
}

void CBinaryStreamCompilerHelp::Abandon() {
    AbandonOutput(m_out, m_body);
}

int CBinaryStreamCompilerHelp::Write(const void* buffer, AngelScript::asUINT size) {
    return Collect(m_out.Get(), m_body, buffer, size);
}

}  // namespace ZQ::HGENS
