/*
 * Tests that a key set raises its own flag for a fresh key press but not for auto-repeats, while
 * KeyDown and KeyUp events fire for every call, and that codes out of range share flag zero. It
 * also checks that the mouse's integer point truncates toward zero while the float coordinate is
 * kept.
 */
#include <gtest/gtest.h>

#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"

namespace ZQ {
namespace {

// Records every key code the key set reports, in order.
class CKeyLog {
public:
    void OnDown(int code) { m_downs.push_back(code); }
    void OnUp(int code) { m_ups.push_back(code); }
    std::vector<int> m_downs, m_ups;
};

TEST(KeysetTest, AHeldKeyIsTakenOnceWhileEveryRepeatFires) {
    CKeyset keys;
    CKeyLog log;
    keys.KeyDown.Subscribe(&log, &CKeyLog::OnDown);
    keys.KeyUp.Subscribe(&log, &CKeyLog::OnUp);

    keys.OnKeyDown(KEY_RETURN, false);
    EXPECT_TRUE(keys.Take(KEY_RETURN));
    // A repeat still fires KeyDown but does not raise the flag that Take consumed.
    keys.OnKeyDown(KEY_RETURN, true);  // auto-repeat while held
    keys.OnKeyDown(KEY_RETURN, true);
    EXPECT_FALSE(keys.IsSet(KEY_RETURN));
    keys.OnKeyUp(KEY_RETURN);
    keys.OnKeyDown(KEY_RETURN, false);
    EXPECT_TRUE(keys.IsSet(KEY_RETURN));
    // Four downs are logged, the two repeats included, against one up.
    EXPECT_EQ(log.m_downs, (std::vector<int>{KEY_RETURN, KEY_RETURN, KEY_RETURN, KEY_RETURN}));
    EXPECT_EQ(log.m_ups, (std::vector<int>{KEY_RETURN}));
}

TEST(KeysetTest, ReleaseClearsAndUnmappedKeysShareFlagZero) {
    CKeyset keys;
    keys.OnKeyDown(KEY_SPACE, false);
    keys.OnKeyUp(KEY_SPACE);
    EXPECT_FALSE(keys.IsSet(KEY_SPACE));
    keys.OnKeyDown(KEY_NONE, false);
    // Any code outside the key set's range is folded onto KEY_NONE's flag.
    keys.OnKeyDown(999, false);  // out of range counts as unmapped
    EXPECT_TRUE(keys.IsSet(KEY_NONE));
    keys.OnKeyUp(KEY_NONE);
    EXPECT_FALSE(keys.IsSet(KEY_NONE));
    // A negative code reads as not set.
    EXPECT_FALSE(keys.IsSet(-1));
}

TEST(MouseTest, IntegerPositionTruncatesTowardZero) {
    CMouse mouse;
    mouse.SetPosition(10.9f, -0.7f);
    // Truncation toward zero turns -0.7 into 0, not -1.
    EXPECT_EQ(mouse.GetPoint(), (TPoint<int>{10, 0}));
    EXPECT_FLOAT_EQ(mouse.m_fy, -0.7f);
    EXPECT_EQ(GetMouse().Get(), CMouse::Instance().Get());
}

}  // namespace
}  // namespace ZQ
