#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/PlayerProfiles.h"
#include "tests/screens/ScreensFixture.h"

namespace ScreensTest {

// The story screens over the started application, for a player of their own.
class StoryScreensTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(Start());
        ASSERT_TRUE(CreateProfile(L"Zoë"));
    }
    void TearDown() override {
        held.Reset();
        ScreensFixture::TearDown();
    }
    size_t Count(const std::string& command) const {
        return static_cast<size_t>(std::count(commands.begin(), commands.end(), command));
    }
    // Opens the screen and keeps it, so that the test may look at it after it has gone.
    template <class TScreen>
    TScreen* OpenHeld(const std::string& name, const std::string& resource) {
        held = Open(name, resource);
        return dynamic_cast<TScreen*>(held.Get());
    }

    ZQ::THolder<ZQ::IScreen> held;
};

}  // namespace ScreensTest
