#include "platform/hge/ProgramCache.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/Folders.h"

namespace ZQ::Platform {

namespace {

// File: magic, binary format, binary length, FNV-1a of the binary, the binary.
constexpr char kMagic[4] = {'Q', 'P', 'B', '1'};
constexpr size_t kHeaderBytes = 4 + 4 + 4 + 8;
constexpr uint32_t kMaxBinaryBytes = 16u << 20;

uint64_t Fnv(uint64_t hash, const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ p[i]) * 1099511628211ull;
    return hash;
}

uint64_t FnvString(uint64_t hash, const char* text) {
    // The terminator separates the pieces, so "ab" + "c" and "a" + "bc" differ.
    return text ? Fnv(hash, text, std::strlen(text) + 1) : Fnv(hash, "", 1);
}

const char* GlString(GLenum name) {
    return reinterpret_cast<const char*>(glGetString(name));
}

}  // namespace

void CProgramCache::Open(const std::string& folder) {
    m_folder.clear();
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (folder.empty() || formats <= 0) return;
    m_folder = folder;
    m_driver = 1469598103934665603ull;
    for (GLenum name : {GL_VENDOR, GL_RENDERER, GL_VERSION, GL_SHADING_LANGUAGE_VERSION})
        m_driver = FnvString(m_driver, GlString(name));
}

uint64_t CProgramCache::Key(std::initializer_list<const char*> vertex,
                            std::initializer_list<const char*> fragment) const {
    uint64_t key = FnvString(m_driver, "vertex");
    for (const char* piece : vertex)
        key = FnvString(key, piece);
    key = FnvString(key, "fragment");
    for (const char* piece : fragment)
        key = FnvString(key, piece);
    return key;
}

std::string CProgramCache::PathOf(uint64_t key) const {
    char name[32];
    std::snprintf(name, sizeof(name), "/%016llx.bin", static_cast<unsigned long long>(key));
    return m_folder + name;
}

GLuint CProgramCache::Load(uint64_t key) const {
    if (!Enabled()) return 0;
    std::string bytes;
    // The size is checked before anything is read: a huge file costs no memory.
    if (!ReadWholeFile(PathOf(key), bytes, kHeaderBytes + kMaxBinaryBytes)) return 0;
    uint32_t format = 0, length = 0;
    uint64_t sum = 0;
    if (bytes.size() >= kHeaderBytes && std::memcmp(bytes.data(), kMagic, 4) == 0) {
        std::memcpy(&format, bytes.data() + 4, 4);
        std::memcpy(&length, bytes.data() + 8, 4);
        std::memcpy(&sum, bytes.data() + 12, 8);
    }
    // Only a whole file whose bytes are the ones written reaches the driver.
    const char* binary = bytes.data() + kHeaderBytes;
    if (length == 0 || length > kMaxBinaryBytes || bytes.size() - kHeaderBytes != length ||
        Fnv(1469598103934665603ull, binary, length) != sum) {
        Log("Shader program cache: %s is damaged; compiling the program", PathOf(key).c_str());
        return 0;
    }
    GLuint program = glCreateProgram();
    glProgramBinary(program, format, binary, static_cast<GLsizei>(length));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked) return program;
    glDeleteProgram(program);
    return 0;
}

void CProgramCache::PrepareForStore(GLuint program) const {
    if (Enabled()) glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
}

void CProgramCache::Store(uint64_t key, GLuint program) const {
    if (!Enabled()) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<uint32_t>(length) > kMaxBinaryBytes) return;
    std::vector<char> file(kHeaderBytes + static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, file.data() + kHeaderBytes);
    if (written != length) return;
    const uint32_t format32 = format, length32 = static_cast<uint32_t>(length);
    const uint64_t sum = Fnv(1469598103934665603ull, file.data() + kHeaderBytes, length32);
    std::memcpy(file.data(), kMagic, 4);
    std::memcpy(file.data() + 4, &format32, 4);
    std::memcpy(file.data() + 8, &length32, 4);
    std::memcpy(file.data() + 12, &sum, 8);
    if (!CreateFolders(m_folder, 0700)) return;
    // Engines of several processes may store the same program at once: each writes a file of its
    // own and renames it into place, so a reader finds a whole file or none.
    WriteFileAtomically(PathOf(key), file.data(), file.size());
}

}  // namespace ZQ::Platform
