#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/streams/Stream.h"
#include "framework/streams/StreamEncoding.h"
#include "game/ExpressionData.h"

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

// A record through its field list (game/RecordFields.h); an expression tree through its own
// depth-limited reader and writer.
template <class R>
void ReadRecord(ZQ::CInputStream& in, R& record);
template <class R>
void WriteRecord(ZQ::COutputStream& out, const R& record);

// Records one after the other behind their count, each kept under its own name; a later record of
// a name replaces an earlier one.
template <class TTable>
void ReadTable(ZQ::CInputStream& in, TTable& table, int minRecordBytes) {
    int32_t count = ZQ::ReadCount(in, minRecordBytes);
    table.clear();
    for (int32_t i = 0; i < count && !in.Failed(); ++i) {
        typename TTable::mapped_type record;
        ReadRecord(in, record);
        auto name = record.name;
        table.insert_or_assign(std::move(name), std::move(record));
    }
}

// Entries of a map in ascending key order: a written file must not depend on hash order.
template <class TMap>
std::vector<const typename TMap::value_type*> SortedEntries(const TMap& map) {
    std::vector<const typename TMap::value_type*> entries;
    entries.reserve(map.size());
    for (const auto& entry : map)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    return entries;
}

// Sorted by name, so equal tables give equal bytes.
template <class TTable>
void WriteTable(ZQ::COutputStream& out, const TTable& table) {
    ZQ::WriteBigEndianInt32(static_cast<int32_t>(table.size()), out);
    for (const auto* entry : SortedEntries(table))
        WriteRecord(out, entry->second);
}

// The visitor that reads a record's fields from a data stream.
class CFieldReader {
public:
    explicit CFieldReader(ZQ::CInputStream& in) : m_in(in) {}

    void operator()(const char*, int32_t& value) { value = ZQ::ReadInt32(m_in); }
    void operator()(const char*, float& value) { value = ZQ::ReadFloat(m_in); }
    void operator()(const char*, bool& value) { value = ZQ::ReadBool(m_in); }
    void operator()(const char*, std::string& text) { ZQ::ReadString(text, m_in); }
    void operator()(const char*, std::wstring& text) { ZQ::ReadWideString(text, m_in); }
    void operator()(const char*, std::vector<int32_t>& list) { ReadInt32List(m_in, list); }
    void operator()(const char*, std::vector<std::string>& list) { ReadStringList(m_in, list); }
    void operator()(const char*, std::vector<uint8_t>& bytes);
    void operator()(const char*, std::vector<ZQ::TPoint<float>>& points) { ReadTaggedPoints(m_in, points); }
    void operator()(const char*, std::vector<std::vector<ZQ::TPoint<float>>>& lists) {
        ReadList(m_in, lists, 4, ReadTaggedPoints);
    }
    template <class R>
    void operator()(const char*, R& record) {
        ReadRecord(m_in, record);
    }
    template <class R>
    void operator()(const char*, std::vector<R>& list, int minBytes) {
        ReadList(m_in, list, minBytes, [](ZQ::CInputStream& s, R& record) { ReadRecord(s, record); });
    }
    void Tag() { SkipTag(m_in); }
    template <size_t N>
    void FloatBlocks(const char*, std::array<float, N>& floats, size_t first) {
        for (size_t i = 0; i < N; ++i) {
            if (i == 0 || i == first) SkipTag(m_in);
            floats[i] = ZQ::ReadFloat(m_in);
        }
    }
    void Cells(const char*, std::vector<int32_t>& cells) { ReadInt32List(m_in, cells); }
    template <class TMap>
    void Keyed(const char*, TMap& map, int minBytes) {
        map.clear();
        int32_t count = ZQ::ReadCount(m_in, minBytes);
        for (int32_t i = 0; i < count && !m_in.Failed(); ++i) {
            typename TMap::key_type key{};
            (*this)(nullptr, key);
            (*this)(nullptr, map[key]);
        }
    }
    template <class TTable>
    void Table(const char*, TTable& table, int minBytes) {
        ReadTable(m_in, table, minBytes);
    }

private:
    ZQ::CInputStream& m_in;
};

// The visitor that writes a record's fields to a data stream.
class CFieldWriter {
public:
    explicit CFieldWriter(ZQ::COutputStream& out) : m_out(out) {}

    void operator()(const char*, const int32_t& value) { ZQ::WriteBigEndianInt32(value, m_out); }
    void operator()(const char*, const float& value) { ZQ::WriteFloat(value, m_out); }
    void operator()(const char*, const bool& value) { ZQ::WriteBool(value, m_out); }
    void operator()(const char*, const std::string& text) { ZQ::WriteString(text, m_out); }
    void operator()(const char*, const std::wstring& text) { ZQ::WriteWideString(text, m_out); }
    void operator()(const char*, const std::vector<int32_t>& list) { WriteInt32List(m_out, list); }
    void operator()(const char*, const std::vector<std::string>& list) { WriteStringList(m_out, list); }
    void operator()(const char*, const std::vector<uint8_t>& bytes);
    void operator()(const char*, const std::vector<ZQ::TPoint<float>>& points) {
        WriteTaggedPoints(m_out, points);
    }
    void operator()(const char*, const std::vector<std::vector<ZQ::TPoint<float>>>& lists) {
        WriteList(m_out, lists, WriteTaggedPoints);
    }
    template <class R>
    void operator()(const char*, const R& record) {
        WriteRecord(m_out, record);
    }
    template <class R>
    void operator()(const char*, const std::vector<R>& list, int) {
        WriteList(m_out, list, [](ZQ::COutputStream& s, const R& record) { WriteRecord(s, record); });
    }
    void Tag() { WriteTag(m_out); }
    template <size_t N>
    void FloatBlocks(const char*, const std::array<float, N>& floats, size_t first) {
        for (size_t i = 0; i < N; ++i) {
            if (i == 0 || i == first) WriteTag(m_out);
            ZQ::WriteFloat(floats[i], m_out);
        }
    }
    void Cells(const char*, const std::vector<int32_t>& cells) { WriteInt32List(m_out, cells); }
    template <class TMap>
    void Keyed(const char*, const TMap& map, int) {
        ZQ::WriteBigEndianInt32(static_cast<int32_t>(map.size()), m_out);
        for (const auto* entry : SortedEntries(map)) {
            (*this)(nullptr, entry->first);
            (*this)(nullptr, entry->second);
        }
    }
    template <class TTable>
    void Table(const char*, const TTable& table, int) {
        WriteTable(m_out, table);
    }

private:
    ZQ::COutputStream& m_out;
};

template <class R>
void ReadRecord(ZQ::CInputStream& in, R& record) {
    if constexpr (std::is_same_v<R, CExpressionData>) {
        ReadExpression(in, record);
    } else {
        CFieldReader reader(in);
        VisitFields(reader, record);
    }
}

template <class R>
void WriteRecord(ZQ::COutputStream& out, const R& record) {
    if constexpr (std::is_same_v<R, CExpressionData>) {
        WriteExpression(out, record);
    } else {
        CFieldWriter writer(out);
        VisitFields(writer, record);
    }
}
