// quillory_pictures <picture list> <pack folder>
// Writes flat-coloured pictures at the pack's root. Each list line: <file name> <width> <height>
// <RRGGBB>; '#' starts a comment. The extension picks the format: ".png", ".bmp" (24-bit), or
// ".jpg" / ".jpeg" (baseline, quality 95).
// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <png.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One picture from a list line: its size in pixels and a single colour that each writer puts in
// every pixel.
struct CPicture {
    int width = 0;
    int height = 0;
    uint8_t r = 0, g = 0, b = 0;
};

bool WritePng(const std::filesystem::path& path, const CPicture& p) {
    // The size_t cast comes before the multiplication so that it is not done in int; main caps
    // each side at 4096, so the buffer is at most 4096 × 4096 × 3 bytes.
    std::vector<uint8_t> rgb(static_cast<size_t>(p.width) * p.height * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = p.r;
        rgb[i + 1] = p.g;
        rgb[i + 2] = p.b;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(p.width);
    image.height = static_cast<png_uint_32>(p.height);
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 means the rows are packed tightly, width × 3 bytes each; libpng reports
    // success with a non-zero result.
    return png_image_write_to_file(&image, path.string().c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

// Least significant byte first, as BMP fields are stored: 0x1234 becomes 0x34, 0x12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 0xFF);
    out.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

bool WriteBmp(const std::filesystem::path& path, const CPicture& p) {
    // For a width of 5: 15 + 3 = 18, masked down to 16, so each row ends with one zero byte.
    const uint32_t row = (static_cast<uint32_t>(p.width) * 3 + 3) & ~3u;  // rows padded to 4 bytes
    const uint32_t pixels = row * static_cast<uint32_t>(p.height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    // The file size is the 14-byte file header plus the 40-byte info header, which is also the
    // pixel data offset written two fields later, plus the pixel bytes.
    Put32(out, 54 + pixels);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);  // BITMAPINFOHEADER
    Put32(out, static_cast<uint32_t>(p.width));
    Put32(out, static_cast<uint32_t>(p.height));  // bottom-up
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, pixels);
    // 2835 pixels per metre is about 72 dpi, in both directions.
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // Every row is the same, so the bottom-up order needs no care; each pixel is written in BMP's
    // blue, green, red order.
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
        }
        for (uint32_t pad = static_cast<uint32_t>(p.width) * 3; pad < row; ++pad)
            out.push_back(0);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // The stream is false if it failed to open or the write failed.
    return static_cast<bool>(file);
}

bool WriteJpeg(const std::filesystem::path& path, const CPicture& p) {
    FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(p.width);
    info.image_height = static_cast<JDIMENSION>(p.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour space must be set before this call.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One row is built once and handed to libjpeg for every scanline, since all the rows are
    // alike.
    std::vector<uint8_t> row(static_cast<size_t>(p.width) * 3);
    for (size_t i = 0; i < row.size(); i += 3) {
        row[i] = p.r;
        row[i + 1] = p.g;
        row[i + 2] = p.b;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Compression has to finish before fclose so that the last data reaches the file.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 3) {
        std::cerr << "usage: quillory_pictures <picture list> <pack folder>\n";
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::cerr << "can't read " << argv[1] << "\n";
        return 1;
    }
    fs::create_directories(argv[2]);
    int lineNumber = 0;
    for (std::string line; std::getline(list, line);) {
        ++lineNumber;
        // With no '#', find returns npos and the whole line is kept.
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::string name, colour;
        CPicture picture;
        // Blank and comment-only lines have no name and are skipped.
        if (!(fields >> name)) continue;
        char* end = nullptr;
        const bool read = static_cast<bool>(fields >> picture.width >> picture.height >> colour);
        // The colour is read as hexadecimal, and end must point at the string's terminator, so
        // every character has to be a hex digit.
        const unsigned long rgb = read ? std::strtoul(colour.c_str(), &end, 16) : 0;
        if (!read || colour.size() != 6 || *end != 0 || picture.width <= 0 || picture.height <= 0 ||
            picture.width > 4096 || picture.height > 4096 || name.find('/') != std::string::npos) {
            std::cerr << argv[1] << ":" << lineNumber << ": expected <file name> <width> <height> <RRGGBB>\n";
            return 1;
        }
        // For 0xFF8000 this gives r 0xFF, g 0x80, b 0x00; each cast keeps only the low 8 bits.
        picture.r = static_cast<uint8_t>(rgb >> 16);
        picture.g = static_cast<uint8_t>(rgb >> 8);
        picture.b = static_cast<uint8_t>(rgb);
        const fs::path path = fs::path(argv[2]) / name;
        // The comparison is case-sensitive, so "A.PNG" yields ".PNG", which has no writer.
        const std::string extension = path.extension().string();
        bool ok;
        if (extension == ".png") {
            ok = WritePng(path, picture);
        } else if (extension == ".bmp") {
            ok = WriteBmp(path, picture);
        } else if (extension == ".jpg" || extension == ".jpeg") {
            ok = WriteJpeg(path, picture);
        } else {
            std::cerr << argv[1] << ":" << lineNumber << ": no writer for \"" << extension << "\"\n";
            return 1;
        }
        // The first failure stops the run, and the pictures already written stay on disk.
        if (!ok) {
            std::cerr << "can't write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
