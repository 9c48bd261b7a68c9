#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/resource/ByteCodeStream.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceReader.h"
#include "platform/Log.h"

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
    void SetUp() override {
        old = fs::current_path();
        dir = fs::temp_directory_path() /
              ("quillory_script_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    void TearDown() override {
        fs::current_path(old);
        fs::remove_all(dir);
        CResourceCache::Instance()->UnloadAll();
    }
    // One start: a fresh manager filled by the script; true when module came out of it.
    bool Start(const std::string& module) {
        THolder<CResource> manager(new CResource);
        THolder<CResourceReader> reader(new CResourceReader(manager.Get()));
        reader->LoadScript();
        reader->Execute();
        return manager->FindModule(module) != nullptr;
    }
    fs::path old, dir;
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

TEST_F(ScriptHost, CutByteCodeFallsBackToTheSource) {
    WriteFile(source, Script("whole"));
    ASSERT_TRUE(Start("whole"));
    const std::string saved = ReadFile(byteCode);
    WriteFile(byteCode,
              saved.substr(0, CByteCodeHeader::kSize + (saved.size() - CByteCodeHeader::kSize) / 2));
    CLogCapture log;
    EXPECT_TRUE(Start("whole"));
    EXPECT_TRUE(log.Contains("does not load"));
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
