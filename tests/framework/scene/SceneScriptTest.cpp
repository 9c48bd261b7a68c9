#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "framework/resource/ResourceReader.h"
#include "platform/Log.h"

namespace ZQ::HGENS {
namespace {

std::string ReadSource(const char* path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The parts of content/Animation/ are joined after effects.as, whose FillResource calls each
// part's module function through the generated FillParts: the joined script must build.
TEST(SceneTestScript, BuildsTogetherWithTheResourceScript) {
    const std::string joined = ReadSource(QUILLORY_BINARY_DIR "/pack/Animation/effects.as");
    ASSERT_NE(joined.find("void SceneTestsModule("), std::string::npos);
    ASSERT_NE(joined.find("SceneTestsModule(r);"), std::string::npos);
    Platform::CLogCapture log;
    THolder<CResourceReader> reader(new CResourceReader(nullptr));
    reader->RegisterInterface();
    EXPECT_TRUE(reader->BuildFromSource(joined)) << (log.Lines().empty() ? "" : log.Lines()[0]);
}

}  // namespace
}  // namespace ZQ::HGENS
