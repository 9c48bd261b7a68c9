/*
 * Reads and writes the item library as one name-keyed table. Loading reads into a local map and
 * moves it into ItemLibrary only when the stream reports no failure.
 */
#include "game/ItemLibrary.h"

#include <utility>

#include "game/DataStreams.h"
#include "platform/Log.h"

TItemLibrary ItemLibrary;

bool ReadItemLibrary(ZQ::CInputStream& in, TItemLibrary& library) {
    ReadTable(in, library, kItemDataMinBytes);
    return !in.Failed();
}

void WriteLibData(ZQ::COutputStream& out, const TItemLibrary& library) {
    WriteTable(out, library);
}

bool ReadLibData(ZQ::CInputStream& in) {
    TItemLibrary library;
    if (!ReadItemLibrary(in, library)) {
        ZQ::Platform::Log("Item library damaged or truncated (%lld bytes left); library left as it was",
                          static_cast<long long>(in.Remaining()));
        return false;
    }
    ItemLibrary = std::move(library);
    return true;
}

// If the file cannot be opened, the result is false without logging here and without touching
// ItemLibrary.
bool LoadLibDataFile(const std::string& fileName) {
    ZQ::THolder<ZQ::IDataInputStream> stream = OpenDataTableFile(fileName);
    return stream && ReadLibData(*stream);
}
