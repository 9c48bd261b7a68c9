#include <openjpeg.h>

#include <algorithm>
#include <cstring>

#include "platform/image/ImageDecoders.h"

namespace ZQ::Platform {

namespace {

struct CMemorySource {
    const uint8_t* data;
    size_t size;
    size_t position;
};

OPJ_SIZE_T ReadSource(void* buffer, OPJ_SIZE_T count, void* user) {
    auto* src = static_cast<CMemorySource*>(user);
    size_t left = src->size - src->position;
    if (left == 0) return static_cast<OPJ_SIZE_T>(-1);
    size_t n = std::min<size_t>(count, left);
    std::memcpy(buffer, src->data + src->position, n);
    src->position += n;
    return n;
}

OPJ_OFF_T SkipSource(OPJ_OFF_T count, void* user) {
    auto* src = static_cast<CMemorySource*>(user);
    if (count < 0) {
        size_t back = std::min<size_t>(static_cast<size_t>(-count), src->position);
        src->position -= back;
        return -static_cast<OPJ_OFF_T>(back);
    }
    size_t n = std::min<size_t>(static_cast<size_t>(count), src->size - src->position);
    src->position += n;
    return static_cast<OPJ_OFF_T>(n);
}

OPJ_BOOL SeekSource(OPJ_OFF_T offset, void* user) {
    auto* src = static_cast<CMemorySource*>(user);
    if (offset < 0 || static_cast<uint64_t>(offset) > src->size) return OPJ_FALSE;
    src->position = static_cast<size_t>(offset);
    return OPJ_TRUE;
}

void Quiet(const char*, void*) {}

// A component sample scaled to 0..255, or fallback where the component does not cover (x, y).
uint32_t Sample(const opj_image_comp_t& c, int x, int y, uint32_t fallback) {
    if (!c.data || c.dx == 0 || c.dy == 0) return fallback;
    uint32_t cx = static_cast<uint32_t>(x) / c.dx;
    uint32_t cy = static_cast<uint32_t>(y) / c.dy;
    if (cx >= c.w || cy >= c.h) return fallback;
    int64_t v = c.data[static_cast<size_t>(cy) * c.w + cx];
    const int prec = c.prec >= 1 && c.prec <= 31 ? static_cast<int>(c.prec) : 8;
    if (c.sgnd) v += int64_t{1} << (prec - 1);
    if (prec != 8) v = v * 255 / ((int64_t{1} << prec) - 1);
    return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, 255));
}

class CDecoder {
public:
    ~CDecoder() {
        if (image) opj_image_destroy(image);
        if (stream) opj_stream_destroy(stream);
        if (codec) opj_destroy_codec(codec);
    }
    opj_codec_t* codec = nullptr;
    opj_stream_t* stream = nullptr;
    opj_image_t* image = nullptr;
};

}  // namespace

bool DecodeJpeg2000(const void* data, size_t size, CDecodedImage& out, std::string* error) {
    out = CDecodedImage();
    auto fail = [&](const char* reason) {
        if (error) *error = reason;
        return false;
    };
    const auto* bytes = static_cast<const uint8_t*>(data);
    static const uint8_t kJp2Signature[12] = {0, 0, 0, 12, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
    static const uint8_t kCodeStream[4] = {0xFF, 0x4F, 0xFF, 0x51};
    OPJ_CODEC_FORMAT format;
    if (bytes && size >= 12 && std::memcmp(bytes, kJp2Signature, 12) == 0)
        format = OPJ_CODEC_JP2;
    else if (bytes && size >= 4 && std::memcmp(bytes, kCodeStream, 4) == 0)
        format = OPJ_CODEC_J2K;
    else
        return fail("not a JPEG 2000 file");

    CMemorySource source{bytes, size, 0};
    CDecoder dec;
    dec.codec = opj_create_decompress(format);
    dec.stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    if (!dec.codec || !dec.stream) {
        return fail("decoder unavailable");
    }
    opj_set_info_handler(dec.codec, Quiet, nullptr);
    opj_set_warning_handler(dec.codec, Quiet, nullptr);
    opj_set_error_handler(dec.codec, Quiet, nullptr);
    opj_stream_set_user_data(dec.stream, &source, nullptr);
    opj_stream_set_user_data_length(dec.stream, size);
    opj_stream_set_read_function(dec.stream, ReadSource);
    opj_stream_set_skip_function(dec.stream, SkipSource);
    opj_stream_set_seek_function(dec.stream, SeekSource);

    opj_dparameters_t params;
    opj_set_default_decoder_parameters(&params);
    if (!opj_setup_decoder(dec.codec, &params) || !opj_read_header(dec.stream, dec.codec, &dec.image) ||
        !dec.image) {
        return fail("bad header");
    }
    // Refuse absurd sizes before the decoder allocates their pixels.
    int64_t w = static_cast<int64_t>(dec.image->x1) - dec.image->x0;
    int64_t h = static_cast<int64_t>(dec.image->y1) - dec.image->y0;
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide || dec.image->numcomps < 1) {
        return fail("bad size");
    }
    if (!opj_decode(dec.codec, dec.stream, dec.image) || !opj_end_decompress(dec.codec, dec.stream)) {
        return fail("decode failed");
    }

    const opj_image_t& img = *dec.image;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.pixels.assign(static_cast<size_t>(w * h), 0);
    const int comps = static_cast<int>(std::min<OPJ_UINT32>(img.numcomps, 4));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            uint32_t r, g, b, a = 255;
            if (comps >= 3) {
                r = Sample(img.comps[0], x, y, 0);
                g = Sample(img.comps[1], x, y, 0);
                b = Sample(img.comps[2], x, y, 0);
                if (comps == 4) a = Sample(img.comps[3], x, y, 255);
            } else {
                r = g = b = Sample(img.comps[0], x, y, 0);
                if (comps == 2) a = Sample(img.comps[1], x, y, 255);
            }
            out.pixels[static_cast<size_t>(y) * out.width + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return true;
}

}  // namespace ZQ::Platform
