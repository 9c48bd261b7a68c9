#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One input through one of the engine's file readers, with what every reader keeps to: no crash,
// no hang, no allocation beyond what the input's size and the side limits allow, and a refused
// file logs at most one line (the text table, the decoders and the video log nothing of their
// own). Each returns false when such an invariant is broken, and gives the reader's log lines to
// log when it is not null. The fuzz targets and the regression test run these same functions.

bool FuzzByteCode(const uint8_t* data, size_t size, std::vector<std::string>* log = nullptr);
bool FuzzFont(const uint8_t* data, size_t size, std::vector<std::string>* log = nullptr);
bool FuzzParticleFile(const uint8_t* data, size_t size, std::vector<std::string>* log = nullptr);
bool FuzzTextTable(const uint8_t* data, size_t size, std::vector<std::string>* log = nullptr);
// PNG, JPEG or BMP.
bool FuzzPicture(const uint8_t* data, size_t size, std::vector<std::string>* log = nullptr);
bool FuzzJpeg2000(const uint8_t* data, size_t size, std::vector<std::string>* log = nullptr);
bool FuzzGifMask(const uint8_t* data, size_t size, std::vector<std::string>* log = nullptr);
// The input as a resource pack: attached, then every name of kPackSeedNames loaded.
bool FuzzPack(const uint8_t* data, size_t size, std::vector<std::string>* log = nullptr);
bool FuzzVideo(const uint8_t* data, size_t size, std::vector<std::string>* log = nullptr);

// The sample-pack files the pack seeds hold (and the pack harness asks for).
extern const char* const kPackSeedNames[];
extern const size_t kPackSeedNameCount;

// A small resource script whose byte code seeds the byte-code target, beside the sample pack's.
extern const char* const kFuzzScript;
