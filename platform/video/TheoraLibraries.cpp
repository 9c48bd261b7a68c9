/*
 * Defines the ogg and theora call pointers from the macro lists and loads both libraries once per
 * run.
 */
#include "platform/video/TheoraLibraries.h"

#include <iterator>

namespace ZQ::Platform {

QUILLORY_OGG_CALLS(QUILLORY_DEFINE_CALL)
QUILLORY_THEORA_CALLS(QUILLORY_DEFINE_CALL)

bool LoadTheora() {
    static const CSymbol kOgg[] = {QUILLORY_OGG_CALLS(QUILLORY_CALL_SYMBOL)};
    static const CSymbol kTheora[] = {QUILLORY_THEORA_CALLS(QUILLORY_CALL_SYMBOL)};
    // Theora is tried only if ogg loaded. The static result repeats the first outcome on every
    // later call.
    static const bool loaded = LoadSharedLibrary({"libogg.so.0"}, kOgg, std::size(kOgg)) &&
                               LoadSharedLibrary({"libtheora.so.0"}, kTheora, std::size(kTheora));
    return loaded;
}

}  // namespace ZQ::Platform
