#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/streams/Stream.h"
#include "framework/streams/StreamEncoding.h"

// Shared pieces of the data-table and save-data readers and writers. Every reader takes what the
// stream delivers and relies on its sticky failed flag; the table loaders check it once at the end.

// Elements are appended as they arrive instead of sizing the list to the count first, so a count
// that the data does not back up never turns into a large allocation.
template <class T, class TReadElement>
void ReadList(ZQ::CInputStream& in, std::vector<T>& list, int minElementBytes, TReadElement readElement) {
    int32_t count = ZQ::ReadCount(in, minElementBytes);
    list.clear();
    list.reserve(static_cast<size_t>(std::min<int32_t>(count, 256)));
    for (int32_t i = 0; i < count && !in.Failed(); ++i)
        readElement(in, list.emplace_back());
}

template <class T, class TWriteElement>
void WriteList(ZQ::COutputStream& out, const std::vector<T>& list, TWriteElement writeElement) {
    ZQ::WriteBigEndianInt32(static_cast<int32_t>(list.size()), out);
    for (const T& element : list)
        writeElement(out, element);
}

void ReadStringList(ZQ::CInputStream& in, std::vector<std::string>& list);
void WriteStringList(ZQ::COutputStream& out, const std::vector<std::string>& list);
void ReadInt32List(ZQ::CInputStream& in, std::vector<int32_t>& list);
void WriteInt32List(ZQ::COutputStream& out, const std::vector<int32_t>& list);

// The tag byte in front of a block of floats carries nothing; it is skipped on reading and
// written as 0.
void SkipTag(ZQ::CInputStream& in);
void WriteTag(ZQ::COutputStream& out);

// A point is stored as its own block: tag, x, y.
constexpr int kPointBytes = 9;
void ReadTaggedPoint(ZQ::CInputStream& in, ZQ::TPoint<float>& point);
void WriteTaggedPoint(ZQ::COutputStream& out, const ZQ::TPoint<float>& point);
void ReadTaggedPoints(ZQ::CInputStream& in, std::vector<ZQ::TPoint<float>>& points);
void WriteTaggedPoints(ZQ::COutputStream& out, const std::vector<ZQ::TPoint<float>>& points);

// Opens a data table of the resource pack: "Binary_2\<name>" replaces "Binary\<name>". Logs and
// returns an empty holder when neither exists.
ZQ::THolder<ZQ::IDataInputStream> OpenDataTableFile(const std::string& fileName);
