// quillory_soundgen <pack folder> <list file>...
// Writes short Ogg Vorbis tones into "Sound/". Each list line: <file name> <frequency Hz> <ms>,
// optionally followed by further <frequency Hz> <ms> pairs played one after the other (the music
// tracks are short tunes); '#' starts a comment. A name without extension is a sound looked up by its
// declared index; a name in double quotes may hold spaces, as the game's cue names do ("19 Item Found.ogg").
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kRate = 22050;

void WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// A tone of a frequency for a length in ms.
using TNote = std::pair<double, int>;

// The sample at position n of the notes, each faded in and out over 10 ms so that none clicks.
float SampleAt(const std::vector<TNote>& notes, long n) {
    const long fade = kRate / 100;
    for (const TNote& note : notes) {
        const long length = static_cast<long>(kRate) * note.second / 1000;
        if (n < length) {
            double env =
                std::min({1.0, static_cast<double>(n) / fade, static_cast<double>(length - n) / fade});
            return static_cast<float>(0.4 * env * std::sin(2.0 * M_PI * note.first * n / kRate));
        }
        n -= length;
    }
    return 0.0f;
}

bool WriteTone(const std::filesystem::path& path, const std::vector<TNote>& notes, int serial) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kRate, 0.2f) != 0) return false;
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "quillory_soundgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);  // fixed serial numbers keep the build reproducible

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0)
        WritePage(out, page);

    long total = 0;
    for (const TNote& note : notes)
        total += static_cast<long>(kRate) * note.second / 1000;
    long written = 0;
    bool eos = false;
    while (!eos) {
        const long chunk = std::min<long>(1024, total - written);
        if (chunk > 0) {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
            for (long i = 0; i < chunk; ++i)
                buffer[0][i] = SampleAt(notes, written + i);
            vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
            written += chunk;
        } else {
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    WritePage(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return static_cast<bool>(out);
}

// The next field: a word, or a double-quoted name that may hold spaces.
bool ReadName(std::istringstream& fields, std::string& name) {
    fields >> std::ws;
    if (fields.peek() != '"') return static_cast<bool>(fields >> name);
    fields.get();
    return static_cast<bool>(std::getline(fields, name, '"')) && !name.empty();
}

// Writes every tone of one list; false (with a message) on a bad line.
bool AddList(const char* path, const std::filesystem::path& dir, int& serial) {
    std::ifstream list(path);
    if (!list) {
        std::cerr << "can't read " << path << "\n";
        return false;
    }
    for (std::string line; std::getline(list, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string name;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::vector<TNote> notes;
        bool good = ReadName(fields, name);
        for (TNote note; good && fields >> note.first;) {
            good = fields >> note.second && note.first > 0 && note.second > 0 && note.second <= 10000;
            notes.push_back(note);
        }
        if (!good || notes.empty() || !(fields.eof())) {
            std::cerr << path << ": bad line: " << line << "\n";
            return false;
        }
        if (!WriteTone(dir / name, notes, serial++)) {
            std::cerr << "can't write " << name << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: quillory_soundgen <pack folder> <list file>...\n";
        return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Sound";
    std::filesystem::create_directories(dir);
    int serial = 1;
    for (int i = 2; i < argc; ++i)
        if (!AddList(argv[i], dir, serial)) return 1;
    return 0;
}
