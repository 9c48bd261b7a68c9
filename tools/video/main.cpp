// Writes a short Ogg Theora video of flat colour frames: quillory_videogen <out.ogv> [frames]
// Frame k has Y = 40 + 20k, U = 90 + 10k, V = 160 - 10k over the whole picture (64x48, 10 fps).

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

bool WritePage(FILE* out, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, out) == static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, out) == static_cast<size_t>(page.body_len);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <out.ogv> [frames]\n", argv[0]);
        return 2;
    }
    const int frames = argc > 2 ? std::atoi(argv[2]) : 8;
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
        std::fill(y.begin(), y.end(), static_cast<unsigned char>(40 + 20 * k));
        std::fill(u.begin(), u.end(), static_cast<unsigned char>(90 + 10 * k));
        std::fill(v.begin(), v.end(), static_cast<unsigned char>(160 - 10 * k));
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
