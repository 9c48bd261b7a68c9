#pragma once

#include <ogg/ogg.h>
#include <theora/theora.h>

#include "platform/os/SharedLibrary.h"

namespace ZQ::Platform {

// libogg and libtheora, opened with the first video; see SharedLibrary.h for how their calls are
// reached.
#define QUILLORY_OGG_CALLS(X) \
    X(ogg_page_bos)           \
    X(ogg_page_serialno)      \
    X(ogg_stream_clear)       \
    X(ogg_stream_init)        \
    X(ogg_stream_packetout)   \
    X(ogg_stream_pagein)      \
    X(ogg_sync_buffer)        \
    X(ogg_sync_clear)         \
    X(ogg_sync_init)          \
    X(ogg_sync_pageout)       \
    X(ogg_sync_wrote)

#define QUILLORY_THEORA_CALLS(X) \
    X(theora_clear)              \
    X(theora_comment_clear)      \
    X(theora_comment_init)       \
    X(theora_control)            \
    X(theora_decode_YUVout)      \
    X(theora_decode_header)      \
    X(theora_decode_init)        \
    X(theora_decode_packetin)    \
    X(theora_granule_time)       \
    X(theora_info_clear)         \
    X(theora_info_init)

QUILLORY_OGG_CALLS(QUILLORY_DECLARE_CALL)
QUILLORY_THEORA_CALLS(QUILLORY_DECLARE_CALL)

// True once both libraries are loaded (tried once per run).
bool LoadTheora();

}  // namespace ZQ::Platform
