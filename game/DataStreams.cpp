/*
 * Implements the list, tag, point and byte-block helpers the record visitors use, and opens the
 * data tables. Each list is a big-endian count followed by its elements, read through ReadList
 * with the least bytes an element can take: 1 per string, 4 per int32, 9 per tagged point.
 */
#include "game/DataStreams.h"

#include "framework/streams/BlobReader.h"
#include "platform/Log.h"

void ReadStringList(ZQ::CInputStream& in, std::vector<std::string>& list) {
    ReadList(in, list, 1, [](ZQ::CInputStream& s, std::string& text) { ZQ::ReadString(text, s); });
}

void WriteStringList(ZQ::COutputStream& out, const std::vector<std::string>& list) {
    WriteList(out, list, [](ZQ::COutputStream& s, const std::string& text) { ZQ::WriteString(text, s); });
}

void ReadInt32List(ZQ::CInputStream& in, std::vector<int32_t>& list) {
    ReadList(in, list, 4, [](ZQ::CInputStream& s, int32_t& value) { value = ZQ::ReadInt32(s); });
}

void WriteInt32List(ZQ::COutputStream& out, const std::vector<int32_t>& list) {
    WriteList(out, list, [](ZQ::COutputStream& s, int32_t value) { ZQ::WriteBigEndianInt32(value, s); });
}

void SkipTag(ZQ::CInputStream& in) {
    // One byte is skipped whatever its value.
    in.Skip(1);
}

void WriteTag(ZQ::COutputStream& out) {
    uint8_t tag = 0;
    out.Write(&tag, 1);
}

void ReadTaggedPoint(ZQ::CInputStream& in, ZQ::TPoint<float>& point) {
    SkipTag(in);
    point.x = ZQ::ReadFloat(in);
    point.y = ZQ::ReadFloat(in);
}

void WriteTaggedPoint(ZQ::COutputStream& out, const ZQ::TPoint<float>& point) {
    WriteTag(out);
    ZQ::WriteFloat(point.x, out);
    ZQ::WriteFloat(point.y, out);
}

void ReadTaggedPoints(ZQ::CInputStream& in, std::vector<ZQ::TPoint<float>>& points) {
    ReadList(in, points, kPointBytes, ReadTaggedPoint);
}

void WriteTaggedPoints(ZQ::COutputStream& out, const std::vector<ZQ::TPoint<float>>& points) {
    WriteList(out, points, WriteTaggedPoint);
}

void CFieldReader::operator()(const char*, std::vector<uint8_t>& bytes) {
    // A byte block is its count followed by that many bytes; when fewer bytes arrive than counted,
    // the block comes back empty rather than part-filled.
    int32_t count = ZQ::ReadCount(m_in, 1);
    bytes.assign(static_cast<size_t>(count), 0);
    if (count > 0 && m_in.Read(bytes.data(), count) != count) bytes.clear();
}

void CFieldWriter::operator()(const char*, const std::vector<uint8_t>& bytes) {
    // The size goes first as a big-endian int32, matching the count the reader takes.
    ZQ::WriteBigEndianInt32(static_cast<int32_t>(bytes.size()), m_out);
    if (!bytes.empty()) m_out.Write(bytes.data(), static_cast<int>(bytes.size()));
}

ZQ::THolder<ZQ::IDataInputStream> OpenDataTableFile(const std::string& fileName) {
    ZQ::THolder<ZQ::IDataInputStream> stream = ZQ::CreateBlobReader();
    // Binary_2 is tried first, so a table there wins over the one of the same name in Binary; the
    // log line names only the Binary path.
    if (stream->OpenA(("Binary_2\\" + fileName).c_str())) return stream;
    // Unlike the shipped loader, a table found in neither folder is not handed on to its reader.
    if (stream->OpenA(("Binary\\" + fileName).c_str())) return stream;
    ZQ::Platform::Log("Can't open data file \"Binary\\%s\"", fileName.c_str());
    return {};
}
