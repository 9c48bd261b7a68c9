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

// scene_tests.as is written to be appended to effects.as, whose FillResource then calls
// SceneTestsModule: the two must build as one script.
TEST(SceneTestScript, BuildsTogetherWithTheResourceScript) {
    const std::string effects = ReadSource(QUILLORY_SOURCE_DIR "/content/Animation/effects.as");
    const std::string tests = ReadSource(QUILLORY_SOURCE_DIR "/content/Animation/scene_tests.as");
    ASSERT_FALSE(effects.empty());
    ASSERT_FALSE(tests.empty());
    Platform::CLogCapture log;
    THolder<CResourceReader> reader(new CResourceReader(nullptr));
    reader->RegisterInterface();
    EXPECT_TRUE(reader->BuildFromSource(effects + "\n" + tests))
        << (log.Lines().empty() ? "" : log.Lines()[0]);
}

}  // namespace
}  // namespace ZQ::HGENS
