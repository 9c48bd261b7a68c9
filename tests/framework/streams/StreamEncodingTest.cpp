/*
 * Checks the binary encoding helpers byte for byte, along with their file and blob streams. Each
 * encoding case writes into a memory stream, compares the result with a fixed byte vector, then
 * reads it back and requires the stream to be unfailed and fully consumed. The bad-input cases
 * require the reader to fail and to return empty or zero. The file tests make a fresh folder for
 * each test and round-trip a mixed record through the data file stream and the blob reader. They
 * then check short reads, missing files and that a replaced file stays whole. The last test swaps
 * the blob reader's source for an in-memory map and counts the buffers it frees.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/streams/BlobReader.h"
#include "framework/streams/DataFileStreams.h"
#include "framework/streams/StreamEncoding.h"

namespace ZQ {
namespace {

// Each value becomes one char, so 0xFF gives the byte 0xFF whatever the signedness of char.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// One vector: a name for failure messages, the writing call, the bytes it must give, and a check
// that reading those bytes back yields the value.
struct CEncodingCase {
    const char* name;
    std::function<void(COutputStream&)> write;
    std::string bytes;
    std::function<bool(CInputStream&)> readsBack;
};

TEST(StreamEncodingTest, EncodingVectors) {
    // Varuints keep seven bits per byte, low bits first, with the top bit set on all but the last
    // byte. For 300, which is 0x12C, the low seven bits 0x2C go out as 0xAC and the rest, 2, as
    // 0x02. The largest 32-bit value needs five bytes, the last holding only four bits. Strings
    // are a varuint byte count followed by the bytes. Wide strings use the same layout with a
    // count of 16-bit units, each unit big-endian. Int32 is big-endian, while floats come out low
    // byte first.
    const CEncodingCase cases[] = {
        {"varuint 0", [](COutputStream& o) { WriteVarUInt(0, o); }, Bytes({0x00}),
         [](CInputStream& i) { return ReadVarUInt(i) == 0; }},
        {"varuint 127", [](COutputStream& o) { WriteVarUInt(127, o); }, Bytes({0x7F}),
         [](CInputStream& i) { return ReadVarUInt(i) == 127; }},
        {"varuint 128", [](COutputStream& o) { WriteVarUInt(128, o); }, Bytes({0x80, 0x01}),
         [](CInputStream& i) { return ReadVarUInt(i) == 128; }},
        {"varuint 300", [](COutputStream& o) { WriteVarUInt(300, o); }, Bytes({0xAC, 0x02}),
         [](CInputStream& i) { return ReadVarUInt(i) == 300; }},
        {"varuint max", [](COutputStream& o) { WriteVarUInt(0xFFFFFFFFu, o); },
         Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}),
         [](CInputStream& i) { return ReadVarUInt(i) == 0xFFFFFFFFu; }},
        {"string", [](COutputStream& o) { WriteString("hi", o); }, Bytes({0x02, 'h', 'i'}),
         [](CInputStream& i) {
             std::string s;
             ReadString(s, i);
             return s == "hi";
         }},
        {"empty string", [](COutputStream& o) { WriteString("", o); }, Bytes({0x00}),
         [](CInputStream& i) {
             // Starts non-empty, so the check proves that ReadString replaces the contents.
             std::string s = "x";
             ReadString(s, i);
             return s.empty();
         }},
        {"wide abc", [](COutputStream& o) { WriteWideString(L"abc", o); },
         Bytes({0x03, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63}),
         [](CInputStream& i) {
             std::wstring s;
             ReadWideString(s, i);
             return s == L"abc";
         }},
        {"wide non-ASCII", [](COutputStream& o) { WriteWideString(L"\u00e9\u4e2d", o); },
         Bytes({0x02, 0x00, 0xE9, 0x4E, 0x2D}),
         [](CInputStream& i) {
             std::wstring s;
             ReadWideString(s, i);
             return s == L"\u00e9\u4e2d";
         }},
        {"wide above the BMP as a surrogate pair",
         [](COutputStream& o) { WriteWideString(std::wstring(1, 0x1F600), o); },
         Bytes({0x02, 0xD8, 0x3D, 0xDE, 0x00}),
         [](CInputStream& i) {
             std::wstring s;
             ReadWideString(s, i);
             // 0x1F600 minus 0x10000 is 0xF600; its high ten bits 0x3D give 0xD83D and its low ten
             // bits 0x200 give 0xDE00, and reading gives back those two units without joining
             // them.
             return s == std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)};
         }},
        {"int32 1", [](COutputStream& o) { WriteBigEndianInt32(1, o); }, Bytes({0, 0, 0, 1}),
         [](CInputStream& i) { return ReadInt32(i) == 1; }},
        {"int32 -2", [](COutputStream& o) { WriteBigEndianInt32(-2, o); }, Bytes({0xFF, 0xFF, 0xFF, 0xFE}),
         [](CInputStream& i) { return ReadInt32(i) == -2; }},
        {"float 1.0", [](COutputStream& o) { WriteFloat(1.0f, o); }, Bytes({0x00, 0x00, 0x80, 0x3F}),
         [](CInputStream& i) { return ReadFloat(i) == 1.0f; }},
        {"float -0.5", [](COutputStream& o) { WriteFloat(-0.5f, o); }, Bytes({0x00, 0x00, 0x00, 0xBF}),
         [](CInputStream& i) { return ReadFloat(i) == -0.5f; }},
        {"bool", [](COutputStream& o) { WriteBool(true, o), WriteBool(false, o); }, Bytes({1, 0}),
         [](CInputStream& i) { return ReadBool(i) && !ReadBool(i); }},
    };
    // Each case gets fresh streams, and every failure message carries the case name.
    for (const CEncodingCase& c : cases) {
        CMemoryOutputStream out;
        c.write(out);
        EXPECT_EQ(out.Bytes(), c.bytes) << c.name;
        CMemoryInputStream in(out.Bytes());
        EXPECT_TRUE(c.readsBack(in)) << c.name;
        EXPECT_FALSE(in.Failed()) << c.name;
        EXPECT_EQ(in.Remaining(), 0) << c.name;
    }
}

// Bytes a reader must refuse, and the read that must give its empty or zero result.
struct CBadInputCase {
    const char* name;
    std::string bytes;
    std::function<void(CInputStream&)> read;
};

TEST(StreamEncodingTest, UntrustedInputFailsCleanly) {
    // A varuint whose last byte still has the top bit set is cut off. More than five bytes, or a
    // fifth byte above 0x0F, exceeds 32 bits; for example, 0x1F sets bit 32. The string case
    // claims 0xFFFFFFFF bytes with only one present. The wide case claims two units but carries
    // only three bytes. A count of -1 is refused, and 0x7FFFFFFF items of size 4 cannot fit in the
    // 2 bytes left.
    const CBadInputCase cases[] = {
        {"varuint cut off", Bytes({0x80}), [](CInputStream& i) { EXPECT_EQ(ReadVarUInt(i), 0u); }},
        {"varuint longer than five bytes", Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
         [](CInputStream& i) { EXPECT_EQ(ReadVarUInt(i), 0u); }},
        {"varuint above 32 bits", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x1F}),
         [](CInputStream& i) { EXPECT_EQ(ReadVarUInt(i), 0u); }},
        {"string longer than the data", Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a'}),
         [](CInputStream& i) {
             std::string s;
             ReadString(s, i);
             EXPECT_TRUE(s.empty());
         }},
        {"wide string cut in a unit", Bytes({0x02, 0x00, 0x61, 0x00}),
         [](CInputStream& i) {
             std::wstring s;
             ReadWideString(s, i);
             EXPECT_TRUE(s.empty());
         }},
        {"int32 cut off", Bytes({0x00, 0x01}), [](CInputStream& i) { EXPECT_EQ(ReadInt32(i), 0); }},
        {"float cut off", Bytes({0x00}), [](CInputStream& i) { EXPECT_EQ(ReadFloat(i), 0.0f); }},
        {"bool at the end", "", [](CInputStream& i) { EXPECT_FALSE(ReadBool(i)); }},
        {"negative count", Bytes({0xFF, 0xFF, 0xFF, 0xFF}),
         [](CInputStream& i) { EXPECT_EQ(ReadCount(i), 0); }},
        {"count larger than the data", Bytes({0x7F, 0xFF, 0xFF, 0xFF, 0, 0}),
         [](CInputStream& i) { EXPECT_EQ(ReadCount(i, 4), 0); }},
    };
    // Each bad case must also leave the stream failed, since zero or empty is a valid value too.
    for (const CBadInputCase& c : cases) {
        CMemoryInputStream in(c.bytes);
        c.read(in);
        EXPECT_TRUE(in.Failed()) << c.name;
    }
    // A count of 2 with item size 4 needs 8 bytes and exactly 8 follow, so a count that fills the
    // rest is allowed.
    const std::string twoInts = Bytes({0, 0, 0, 2, 1, 2, 3, 4, 5, 6, 7, 8});
    CMemoryInputStream fits(twoInts);
    EXPECT_EQ(ReadCount(fits, 4), 2);
    EXPECT_FALSE(fits.Failed());
}

// Writes one value of each encoding in a row, so a misread length in one throws off all the values
// that follow.
void WriteMixedRecord(COutputStream& out) {
    WriteBigEndianInt32(-123456, out);
    WriteString("Stage1_2", out);
    WriteWideString(L"Caf\u00e9", out);
    WriteFloat(3.25f, out);
    WriteBool(true, out);
    WriteVarUInt(70000, out);
}

// Reads in the order WriteMixedRecord wrote; the failed check comes last so it covers every read.
void ExpectMixedRecord(CInputStream& in) {
    EXPECT_EQ(ReadInt32(in), -123456);
    std::string narrow;
    ReadString(narrow, in);
    EXPECT_EQ(narrow, "Stage1_2");
    std::wstring wide;
    ReadWideString(wide, in);
    EXPECT_EQ(wide, L"Caf\u00e9");
    EXPECT_EQ(ReadFloat(in), 3.25f);
    EXPECT_TRUE(ReadBool(in));
    EXPECT_EQ(ReadVarUInt(in), 70000u);
    EXPECT_FALSE(in.Failed());
}

class StreamFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Relative to the working folder: the pack loader refuses paths outside the game folder.
        m_folder = std::filesystem::path("quillory_streams_") +=
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    // Joins a name onto the folder as a wide string for OpenW.
    std::wstring Path(const char* name) const { return (m_folder / name).wstring(); }
    std::filesystem::path m_folder;
};

TEST_F(StreamFileTest, RoundTripThroughFileAndBlobStreams) {
    {
        THolder<IDataOutputStream> out = CreateDataOutputStream();
        ASSERT_TRUE(out->OpenW(Path("record.bin")));
        WriteMixedRecord(*out);
        // Close reports whether the file was written; the same file is then read through both
        // readers.
        EXPECT_TRUE(out->Close());
    }
    THolder<IDataInputStream> file = CreateDataInputStream();
    ASSERT_TRUE(file->OpenW(Path("record.bin")));
    ExpectMixedRecord(*file);
    char extra;
    EXPECT_EQ(file->Read(&extra, 1), 0);  // past the end: only what was there
    EXPECT_TRUE(file->Failed());

    THolder<IDataInputStream> blob = CreateBlobReader();
    ASSERT_TRUE(blob->OpenW(Path("record.bin")));
    ExpectMixedRecord(*blob);
    // After the record the blob reader is at its end, so skipping gets nothing.
    EXPECT_EQ(blob->Skip(10), 0);
}

TEST_F(StreamFileTest, ShortReadsReportWhatTheyGotAndKeepTheRestOfTheBuffer) {
    {
        THolder<IDataOutputStream> out = CreateDataOutputStream();
        ASSERT_TRUE(out->OpenW(Path("three.bin")));
        out->Write("abc", 3);
        // Skipping on an output stream writes zero bytes, which the readers below see as the two
        // nulls after "bc".
        EXPECT_EQ(out->Skip(2), 2);
    }  // destruction closes and commits
    for (THolder<IDataInputStream> in : {CreateDataInputStream(), CreateBlobReader()}) {
        ASSERT_TRUE(in->OpenW(Path("three.bin")));
        EXPECT_EQ(in->Remaining(), 5);
        char buffer[8];
        std::memset(buffer, 'x', sizeof(buffer));
        EXPECT_EQ(in->Skip(1), 1);
        // After skipping "a", 4 of the 5 bytes remain; asking for 8 gets those 4, marks the stream
        // failed and leaves the last four x's as they were.
        EXPECT_EQ(in->Read(buffer, 8), 4);
        EXPECT_EQ(std::string(buffer, 8), std::string("bc\0\0xxxx", 8));
        EXPECT_TRUE(in->Failed());
    }
}

TEST_F(StreamFileTest, MissingFilesOpenAsFailuresAndDeliverNothing) {
    for (THolder<IDataInputStream> in : {CreateDataInputStream(), CreateBlobReader()}) {
        // OpenA takes a narrow path; a failed open leaves reads returning nothing.
        EXPECT_FALSE(in->OpenA((m_folder / "missing.bin").string().c_str()));
        char buffer[4];
        EXPECT_EQ(in->Read(buffer, 4), 0);
    }
    THolder<IDataOutputStream> out = CreateDataOutputStream();
    // A folder that does not exist cannot take the file, and Close then reports failure as well.
    EXPECT_FALSE(out->OpenW(Path("no_such_folder/file.bin")));
    EXPECT_FALSE(out->Close());
}

TEST_F(StreamFileTest, AReplacedFileIsNeverHalfWritten) {
    {
        THolder<IDataOutputStream> out = CreateDataOutputStream();
        ASSERT_TRUE(out->OpenW(Path("Setting")));
        // The first version holds 1 and is committed by Close.
        WriteBigEndianInt32(1, *out);
        ASSERT_TRUE(out->Close());
    }
    {
        THolder<IDataOutputStream> out = CreateDataOutputStream();
        ASSERT_TRUE(out->OpenW(Path("Setting")));
        WriteBigEndianInt32(2, *out);
        // While the new file is being written, the old one is still whole.
        THolder<IDataInputStream> in = CreateDataInputStream();
        ASSERT_TRUE(in->OpenW(Path("Setting")));
        EXPECT_EQ(ReadInt32(*in), 1);
        // A stream that failed along the way leaves the old file as it was.
        out->SetFailed();
        EXPECT_FALSE(out->Close());
    }
    THolder<IDataInputStream> in = CreateDataInputStream();
    ASSERT_TRUE(in->OpenW(Path("Setting")));
    EXPECT_EQ(ReadInt32(*in), 1);
    EXPECT_EQ(in->Remaining(), 0);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Setting"}) << "no temporary is left";
}

// A function-local static, so the map exists on first use and keeps its entries between calls.
std::map<std::string, std::string>& MemoryFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

// Serves as the source's loader: it copies the named entry into a malloc buffer that the free
// callback later releases, sets size, and returns nullptr for unknown names without touching size.
void* LoadMemoryFile(const char* name, uint32_t* size) {
    auto it = MemoryFiles().find(name);
    if (it == MemoryFiles().end()) return nullptr;
    void* data = std::malloc(it->second.size() + 1);
    std::memcpy(data, it->second.data(), it->second.size());
    *size = static_cast<uint32_t>(it->second.size());
    return data;
}

TEST(BlobReaderTest, ReadsNamedFilesThroughTheSourceAndFreesThem) {
    static int freed = 0;
    // A captureless lambda can reach the static freed and still serve as a plain function pointer.
    static const CBlobSource source{LoadMemoryFile, [](void* p) {
                                        ++freed;
                                        std::free(p);
                                    }};
    MemoryFiles()["Binary\\a.bin"] = Bytes({0, 0, 0, 7});
    MemoryFiles()["Binary\\b.bin"] = Bytes({0x03, 'x', 'y', 'z'});
    // Each blob reader opened from here on reads names through this source.
    SetBlobSource(&source);
    {
        THolder<IDataInputStream> blob = CreateBlobReader();
        ASSERT_TRUE(blob->OpenA("Binary\\a.bin"));
        EXPECT_EQ(ReadInt32(*blob), 7);
        ASSERT_TRUE(blob->OpenW(L"Binary\\b.bin"));
        EXPECT_EQ(freed, 1);  // opening another file gives the first buffer back
        std::string s;
        ReadString(s, *blob);
        EXPECT_EQ(s, "xyz");
        // A failed open still frees the buffer of b.bin and leaves nothing to read.
        EXPECT_FALSE(blob->OpenA("Binary\\missing.bin"));
        EXPECT_EQ(freed, 2);
        EXPECT_EQ(blob->Remaining(), 0);
    }
    // The reader held no buffer after the failed open, so destroying it frees nothing more.
    EXPECT_EQ(freed, 2);
    // Unset, so the source and its static count are not used past this test.
    SetBlobSource(nullptr);
}

}  // namespace
}  // namespace ZQ
