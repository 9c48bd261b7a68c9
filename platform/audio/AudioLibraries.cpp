/*
 * Defines the OpenAL and vorbisfile calls from the header's lists and loads each library on first
 * request. A function-local static makes each load attempt happen once per run and keeps its
 * result.
 */
#include "platform/audio/AudioLibraries.h"

#include <iterator>

namespace ZQ::Platform {

QUILLORY_OPENAL_CALLS(QUILLORY_DEFINE_CALL)
QUILLORY_VORBISFILE_CALLS(QUILLORY_DEFINE_CALL)

bool LoadOpenAl() {
    static const CSymbol kSymbols[] = {QUILLORY_OPENAL_CALLS(QUILLORY_CALL_SYMBOL)};
    static const bool loaded = LoadSharedLibrary({"libopenal.so.1"}, kSymbols, std::size(kSymbols));
    return loaded;
}

bool LoadVorbisFile() {
    static const CSymbol kSymbols[] = {QUILLORY_VORBISFILE_CALLS(QUILLORY_CALL_SYMBOL)};
    static const bool loaded = LoadSharedLibrary({"libvorbisfile.so.3"}, kSymbols, std::size(kSymbols));
    return loaded;
}

}  // namespace ZQ::Platform
