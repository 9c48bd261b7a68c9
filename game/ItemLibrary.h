#pragma once

#include <string>
#include <unordered_map>

#include "framework/streams/Stream.h"
#include "game/ItemData.h"

// Indexing with a missing name inserts a default record (the yard sale does so); the other users
// search without inserting.
using TItemLibrary = std::unordered_map<std::string, CItemData>;

// The item library filled from libdata.bin; it lives for the whole run.
extern TItemLibrary ItemLibrary;

bool ReadItemLibrary(ZQ::CInputStream& in, TItemLibrary& library);
// Items are written sorted by name.
void WriteLibData(ZQ::COutputStream& out, const TItemLibrary& library);

// Fills ItemLibrary; a damaged file logs one line, returns false and changes nothing.
bool ReadLibData(ZQ::CInputStream& in);
bool LoadLibDataFile(const std::string& fileName);
