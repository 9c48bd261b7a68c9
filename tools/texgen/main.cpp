// quillory_texgen <texture list> <pack folder>
// Writes "Texture/<n>" for the n-th name of the list (content/textures/textures.txt): a copy of
// "<name>.png" beside the list when there is one, else the drawing registered under the name.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/texgen/Texgen.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 3) {
        std::cerr << "usage: quillory_texgen <texture list> <pack folder>\n";
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::cerr << "can't read " << argv[1] << "\n";
        return 1;
    }
    const fs::path sources = fs::path(argv[1]).parent_path();
    const fs::path dir = fs::path(argv[2]) / "Texture";
    fs::create_directories(dir);
    int number = 0;
    // number counts only real names, so the n-th listed name becomes file n even when blank and
    // '#' lines sit between names.
    for (std::string line; std::getline(list, line);) {
        size_t b = line.find_first_not_of(" \t\r");
        if (b == std::string::npos || line[b] == '#') continue;
        const std::string name = line.substr(b, line.find_last_not_of(" \t\r") - b + 1);
        const std::string n = std::to_string(number++);
        std::error_code error;
        bool ok;
        // A ready-made "<name>.png" beside the list takes precedence over a drawing registered
        // under the same name.
        if (fs::exists(sources / (name + ".png"))) {
            ok = fs::copy_file(sources / (name + ".png"), dir / (n + ".png"),
                               fs::copy_options::overwrite_existing, error);
        } else if (const Texgen::CTextureDef* def = Texgen::FindTexture(name)) {
            // A masked drawing writes a JP2 and a GIF under the same number. The GIF is skipped if
            // the JP2 fails.
            ok = def->mask
                     ? Texgen::WriteJp2(dir / (n + ".jp2"), def->width, def->height, def->pixel) &&
                           Texgen::WriteGrayGif(dir / ("m_" + n + ".gif"), def->width, def->height, def->mask)
                     : Texgen::WritePng(dir / (n + ".png"), def->width, def->height, def->pixel);
        } else {
            std::cerr << argv[1] << ": no picture \"" << name << ".png\" and no drawing named \"" << name
                      << "\"\n";
            // The run stops at the first bad name, and files already written stay in the pack
            // folder.
            return 1;
        }
        if (!ok) {
            std::cerr << "can't write texture " << n << " (" << name << ")\n";
            return 1;
        }
    }
    return 0;
}
