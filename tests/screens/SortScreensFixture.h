#pragma once

#include <cstdint>
#include <string>

#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "tests/screens/ScreensFixture.h"

namespace ScreensTest {

// The application started with the current player on stage 1, tutorials off; helpers to read the
// player and the window.
class SortScreensFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(Start());
        Var(NUMVAR_STAGE) = 1.0f;
        Var(NUMVAR_LEVEL) = 1.0f;
        Var(NUMVAR_STAGE_LEVEL_COUNT) = 1.0f;
        Var(NUMVAR_TUTORIALS) = 0.0f;
    }

    static CPlayerProfile& Player() { return GetCurrentProfile(); }
    static float& Var(int32_t key) { return GetCurrentProfile().numberVars[key]; }
    static CLevelProgressRecord& Progress(const std::string& level) {
        return GetCurrentProfile().levelProgress[level];
    }
    // The text of the named child of the animation; "<none>" without one.
    static std::wstring TextOf(const ZQ::TAnimationPtr& animation, const std::string& child) {
        const wchar_t* text = animation ? animation->GetChildText(child) : nullptr;
        return text ? text : L"<none>";
    }
    // The window's pixel of the last frame, as 0xRRGGBB.
    uint32_t Pixel(int x, int y) {
        uint32_t argb = 0;
        EXPECT_TRUE(hge->Gfx_ReadPixels(0, x, y, 1, 1, &argb));
        return argb & 0xFFFFFF;
    }
    int CountCommands(const std::string& entry) const {
        int n = 0;
        for (const std::string& command : commands)
            n += command == entry;
        return n;
    }
};

}  // namespace ScreensTest
