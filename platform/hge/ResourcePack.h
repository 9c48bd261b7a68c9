#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ZQ::Platform {

// The engine's file loader: whole files from the attached ZIP packs (names matched with '\' as '/'
// and without regard to ASCII case), else from disk below the working folder. Needs no window and
// no engine object; HGE::Resource_* forward here.
class CResourcePack {
public:
    static CResourcePack& Get();

    bool Attach(const char* filename, const char* password);
    void RemoveAll();
    // A malloc'd copy (free with std::free or Free), or null. A missing name is not logged;
    // a damaged entry or a refused path is, once per call.
    void* Load(const char* name, uint32_t* size);
    static void Free(void* data);

    // '\' to '/', "." and empty parts dropped; false for absolute paths and "..".
    static bool NormalizeRelativePath(const std::string& name, std::string* out);

private:
    CResourcePack();
    ~CResourcePack();
    struct CImpl;
    std::unique_ptr<CImpl> m_impl;
};

// The same loader as plain functions, in the shape of the framework's blob source.
void* ResourceLoad(const char* name, uint32_t* size);
void ResourceFree(void* data);

}  // namespace ZQ::Platform
