/*
 * Loads game resources by relative name from attached zip packs read through libzip, falling back
 * to files on disk. Attach opens each pack once and indexes its file entries under their
 * normalized, lower-cased paths; Load normalizes the requested name the same way, asks the packs
 * in the order they were attached, and only then looks on disk, matching each path component
 * without regard to case. Every returned buffer comes from malloc, is owned by the caller and goes
 * back through Free. The single instance is reached through Get.
 */
#include "platform/hge/ResourcePack.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/Log.h"
#include "platform/os/RegularFile.h"

namespace ZQ::Platform {

namespace {

// No file of the game comes near this; a bigger size claimed by a pack entry is damage.
constexpr uint64_t kMaxFileSize = 512ull << 20;

// Folds only ASCII letters, independent of locale, so pack keys and lookup keys fold identically.
std::string LowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Owns its zip handle; zip_discard closes it without writing anything back. fileSize stays 0 when
// stat fails, and then any entry claiming packed bytes is refused by ReadEntry.
struct CPack {
    zip_t* zip = nullptr;
    std::string path;
    uint64_t fileSize = 0;
    // Lower-cased normalized path to entry index.
    std::unordered_map<std::string, zip_uint64_t> index;
    ~CPack() {
        if (zip) zip_discard(zip);
    }
};

// Reads a whole entry into a malloc'd buffer; on any failure it logs and returns nullptr, leaving
// size untouched.
void* ReadEntry(CPack& pack, zip_uint64_t entry, const char* name, uint32_t* size) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(pack.zip, entry, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_COMP_SIZE)) {
        Log("Resource_Load: damaged entry \"%s\" in %s", name, pack.path.c_str());
        return nullptr;
    }
    // Sizes from the directory are checked before anything is allocated for them.
    if (st.size > kMaxFileSize || st.comp_size > pack.fileSize) {
        Log("Resource_Load: damaged entry \"%s\" in %s: it claims %llu bytes (%llu packed)", name,
            pack.path.c_str(), static_cast<unsigned long long>(st.size),
            static_cast<unsigned long long>(st.comp_size));
        return nullptr;
    }
    zip_file_t* file = zip_fopen_index(pack.zip, entry, 0);
    if (!file) {
        Log("Resource_Load: can't open \"%s\" in %s: %s", name, pack.path.c_str(), zip_strerror(pack.zip));
        return nullptr;
    }
    const zip_uint64_t total = st.size;
    // One byte for an empty entry, so success still returns a non-null pointer.
    auto* data = static_cast<uint8_t*>(std::malloc(total ? total : 1));
    zip_uint64_t done = 0;
    bool ok = data != nullptr;
    while (ok && done < total) {
        // zip_fread may return fewer bytes than asked, so this loops; 0 or a negative count before
        // total means the data ended early or failed.
        zip_int64_t n = zip_fread(file, data + done, total - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<zip_uint64_t>(n);
    }
    // The checksum is verified when the entry reports its end, so read once more.
    uint8_t extra;
    // A further byte read must return 0: anything else means the entry holds more than its claimed
    // size or its check failed.
    if (ok && zip_fread(file, &extra, 1) != 0) ok = false;
    if (!ok)
        Log("Resource_Load: damaged entry \"%s\" in %s: %s", name, pack.path.c_str(),
            zip_file_strerror(file));
    zip_fclose(file);
    if (!ok) {
        std::free(data);
        return nullptr;
    }
    // total is at most kMaxFileSize (512 MiB), so it fits in 32 bits.
    if (size) *size = static_cast<uint32_t>(total);
    return data;
}

// Finds the relative path on disk, matching each component without regard to case when the
// exact spelling is missing (pack names come from Windows data).
bool ResolveOnDisk(const std::string& rel, std::string* out) {
    struct stat st;
    if (stat(rel.c_str(), &st) == 0) {
        *out = rel;
        return true;
    }
    std::string dir;
    size_t start = 0;
    // For "Data/gfx/A.png" with only "data/GFX/a.png" on disk, "Data" fails stat, "data" is found
    // by scanning ".", then "GFX" inside "data", and so on; readdir's first case-insensitive match
    // wins.
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string::npos) end = rel.size();
        std::string part = rel.substr(start, end - start);
        std::string candidate = dir.empty() ? part : dir + "/" + part;
        if (stat(candidate.c_str(), &st) != 0) {
            // The first component is looked up in the current directory.
            DIR* d = opendir(dir.empty() ? "." : dir.c_str());
            if (!d) return false;
            bool found = false;
            while (dirent* e = readdir(d)) {
                if (strcasecmp(e->d_name, part.c_str()) == 0) {
                    candidate = dir.empty() ? std::string(e->d_name) : dir + "/" + e->d_name;
                    found = true;
                    break;
                }
            }
            closedir(d);
            if (!found) return false;
        }
        dir = candidate;
        start = end + 1;
    }
    *out = dir;
    return true;
}

void* ReadDisk(const std::string& rel, const char* name, uint32_t* size) {
    std::string path;
    if (!ResolveOnDisk(rel, &path)) return nullptr;
    CRegularFile file;
    if (file.Open(path, kMaxFileSize) != EFileOpen::Opened) return nullptr;
    const size_t total = static_cast<size_t>(file.Size());
    auto* data = static_cast<uint8_t*>(std::malloc(total ? total : 1));
    if (!data || !file.ReadAll(data)) {
        Log("Resource_Load: can't read \"%s\"", name);
        std::free(data);
        return nullptr;
    }
    if (size) *size = static_cast<uint32_t>(total);
    return data;
}

}  // namespace

struct CResourcePack::CImpl {
    std::vector<std::unique_ptr<CPack>> packs;
};

CResourcePack& CResourcePack::Get() {
    // Never destroyed: services released at process exit may still give back files through it.
    static CResourcePack* instance = new CResourcePack;
    return *instance;
}

CResourcePack::CResourcePack() : m_impl(std::make_unique<CImpl>()) {}
CResourcePack::~CResourcePack() = default;

bool CResourcePack::NormalizeRelativePath(const std::string& name, std::string* out) {
    std::string s = name;
    for (char& c : s)
        if (c == '\\') c = '/';
    if (s.empty() || s[0] == '/' || (s.size() >= 2 && s[1] == ':')) return false;
    std::string result;
    size_t start = 0;
    while (start <= s.size()) {
        size_t end = s.find('/', start);
        if (end == std::string::npos) end = s.size();
        std::string part = s.substr(start, end - start);
        if (part == "..") return false;
        if (!part.empty() && part != ".") {
            if (!result.empty()) result += '/';
            result += part;
        }
        start = end + 1;
    }
    if (result.empty()) return false;
    *out = result;
    return true;
}

bool CResourcePack::Attach(const char* filename, const char* password) {
    if (!filename || !*filename) return false;
    // The same path string attached again is accepted without reopening, so its entries are not
    // indexed twice.
    for (const auto& pack : m_impl->packs)
        if (pack->path == filename) return true;
    int error = 0;
    zip_t* zip = zip_open(filename, ZIP_RDONLY, &error);
    if (!zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        Log("Resource_AttachPack: can't open %s: %s", filename, zip_error_strerror(&e));
        zip_error_fini(&e);
        return false;
    }
    auto pack = std::make_unique<CPack>();
    pack->zip = zip;
    pack->path = filename;
    struct stat st;
    if (stat(filename, &st) == 0) pack->fileSize = static_cast<uint64_t>(st.st_size);
    // The default password applies to every encrypted entry read later from this pack.
    if (password && *password) zip_set_default_password(zip, password);
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(zip, static_cast<zip_uint64_t>(i), 0);
        if (!entry) {
            Log("Resource_AttachPack: entry %lld of %s has no readable name", static_cast<long long>(i),
                filename);
            continue;
        }
        // Names ending in '/' are directory entries.
        if (entry[0] && entry[std::strlen(entry) - 1] == '/') continue;  // a folder
        std::string rel;
        // A name that leaves the pack's own tree could never be asked for by a relative path.
        if (!NormalizeRelativePath(entry, &rel)) {
            Log("Resource_AttachPack: entry \"%s\" in %s refused: not a path inside the pack", entry,
                filename);
            continue;
        }
        // emplace keeps the earliest entry when two names fold to the same key.
        pack->index.emplace(LowerAscii(rel), static_cast<zip_uint64_t>(i));
    }
    m_impl->packs.push_back(std::move(pack));
    return true;
}

// Buffers already handed out are separate malloc copies, so they stay valid after the packs close.
void CResourcePack::RemoveAll() {
    m_impl->packs.clear();
}

void* CResourcePack::Load(const char* name, uint32_t* size) {
    // Cleared first so every failing path reports a size of 0.
    if (size) *size = 0;
    if (!name || !*name) return nullptr;
    std::string rel;
    if (!NormalizeRelativePath(name, &rel)) {
        Log("Resource_Load: refused path \"%s\"", name);
        return nullptr;
    }
    const std::string key = LowerAscii(rel);
    // The first pack holding the name wins, even if its entry then fails to read; disk is tried
    // only when no pack indexes the name.
    for (const auto& pack : m_impl->packs) {
        auto it = pack->index.find(key);
        if (it != pack->index.end()) return ReadEntry(*pack, it->second, name, size);
    }
    // rel is already normalized, so the disk lookup cannot climb above the current directory
    // through "..".
    return ReadDisk(rel, name, size);
}

void CResourcePack::Free(void* data) {
    std::free(data);
}

// Free functions over the shared instance for callers that do not hold the class.
void* ResourceLoad(const char* name, uint32_t* size) {
    return CResourcePack::Get().Load(name, size);
}

void ResourceFree(void* data) {
    CResourcePack::Free(data);
}

}  // namespace ZQ::Platform
