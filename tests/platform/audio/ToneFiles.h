#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ZQ::Platform::Test {

struct CTone {
    double frequency = 441.0;
    double seconds = 1.0;
    int rate = 44100;
    int channels = 1;
    double amplitude = 0.5;
};

// Interleaved float samples of a sine tone (every channel the same).
std::vector<float> ToneSamples(const CTone& tone);

// A RIFF WAV file in memory: formatTag 1 (PCM, 8/16/24/32 bits) or 3 (32-bit float).
std::vector<uint8_t> MakeWav(const std::vector<float>& samples, int rate, int channels, int formatTag = 1,
                             int bits = 16);
std::vector<uint8_t> MakeWavTone(const CTone& tone);

// An Ogg Vorbis file in memory, encoded with libvorbisenc. Empty (with a reason) when the
// encoder library is missing.
std::vector<uint8_t> MakeOggTone(const CTone& tone, std::string* error = nullptr);

}  // namespace ZQ::Platform::Test
