#pragma once

#include <cstddef>
#include <initializer_list>

namespace ZQ::Platform {

// Libraries opened at run time, on first need, instead of at the program's start: what only
// sound, video or rare picture formats use stays unloaded until such a file comes.
//
// A library's calls are pointers that carry the library's own names inside ZQ::Platform (declared
// with QUILLORY_DECLARE_CALL from the library's header, defined once with QUILLORY_DEFINE_CALL),
// so code in that namespace calls them as it would call the library. They stay null until the
// library is loaded.
#define QUILLORY_DECLARE_CALL(name) extern decltype(&::name) name;
#define QUILLORY_DEFINE_CALL(name) decltype(&::name) name = nullptr;
#define QUILLORY_CALL_SYMBOL(name) {#name, reinterpret_cast<void**>(&name)},

struct CSymbol {
    const char* name;
    void** slot;
};

// Opens the first of the file names that loads and fills every slot from it. False when none
// loads or a symbol is missing: one log line says which, and the slots stay null.
bool LoadSharedLibrary(std::initializer_list<const char*> files, const CSymbol* symbols, size_t count);

}  // namespace ZQ::Platform
