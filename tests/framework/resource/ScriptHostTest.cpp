#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/resource/ByteCodeStream.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceReader.h"
#include "platform/Log.h"
#include "tests/support/PlantedEntries.h"
#include "tests/support/TempFolder.h"

namespace ZQ::HGENS {
namespace {

namespace fs = std::filesystem;
using Platform::CLogCapture;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Script(const std::string& module) {
    return "void FillResource(CResourceReader@ r)\n{\n    r.CreateModule(\"" + module + "\");\n}\n";
}

// Runs in an empty working folder: with no pack attached, the engine's loader reads
// "Animation\effects.as" and "Animation\effects.bs" from there.
class ScriptHost : public ::testing::Test {
protected:
    void TearDown() override { CResourceCache::Instance()->UnloadAll(); }
    // One start: a fresh manager filled by the script; true when module came out of it.
    bool Start(const std::string& module) {
        THolder<CResource> manager(new CResource);
        THolder<CResourceReader> reader(new CResourceReader(manager.Get()));
        reader->LoadScript();
        reader->Execute();
        return manager->FindModule(module) != nullptr;
    }
    TestSupport::CTempFolder dir{"quillory-script"};
    TestSupport::CWorkingFolder working{dir.Path()};
    const fs::path source = "Animation/effects.as";
    const fs::path byteCode = "Animation/effects.bs";
};

TEST_F(ScriptHost, BuildsTheSourceOnceAndThenRunsItsByteCode) {
    WriteFile(source, Script("built"));
    EXPECT_TRUE(Start("built"));
    ASSERT_TRUE(fs::exists(byteCode));
    const std::string saved = ReadFile(byteCode);
    CByteCodeHeader header;
    ASSERT_TRUE(CByteCodeHeader::Decode(saved.data(), saved.size(), header));
    EXPECT_EQ(header.version, AngelScript::asGetLibraryVersion());

    fs::remove(source);  // only the byte code is left to run
    EXPECT_TRUE(Start("built"));
}

TEST_F(ScriptHost, ByteCodeOfAnotherSourceIsRebuilt) {
    WriteFile(source, Script("old"));
    ASSERT_TRUE(Start("old"));
    WriteFile(source, Script("new"));
    EXPECT_TRUE(Start("new"));
}

TEST_F(ScriptHost, ForeignByteCodeIsNeverLoaded) {
    WriteFile(source, Script("fromsource"));
    WriteFile(byteCode, std::string("\x00\x01\x02\x03garbage of another version", 30));
    EXPECT_TRUE(Start("fromsource"));
    const std::string saved = ReadFile(byteCode);
    CByteCodeHeader header;
    EXPECT_TRUE(CByteCodeHeader::Decode(saved.data(), saved.size(), header));  // replaced by ours
}

// A body that does not match its header never reaches the library: with the source there it is
// built again (and the damaged file replaced), without it the start goes on with no module.
TEST_F(ScriptHost, DamagedByteCodeIsNeverLoaded) {
    WriteFile(source, Script("whole"));
    ASSERT_TRUE(Start("whole"));
    const std::string saved = ReadFile(byteCode);
    const size_t body = saved.size() - CByteCodeHeader::kSize;
    std::string flipped = saved;
    flipped[CByteCodeHeader::kSize + body / 3] ^= 0x10;
    std::string longer = saved + '\0';
    std::string wrongSize = saved;
    wrongSize[CByteCodeHeader::kSize - 16] ^= 1;  // the body length
    const std::string damaged[] = {saved.substr(0, CByteCodeHeader::kSize + body / 2),
                                   saved.substr(0, CByteCodeHeader::kSize), flipped, longer, wrongSize};
    for (const std::string& bytes : damaged) {
        WriteFile(source, Script("whole"));
        WriteFile(byteCode, bytes);
        {
            CLogCapture log;
            EXPECT_TRUE(Start("whole"));
            EXPECT_TRUE(log.Contains("is damaged; building the source"));
        }
        EXPECT_EQ(ReadFile(byteCode), saved);  // the rebuild replaced it

        WriteFile(byteCode, bytes);
        fs::remove(source);
        CLogCapture log;
        EXPECT_FALSE(Start("whole"));
        EXPECT_TRUE(log.Contains("is damaged; not loaded"));
        EXPECT_TRUE(log.Contains("no resource script"));
    }
}

// A named pipe in the byte code's place is refused without waiting for a writer: the start builds
// the source, as without byte code, and its byte code takes the pipe's place.
TEST_F(ScriptHost, ANamedPipeInPlaceOfTheByteCodeIsPassedOver) {
    WriteFile(source, Script("built"));
    fs::create_directories(byteCode.parent_path());
    ASSERT_EQ(mkfifo(byteCode.c_str(), 0600), 0);
    CLogCapture log;
    EXPECT_TRUE(Start("built"));
    EXPECT_TRUE(log.Contains("effects.bs\" is not a regular file; not read"));
    EXPECT_TRUE(fs::is_regular_file(byteCode));
}

// Byte code that cannot be opened (here a loop of links) is named in the log and built again.
TEST_F(ScriptHost, ByteCodeThatCannotBeOpenedIsNamedAndBuiltAgain) {
    WriteFile(source, Script("built"));
    fs::create_directories(byteCode.parent_path());
    fs::create_symlink(fs::absolute(byteCode), byteCode);
    CLogCapture log;
    EXPECT_TRUE(Start("built"));
    EXPECT_TRUE(log.Contains("effects.bs\" can't be opened (Too many levels of symbolic links); not read"));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(byteCode))) << "replaced by the new byte code";
}

// Whatever a kill or a player left under the byte code's temporary name, the start neither waits
// on it nor writes through it, and the byte code it saves is whole.
TEST_F(ScriptHost, WhatIsLeftUnderATemporarysNameNeverTakesTheByteCode) {
    WriteFile(source, Script("built"));
    for (const auto& [kind, name] : TestSupport::kPlantedKinds) {
        SCOPED_TRACE(name);
        fs::remove(byteCode);
        TestSupport::CPlantedEntry entry("Animation/effects.bs.tmp", dir / "player" / "letter.txt");
        ASSERT_TRUE(entry.Plant(kind));
        EXPECT_TRUE(Start("built"));
        EXPECT_EQ(entry.Untouched(), "");
        fs::remove(source);
        EXPECT_TRUE(Start("built")) << "the saved byte code runs";
        WriteFile(source, Script("built"));
        fs::remove_all(entry.At());
    }
}

// The byte-code file is its header and then exactly the body it describes.
TEST_F(ScriptHost, ByteCodeHeaderDescribesItsBody) {
    WriteFile(source, Script("whole"));
    ASSERT_TRUE(Start("whole"));
    const std::string saved = ReadFile(byteCode);
    CByteCodeHeader header;
    ASSERT_TRUE(CByteCodeHeader::Decode(saved.data(), saved.size(), header));
    EXPECT_EQ(header.bodySize, saved.size() - CByteCodeHeader::kSize);
    EXPECT_EQ(header.bodyHash, CByteCodeHeader::HashSource(saved.data() + CByteCodeHeader::kSize,
                                                           saved.size() - CByteCodeHeader::kSize));
    EXPECT_TRUE(header.MatchesBody(saved.data(), saved.size()));
    EXPECT_EQ(header.Encode(), saved.substr(0, CByteCodeHeader::kSize));
}

// An endless loop or recursion in FillResource ends the start with a message; what the script
// declared before it stays.
TEST_F(ScriptHost, RunawayScriptIsStopped) {
    const std::string scripts[] = {
        "void FillResource(CResourceReader@ r)\n{\n    r.CreateModule(\"early\");\n    while (true) {}\n}\n",
        "int Deeper(int n) { return Deeper(n + 1) + 1; }\n"
        "void FillResource(CResourceReader@ r)\n{\n    r.CreateModule(\"early\");\n    Deeper(0);\n}\n",
    };
    const char* messages[] = {"FillResource stopped after 100000 lines", "Stack overflow"};
    for (int i = 0; i < 2; ++i) {
        WriteFile(source, scripts[i]);
        fs::remove(byteCode);
        CLogCapture log;
        THolder<CResource> manager(new CResource);
        THolder<CResourceReader> reader(new CResourceReader(manager.Get()));
        reader->SetLineBudget(100000);
        reader->LoadScript();
        reader->Execute();
        EXPECT_NE(manager->FindModule("early"), nullptr);
        EXPECT_TRUE(log.Contains(messages[i])) << messages[i];
        if (i == 0) {
            EXPECT_TRUE(log.Contains("animation (4, 0)"));
        }
    }
}

TEST_F(ScriptHost, AFailedBuildSavesNoByteCode) {
    WriteFile(source, "void FillResource(CResourceReader@ r) { r.CreateModule(; }\n");
    CLogCapture log;
    EXPECT_FALSE(Start("x"));
    EXPECT_TRUE(log.Contains("| ERR  |"));
    EXPECT_FALSE(fs::exists(byteCode));
}

TEST_F(ScriptHost, NothingToRunLeavesTheManagerEmpty) {
    CLogCapture log;
    THolder<CResource> manager(new CResource);
    THolder<CResourceReader> reader(new CResourceReader(manager.Get()));
    reader->LoadScript();
    reader->Execute();
    EXPECT_EQ(manager->GetModuleCount(), 0);
    EXPECT_TRUE(log.Contains("FillResource"));
}

TEST_F(ScriptHost, CompilerWritesByteCodeTheGameLoads) {
    WriteFile("src/effects.as", Script("compiled"));
    fs::create_directories("Animation");  // "/cr" makes no folders
    testing::internal::CaptureStdout();
    EXPECT_TRUE(CompileResourceScript("src/effects.as", "Animation/effects.bs"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_TRUE(fs::exists(byteCode));
    EXPECT_TRUE(Start("compiled"));  // no source in the working folder: the byte code runs
}

// Byte code compiled from the very source beside it is used, not rebuilt and rewritten at each
// start, whether or not the source ends with a line feed.
TEST_F(ScriptHost, CompiledByteCodeMatchesItsSourceByteForByte) {
    for (const std::string& text :
         {Script("compiled"), Script("compiled") + "// last line",
          std::string("void FillResource(CResourceReader@ r) { r.CreateModule(\"compiled\"); }")}) {
        WriteFile(source, text);
        testing::internal::CaptureStdout();
        CompileResourceScript(source.string(), byteCode.string());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        const std::string compiled = ReadFile(byteCode);
        CByteCodeHeader header;
        ASSERT_TRUE(CByteCodeHeader::Decode(compiled.data(), compiled.size(), header));
        EXPECT_EQ(header.sourceHash, CByteCodeHeader::HashSource(text.data(), text.size()));
        EXPECT_TRUE(Start("compiled"));
        EXPECT_EQ(ReadFile(byteCode), compiled) << "the byte code was rebuilt from its own source";
        fs::remove(byteCode);
    }
}

TEST_F(ScriptHost, CompilerReportsAMissingSourceAndWritesNothing) {
    testing::internal::CaptureStdout();
    EXPECT_FALSE(CompileResourceScript("missing.as", "out.bs"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR can't open source file missing.as for read \n");
    EXPECT_FALSE(fs::exists("out.bs"));

    WriteFile("ok.as", Script("m"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(CompileResourceScript("ok.as", "no/such/folder/out.bs"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR can't open destination file no/such/folder/out.bs for write \n");
}

TEST_F(ScriptHost, CompilerWritesNothingForABrokenScript) {
    WriteFile("bad.as", "void FillResource(CResourceReader@ r) { r.Nope(); }\n");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(CompileResourceScript("bad.as", "out.bs"));
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(fs::exists("out.bs"));
}

}  // namespace
}  // namespace ZQ::HGENS
