/*
 * Loads a shared library from the first file name dlopen accepts and fills the pointer slots with
 * dlsym. If any symbol is missing, the library is closed again.
 */
#include "platform/os/SharedLibrary.h"

#include <dlfcn.h>

#include "platform/Log.h"

namespace ZQ::Platform {

bool LoadSharedLibrary(std::initializer_list<const char*> files, const CSymbol* symbols, size_t count) {
    void* library = nullptr;
    const char* name = "";
    for (const char* file : files) {
        name = file;
        if ((library = dlopen(file, RTLD_NOW | RTLD_LOCAL))) break;
    }
    // name holds the last name tried, so the log names that file.
    if (!library) {
        Log("Can't load the library %s: %s", name, dlerror());
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        void* address = dlsym(library, symbols[i].name);
        if (!address) {
            Log("The library %s has no %s", name, symbols[i].name);
            // The slots already filled are reset, so the caller finds them all null.
            for (size_t j = 0; j < i; ++j)
                *symbols[j].slot = nullptr;
            dlclose(library);
            return false;
        }
        *symbols[i].slot = address;
    }
    // Kept open for the rest of the run: the calls point into it.
    return true;
}

}  // namespace ZQ::Platform
