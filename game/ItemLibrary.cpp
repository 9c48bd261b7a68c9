#include "game/ItemLibrary.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/streams/StreamEncoding.h"
#include "game/DataStreams.h"
#include "platform/Log.h"

TItemLibrary ItemLibrary;

bool ReadItemLibrary(ZQ::CInputStream& in, TItemLibrary& library) {
    int32_t count = ZQ::ReadCount(in, kItemDataMinBytes);
    library.clear();
    for (int32_t i = 0; i < count && !in.Failed(); ++i) {
        CItemData item;
        ReadItemData(in, item);
        std::string name = item.name;
        library.insert_or_assign(std::move(name), std::move(item));
    }
    return !in.Failed();
}

void WriteLibData(ZQ::COutputStream& out, const TItemLibrary& library) {
    std::vector<const TItemLibrary::value_type*> entries;
    entries.reserve(library.size());
    for (const auto& entry : library)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    ZQ::WriteBigEndianInt32(static_cast<int32_t>(entries.size()), out);
    for (const auto* entry : entries)
        WriteItemData(out, entry->second);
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

bool LoadLibDataFile(const std::string& fileName) {
    ZQ::THolder<ZQ::IDataInputStream> stream = OpenDataTableFile(fileName);
    return stream && ReadLibData(*stream);
}
