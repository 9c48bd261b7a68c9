#pragma once

#include <string>

namespace ZQ::Platform::Test {

// Points OpenAL Soft at its wave-file writer (mono, 16-bit, 44100 Hz, no limiter or dither).
// OpenAL reads its configuration once per process, at its first call, so every test that opens
// the audio device calls this first; the file is truncated by each device open and removed at exit.
void PrepareWaveOutput();
const std::string& WaveOutputPath();
constexpr int kWaveRate = 44100;

}  // namespace ZQ::Platform::Test
