// quillory_textdata <textdata.txt> <source.txt>...
// Turns the readable UTF-8 text sources, one after the other, into the game's text table:
// UTF-16LE with a BOM, a key line and a value line per entry, each value line starting with an
// eight-unit prefix.
//
// Source lines: "key = value"; blank lines and lines starting with '#' are skipped. Keys are
// ASCII; a value keeps "\n" (backslash, n) as the game's line break. A key given twice, in one
// source or in two, fails the build: the game keeps only one of the texts.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

bool DecodeUtf8(const std::string& in, std::u16string& out) {
    out.clear();
    for (size_t i = 0; i < in.size();) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        uint32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= in.size()) return false;
            unsigned char cc = static_cast<unsigned char>(in[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        i += extra + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return true;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return std::string();
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

void Put(std::string& out, const std::u16string& units) {
    for (char16_t u : units) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
}

// Where each key was given first: "path:line".
using TKeyPlaces = std::map<std::string, std::string>;

// Appends the entries of one source; false (with a message) on a bad line or a key given before.
bool AddSource(const char* path, std::string& out, int& entries, TKeyPlaces& places) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "can't read " << path << "\n";
        return false;
    }
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        size_t eq = trimmed.find('=');
        if (eq == std::string::npos) {
            std::cerr << path << ":" << lineNumber << ": expected key = value\n";
            return false;
        }
        std::string key = Trim(trimmed.substr(0, eq));
        std::string value = Trim(trimmed.substr(eq + 1));
        for (unsigned char c : key) {
            if (c < 0x21 || c > 0x7E) {
                std::cerr << path << ":" << lineNumber << ": keys are printable ASCII\n";
                return false;
            }
        }
        std::u16string keyUnits, valueUnits;
        if (key.empty() || !DecodeUtf8(key, keyUnits) || !DecodeUtf8(value, valueUnits)) {
            std::cerr << path << ":" << lineNumber << ": bad key or UTF-8\n";
            return false;
        }
        const std::string place = std::string(path) + ":" + std::to_string(lineNumber);
        if (auto [first, added] = places.emplace(key, place); !added) {
            std::cerr << place << ": key \"" << key << "\" given twice, first at " << first->second << "\n";
            return false;
        }
        // The prefix the game drops: the entry's number, eight digits.
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%08d", entries % 100000000);
        std::u16string prefixUnits(prefix, prefix + 8);
        Put(out, keyUnits);
        Put(out, u"\r\n");
        Put(out, prefixUnits);
        Put(out, valueUnits);
        Put(out, u"\r\n");
        ++entries;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: quillory_textdata <textdata.txt> <source.txt>...\n";
        return 2;
    }
    std::string out("\xFF\xFE", 2);
    int entries = 0;
    TKeyPlaces places;
    for (int i = 2; i < argc; ++i)
        if (!AddSource(argv[i], out, entries, places)) return 1;
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    if (!file) {
        std::cerr << "can't write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
