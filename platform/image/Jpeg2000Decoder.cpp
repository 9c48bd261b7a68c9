/*
 * Decodes JPEG 2000 files from memory with OpenJPEG. Before the library sees any bytes, the
 * signature chooses between JP2 boxes and a raw code stream, FindCodeStream finds the code stream
 * inside a JP2 file, and CheckCodeStream checks its SIZ marker. The library then reads the whole
 * file through ReadSource, SkipSource and SeekSource over one CMemorySource. The size the library
 * read is checked once more, and the decoded components are scaled to 8 bits and packed as ARGB.
 * CDecoder frees the codec, stream and image on every return.
 */
#include <algorithm>
#include <cstring>

#include "platform/image/ImageBytes.h"
#include "platform/image/ImageDecoders.h"
#include "platform/image/PictureLibraries.h"

namespace ZQ::Platform {

namespace {

OPJ_SIZE_T ReadSource(void* buffer, OPJ_SIZE_T count, void* user) {
    auto* src = static_cast<CMemorySource*>(user);
    size_t left = src->size - src->position;
    // The end of the data is reported as (OPJ_SIZE_T)-1, not as 0 bytes.
    if (left == 0) return static_cast<OPJ_SIZE_T>(-1);
    size_t n = std::min<size_t>(count, left);
    std::memcpy(buffer, src->data + src->position, n);
    src->position += n;
    return n;
}

OPJ_OFF_T SkipSource(OPJ_OFF_T count, void* user) {
    auto* src = static_cast<CMemorySource*>(user);
    if (count < 0) {
        // A backward skip stops at the start of the data and returns the negative distance it
        // actually moved.
        size_t back = std::min<size_t>(static_cast<size_t>(-count), src->position);
        src->position -= back;
        return -static_cast<OPJ_OFF_T>(back);
    }
    // A forward skip stops at the end of the data; the return value is the distance actually
    // moved.
    size_t n = std::min<size_t>(static_cast<size_t>(count), src->size - src->position);
    src->position += n;
    return static_cast<OPJ_OFF_T>(n);
}

OPJ_BOOL SeekSource(OPJ_OFF_T offset, void* user) {
    auto* src = static_cast<CMemorySource*>(user);
    // Seeking exactly to the end is allowed; any position past it is refused.
    if (offset < 0 || static_cast<uint64_t>(offset) > src->size) return OPJ_FALSE;
    src->position = static_cast<size_t>(offset);
    return OPJ_TRUE;
}

// Silences the library's info, warning and error messages.
void Quiet(const char*, void*) {}

// A component sample scaled to 0..255, or fallback where the component does not cover (x, y).
uint32_t Sample(const opj_image_comp_t& c, int x, int y, uint32_t fallback) {
    if (!c.data || c.dx == 0 || c.dy == 0) return fallback;
    // Subsampling maps pixel (x, y) to sample (x/dx, y/dy); with dx 2, x 5 reads sample 2.
    uint32_t cx = static_cast<uint32_t>(x) / c.dx;
    uint32_t cy = static_cast<uint32_t>(y) / c.dy;
    if (cx >= c.w || cy >= c.h) return fallback;
    int64_t v = c.data[static_cast<size_t>(cy) * c.w + cx];
    // A precision outside 1..31 is treated as 8 bits.
    const int prec = c.prec >= 1 && c.prec <= 31 ? static_cast<int>(c.prec) : 8;
    // Signed samples are shifted up by half their range; at 8 bits, -128 becomes 0.
    if (c.sgnd) v += int64_t{1} << (prec - 1);
    // Example at 12 bits: 4095*255/4095 = 255 and 2048*255/4095 = 127.
    if (prec != 8) v = v * 255 / ((int64_t{1} << prec) - 1);
    return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, 255));
}

// The code stream inside a JP2 file: its boxes must lie inside the file, one of them the code
// stream's.
bool FindCodeStream(const uint8_t* d, size_t size, const uint8_t** stream, size_t* streamSize) {
    size_t pos = 0;
    while (size - pos >= 8) {
        uint64_t length = Be32(d + pos);
        size_t header = 8;
        // A length of 1 means a 64-bit length follows the type; a length of 0 means the box runs
        // to the end of the file.
        if (length == 1) {
            if (size - pos < 16) return false;
            length = (uint64_t{Be32(d + pos + 8)} << 32) | Be32(d + pos + 12);
            header = 16;
        } else if (length == 0) {
            length = size - pos;
        }
        // Every length is at least its header (8 bytes or more), so each step moves forward and
        // stays within the file.
        if (length < header || length > size - pos) return false;
        if (std::memcmp(d + pos + 4, "jp2c", 4) == 0) {
            *stream = d + pos + header;
            *streamSize = static_cast<size_t>(length) - header;
            return true;
        }
        pos += static_cast<size_t>(length);
    }
    return false;
}

// The code stream's size marker, read before the library sees it: the picture within the side
// limit, one to four components, and no more tiles than the bytes present could hold (each
// tile needs a tile-part header of at least 14 bytes).
const char* CheckCodeStream(const uint8_t* d, size_t size) {
    // Expects the FF4F marker followed by the FF51 SIZ marker, with room for the SIZ fields up to
    // its component count.
    if (size < 4 + 38 || Be16(d) != 0xFF4F || Be16(d + 2) != 0xFF51) return "bad header";
    const uint8_t* siz = d + 2;  // the SIZ marker
    const uint32_t length = Be16(siz + 2);
    const uint32_t comps = Be16(siz + 38);
    if (comps < 1 || comps > 4) return "bad component count";
    // The SIZ length is 38 plus 3 per component (47 for three components), and the whole segment
    // must lie inside the data.
    if (length != 38 + 3 * comps || 4 + length > size) return "bad header";
    const uint64_t x1 = Be32(siz + 6), y1 = Be32(siz + 10), x0 = Be32(siz + 14), y0 = Be32(siz + 18);
    const uint64_t tw = Be32(siz + 22), th = Be32(siz + 26), tx0 = Be32(siz + 30), ty0 = Be32(siz + 34);
    if (x1 <= x0 || y1 <= y0 || x1 - x0 > kMaxImageSide || y1 - y0 > kMaxImageSide) return "bad size";
    // The tile grid has to start at or before the picture's origin, and its first tile has to
    // reach into the picture.
    if (tw == 0 || th == 0 || tx0 > x0 || ty0 > y0 || tx0 + tw <= x0 || ty0 + th <= y0) return "bad tiles";
    // Example: x1 1000, tx0 0 and tw 256 give 4 tile columns; with 4 rows that makes 16 tiles,
    // which need at least 224 bytes.
    const uint64_t tiles = ((x1 - tx0 + tw - 1) / tw) * ((y1 - ty0 + th - 1) / th);
    if (tiles > size / 14) return "bad tiles";
    for (uint32_t c = 0; c < comps; ++c) {
        const uint8_t* comp = siz + 40 + 3 * c;
        // The low seven bits of the first byte may be at most 37, and the two subsampling bytes
        // must be nonzero, which Sample's division relies on.
        if ((comp[0] & 0x7F) > 37 || comp[1] == 0 || comp[2] == 0) return "bad component";
    }
    return nullptr;
}

// Owns the three OpenJPEG objects and destroys them in the order image, stream, codec.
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
    if (!LoadOpenJpeg()) return fail("the JPEG 2000 decoder library is not there");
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
    const uint8_t* stream = bytes;
    size_t streamSize = size;
    if (format == OPJ_CODEC_JP2 && !FindCodeStream(bytes, size, &stream, &streamSize))
        return fail("bad boxes");
    if (const char* reason = CheckCodeStream(stream, streamSize)) return fail(reason);

    // The source covers the whole file, not only the code stream, because the JP2 codec reads the
    // boxes itself.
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
    // Giving the library the data length tells it where the data ends.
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
    // This repeats the size check on the header as the library itself read it.
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide || dec.image->numcomps < 1) {
        return fail("bad size");
    }
    if (!opj_decode(dec.codec, dec.stream, dec.image) || !opj_end_decompress(dec.codec, dec.stream)) {
        return fail("decode failed");
    }

    const opj_image_t& img = *dec.image;
    out.width = static_cast<int>(w);
    out.height = static_cast<int>(h);
    out.pixels.resize(static_cast<size_t>(w * h));  // every pixel is written below
    // Components beyond the fourth are ignored.
    const int comps = static_cast<int>(std::min<OPJ_UINT32>(img.numcomps, 4));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            uint32_t r, g, b, a = 255;
            // Three or more components are read as RGB, with the fourth as alpha; one or two are
            // read as grey, with the second as alpha. A sample a component does not cover gives
            // colour 0 and alpha 255.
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
