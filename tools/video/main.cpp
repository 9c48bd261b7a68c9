// Writes a short Ogg Theora video (64x48, 10 fps): quillory_videogen <out.ogv> [frames] [style]
// Style "flat" (the default): frame k is flat with Y = 40 + 20j, U = 90 + 10j, V = 160 - 10j over
// the whole picture, j = k mod 8, so the first eight frames step through eight colours and longer
// videos repeat them. Style "logo": a light square that grows in the middle of a dark blue field.

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

void DrawFlat(int k, std::vector<unsigned char>& y, std::vector<unsigned char>& u,
              std::vector<unsigned char>& v) {
    const int j = k % 8;
    std::fill(y.begin(), y.end(), static_cast<unsigned char>(40 + 20 * j));
    std::fill(u.begin(), u.end(), static_cast<unsigned char>(90 + 10 * j));
    std::fill(v.begin(), v.end(), static_cast<unsigned char>(160 - 10 * j));
}

// A square of side 4 + 2k (at most 36) centred in the picture, light on dark blue; chroma is
// flat, so only the luma carries the square.
void DrawLogo(int k, std::vector<unsigned char>& y, std::vector<unsigned char>& u,
              std::vector<unsigned char>& v) {
    const int half = std::min(2 + k, 18);
    for (int row = 0; row < kHeight; ++row)
        for (int col = 0; col < kWidth; ++col) {
            const bool inside = std::abs(col - kWidth / 2) < half && std::abs(row - kHeight / 2) < half;
            y[row * kWidth + col] = static_cast<unsigned char>(inside ? 200 : 40);
        }
    std::fill(u.begin(), u.end(), static_cast<unsigned char>(150));
    std::fill(v.begin(), v.end(), static_cast<unsigned char>(115));
}

bool WritePage(FILE* out, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, out) == static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, out) == static_cast<size_t>(page.body_len);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <out.ogv> [frames] [flat|logo]\n", argv[0]);
        return 2;
    }
    const int frames = argc > 2 ? std::atoi(argv[2]) : 8;
    const bool logo = argc > 3 && std::strcmp(argv[3], "logo") == 0;
    if (argc > 3 && !logo && std::strcmp(argv[3], "flat") != 0) {
        std::fprintf(stderr, "%s: unknown style %s\n", argv[0], argv[3]);
        return 2;
    }
    th_info info;
    th_info_init(&info);
    info.frame_width = kWidth;
    info.frame_height = kHeight;
    info.pic_width = kWidth;
    info.pic_height = kHeight;
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = 10;
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.quality = 63;
    info.keyframe_granule_shift = 0;  // every frame a key frame: exact flat colours
    th_enc_ctx* enc = th_encode_alloc(&info);
    th_info_clear(&info);
    if (!enc) return 1;
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) return 1;
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x5157);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    ogg_page page;
    bool ok = true;
    bool first = true;
    while (th_encode_flushheader(enc, &comment, &packet) > 0) {
        ogg_stream_packetin(&stream, &packet);
        if (first) {
            // The identification header alone on the first page.
            while (ogg_stream_flush(&stream, &page) > 0)
                ok = ok && WritePage(out, page);
            first = false;
        }
    }
    while (ogg_stream_flush(&stream, &page) > 0)
        ok = ok && WritePage(out, page);
    std::vector<unsigned char> y(kWidth * kHeight), u(kWidth * kHeight / 4), v(kWidth * kHeight / 4);
    for (int k = 0; k < frames; ++k) {
        if (logo)
            DrawLogo(k, y, u, v);
        else
            DrawFlat(k, y, u, v);
        th_ycbcr_buffer buf;
        buf[0] = {kWidth, kHeight, kWidth, y.data()};
        buf[1] = {kWidth / 2, kHeight / 2, kWidth / 2, u.data()};
        buf[2] = {kWidth / 2, kHeight / 2, kWidth / 2, v.data()};
        if (th_encode_ycbcr_in(enc, buf) != 0) ok = false;
        while (th_encode_packetout(enc, k == frames - 1, &packet) > 0)
            ogg_stream_packetin(&stream, &packet);
        // One page per frame, so the player reads them one at a time.
        while (ogg_stream_flush(&stream, &page) > 0)
            ok = ok && WritePage(out, page);
    }
    th_comment_clear(&comment);
    th_encode_free(enc);
    ogg_stream_clear(&stream);
    ok = std::fclose(out) == 0 && ok;
    return ok ? 0 : 1;
}
