#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace ZQ::Platform {

// Linked shader programs kept on disk between runs, where the driver hands them out as program
// binaries: a later start loads a program in a fraction of the time (and of the memory) that
// compiling it takes. Files are named by a hash of the driver's identity and the sources, so a
// new driver or a changed shader simply misses; a file that is damaged or that the driver
// refuses is compiled anew and replaced.
class CProgramCache {
public:
    // With the context current. folder empty (or a driver without program binaries): no cache.
    void Open(const std::string& folder);
    bool Enabled() const { return !m_folder.empty(); }

    // The key of a program made of these vertex and fragment sources on this driver.
    uint64_t Key(std::initializer_list<const char*> vertex,
                 std::initializer_list<const char*> fragment) const;
    // A linked program from the cache, or 0.
    GLuint Load(uint64_t key) const;
    // Before linking a program that will be stored.
    void PrepareForStore(GLuint program) const;
    void Store(uint64_t key, GLuint program) const;

private:
    std::string PathOf(uint64_t key) const;

    std::string m_folder;
    uint64_t m_driver = 0;  // hash of the vendor, renderer and version strings
};

}  // namespace ZQ::Platform
