#pragma once

#include <gif_lib.h>
#include <openjpeg.h>

#include "platform/os/SharedLibrary.h"

namespace ZQ::Platform {

// OpenJPEG, opened with the first JPEG 2000 picture, and giflib, with the first GIF mask; see
// SharedLibrary.h for how their calls are reached.
#define QUILLORY_OPENJPEG_CALLS(X)        \
    X(opj_create_decompress)              \
    X(opj_decode)                         \
    X(opj_destroy_codec)                  \
    X(opj_end_decompress)                 \
    X(opj_image_destroy)                  \
    X(opj_read_header)                    \
    X(opj_set_default_decoder_parameters) \
    X(opj_set_error_handler)              \
    X(opj_set_info_handler)               \
    X(opj_set_warning_handler)            \
    X(opj_setup_decoder)                  \
    X(opj_stream_create)                  \
    X(opj_stream_destroy)                 \
    X(opj_stream_set_read_function)       \
    X(opj_stream_set_seek_function)       \
    X(opj_stream_set_skip_function)       \
    X(opj_stream_set_user_data)           \
    X(opj_stream_set_user_data_length)

#define QUILLORY_GIFLIB_CALLS(X) \
    X(DGifCloseFile)             \
    X(DGifGetExtension)          \
    X(DGifGetExtensionNext)      \
    X(DGifGetImageDesc)          \
    X(DGifGetLine)               \
    X(DGifGetRecordType)         \
    X(DGifOpen)

QUILLORY_OPENJPEG_CALLS(QUILLORY_DECLARE_CALL)
QUILLORY_GIFLIB_CALLS(QUILLORY_DECLARE_CALL)

// True once the library is loaded (tried once per run).
bool LoadOpenJpeg();
bool LoadGifLib();

}  // namespace ZQ::Platform
