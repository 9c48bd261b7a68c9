#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One input through one reader, with the invariants every reader keeps:
// - a failed read logs exactly one line and leaves the live data as they were;
// - a successful read logs nothing, and writing what was read and reading it back gives a
//   record that writes the very same bytes again.
// Each returns false when an invariant is broken, and gives the reader's log lines to log when it
// is not null. The fuzz targets and the regression test run these same functions.

// The data version the settings-file harness accepts (that of the sample pack's players).
constexpr int32_t kFuzzDataVersion = 3;

bool FuzzGameData(const uint8_t* data, size_t size, std::vector<std::string>* log = nullptr);
bool FuzzLevelsData(const uint8_t* data, size_t size, std::vector<std::string>* log = nullptr);
bool FuzzLibData(const uint8_t* data, size_t size, std::vector<std::string>* log = nullptr);
bool FuzzPlayersRecord(const uint8_t* data, size_t size, std::vector<std::string>* log = nullptr);
// Four settings int32 and then the save data, as the settings file holds them.
bool FuzzSettingsFile(const uint8_t* data, size_t size, std::vector<std::string>* log = nullptr);
