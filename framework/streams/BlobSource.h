#pragma once

#include <cstdint>

namespace ZQ {

// Where CBlobReader takes whole files from: the engine's pack-or-disk loader. Load returns a
// buffer that must be given back to Free, or null.
struct CBlobSource {
    void* (*Load)(const char* name, uint32_t* size);
    void (*Free)(void* data);
};

const CBlobSource& GetBlobSource();
// Tests put in-memory files here; passing nullptr restores the engine's loader.
void SetBlobSource(const CBlobSource* source);

}  // namespace ZQ
