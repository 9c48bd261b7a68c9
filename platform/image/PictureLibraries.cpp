/*
 * Defines the listed OpenJPEG and giflib calls and loads each library on the first request for it.
 */
#include "platform/image/PictureLibraries.h"

#include <iterator>

namespace ZQ::Platform {

QUILLORY_OPENJPEG_CALLS(QUILLORY_DEFINE_CALL)
QUILLORY_GIFLIB_CALLS(QUILLORY_DEFINE_CALL)

bool LoadOpenJpeg() {
    static const CSymbol kSymbols[] = {QUILLORY_OPENJPEG_CALLS(QUILLORY_CALL_SYMBOL)};
    // The static local is set only once, so a load that failed is never tried again.
    static const bool loaded = LoadSharedLibrary({"libopenjp2.so.7"}, kSymbols, std::size(kSymbols));
    return loaded;
}

bool LoadGifLib() {
    static const CSymbol kSymbols[] = {QUILLORY_GIFLIB_CALLS(QUILLORY_CALL_SYMBOL)};
    static const bool loaded = LoadSharedLibrary({"libgif.so.7"}, kSymbols, std::size(kSymbols));
    return loaded;
}

}  // namespace ZQ::Platform
