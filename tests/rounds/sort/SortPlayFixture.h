#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "framework/sound/GameSound.h"
#include "game/ProfileVariables.h"
#include "rounds/base/TutorialPages.h"
#include "tests/rounds/sort/SortFixture.h"

namespace SortTest {

// Play of a level of the test's own, at fixed 50 ms frames: the scene, then the field, as the
// Sort screen runs them. Tutorials are off unless a test turns them on.
class CSortPlayTest : public CSortPackTest {
protected:
    static constexpr float kFrameMs = 50.0f;

    void SetUp() override {
        CSortPackTest::SetUp();
        sound = ZQ::HGENS::CGameSound::Instance();
        sound->StopAll();
        Vars()[NUMVAR_TUTORIALS] = 0.0f;
    }
    void TearDown() override {
        ClearTutorialPageQueue();
        if (sound) sound->StopAll();
        sound.Reset();
        CSortPackTest::TearDown();
    }

    std::map<int32_t, float>& Vars() { return GetCurrentProfile().numberVars; }

    CLevelData& Level(const std::string& name, int required, float timeLimit = 300.0f) {
        CLevelData& level = LevelTable[name];
        level = CLevelData();
        level.name = name;
        level.itemsRequired = required;
        level.timeLimit = timeLimit;
        return level;
    }
    // An object of the garage's items at (x, y), scale (sx, sy).
    static void Add(CLevelData& level, const std::string& item, int32_t kind, float x, float y,
                    float sx = 2.0f, float sy = 2.0f) {
        CLevelObjectData object;
        object.itemName = "Stage1_1." + item;
        object.kind = kind;
        object.layer = 20;
        object.x = x;
        object.y = y;
        object.scaleX = sx;
        object.scaleY = sy;
        object.opacity = 1.0f;
        object.clickValue = static_cast<int32_t>(level.objects.size()) + 1;
        level.objects.push_back(object);
        if (kind == LEVEL_OBJECT_HELPER) ++level.helperCount;
    }
    // Both records of the item (plain and repaired) get the prices.
    static void Price(const std::string& item, float price, float repaired) {
        for (const std::string& name : {"Stage1_1." + item, "Stage1_1." + item + "_repaired"}) {
            auto it = ItemLibrary.find(name);
            if (it == ItemLibrary.end()) continue;
            it->second.price = price;
            it->second.repairedPrice = repaired;
        }
    }

    void Frame(float dt = kFrameMs) {
        scene->Update(dt);
        field->Update(&dt);
    }
    // Frames until the condition holds; the number of frames run, or -1 when it never did.
    template <class F>
    int FramesUntil(int limit, F done) {
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (done()) return i;
        }
        return -1;
    }

    // A point where the object takes a click: on its mask in the room, anywhere in its
    // rectangle in the panel.
    ZQ::TPoint<int> PointOn(const ZQ::THolder<CSortClickObject>& object) {
        object->GetAnimation()->Refresh();
        ZQ::CRect rect;
        object->GetAnimation()->GetBoundingRect(rect);
        const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
        for (int r = 0; r < 40; ++r)
            for (int y = cy - r; y <= cy + r; ++y)
                for (int x = cx - r; x <= cx + r; ++x)
                    if (object->HitTest(ZQ::TPoint<int>(x, y), true)) return ZQ::TPoint<int>(x, y);
        ADD_FAILURE() << object->m_name << " has no point to click";
        return ZQ::TPoint<int>(cx, cy);
    }
    // A left click at the point, taken by the next frame.
    void ClickAt(const ZQ::TPoint<int>& point) {
        ZQ::GetMouse()->SetPosition(static_cast<float>(point.x), static_cast<float>(point.y));
        ZQ::GetKeyset()->Set(ZQ::KEY_MOUSE_LEFT);
    }
    void Click(const std::string& item) {
        ZQ::THolder<CSortClickObject> object = InRoom("Stage1_1." + item);
        ASSERT_TRUE(object) << item;
        ClickAt(PointOn(object));
    }

    size_t Played(const std::string& cue) const {
        const auto* instances = sound->FindInstances(cue);
        return instances ? instances->size() : 0u;
    }

    ZQ::THolder<ZQ::HGENS::CGameSound> sound;
};

}  // namespace SortTest
