/*
 * Tests the resource records that describe animations and their objects. It covers named-part
 * lookup, an animation with no objects, the per-record key lists every object kind exposes, and
 * how states share those lists. It also checks substitution and text descriptions. Out-of-range
 * lookups are checked to log and return null rather than fail.
 */
#include <gtest/gtest.h>

#include "framework/model/AnimationData.h"
#include "framework/model/ObjectData.h"
#include "platform/Log.h"

namespace ZQ::HGENS {
namespace {

// Two parts share the name "over" so that lookups can be checked to return the first one.
THolder<CAnimationData> WithParts() {
    THolder<CAnimationData> data(new CAnimationData("button"));
    data->AddNamedPart(THolder<INamedPart>(new CNamedPart("Idle", 0, 500, 1)));
    data->AddNamedPart(THolder<INamedPart>(new CNamedPart("over", 500, 900, -1)));
    data->AddNamedPart(THolder<INamedPart>(new CNamedPart("over", 900, 1000, 2)));
    return data;
}

TEST(ResourceRecords, NamedPartsAreFoundByTheirWholeExactName) {
    THolder<CAnimationData> data = WithParts();
    EXPECT_STREQ(data->GetName(), "button");
    THolder<INamedPart> over = data->GetNamedPart("over");
    ASSERT_TRUE(over);
    EXPECT_EQ(over->GetStart(), 500.0f);  // the first of two with that name
    EXPECT_EQ(over->GetEnd(), 900.0f);
    EXPECT_EQ(over->GetLoops(), -1);
    for (const char* miss : {"idle", "Idl", "Idle ", "overs", ""})
        EXPECT_FALSE(data->GetNamedPart(miss)) << miss;
    // A null name finds nothing rather than failing.
    EXPECT_FALSE(data->GetNamedPart(nullptr));
}

TEST(ResourceRecords, AnimationWithoutObjects) {
    THolder<CAnimationData> data = WithParts();
    EXPECT_EQ(data->GetObjectDataCount(), 0u);
    Platform::CLogCapture log;
    // An index past the end returns null and writes exactly one log line.
    EXPECT_FALSE(data->GetObjectData(0));
    EXPECT_EQ(log.Lines().size(), 1u);
    // An animation built from a record with no objects still exists: it is stopped, has no owner
    // or parent, and takes its name and data from the record.
    TAnimationPtr instance = data->CreateAnimation();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->GetDrawableCount(), 0u);
    EXPECT_EQ(instance->GetData().Get(), data.Get());
    EXPECT_TRUE(instance->IsStopped());
    EXPECT_FALSE(instance->GetOwner());
    EXPECT_FALSE(instance->GetParent());
    EXPECT_STREQ(instance->GetName(), "button");
}

// A getter hands out the record's own container every time, present even without keys.
template <class TGetter>
void ExpectStableContainer(TGetter getter) {
    // The container must exist and be empty on a new record.
    auto first = getter();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Get().empty());
    // A second call must hand back the very same container, not a fresh copy.
    EXPECT_EQ(getter().Get(), first.Get());
}

TEST(ResourceRecords, EveryKeyListIsPresentAndStable) {
    THolder<CSpriteObjectData> sprite(new CSpriteObjectData("_item_ok"));
    ExpectStableContainer([&] { return sprite->GetIDResourceKeys(); });
    ExpectStableContainer([&] { return sprite->GetColorKeys(); });
    ExpectStableContainer([&] { return sprite->GetBlendKeys(); });
    ExpectStableContainer([&] { return sprite->GetFlipKeys(); });
    ExpectStableContainer([&] { return sprite->GetHotspotKeys(); });
    ExpectStableContainer([&] { return sprite->GetOffsetKeys(); });
    ExpectStableContainer([&] { return sprite->GetLayerKeys(); });
    ExpectStableContainer([&] { return sprite->GetOpaqueKeys(); });
    ExpectStableContainer([&] { return sprite->GetRotateKeys(); });
    ExpectStableContainer([&] { return sprite->GetScaleKeys(); });
    ExpectStableContainer([&] { return sprite->GetParamModifiers(); });
    ExpectStableContainer([&] { return sprite->GetCommandSubstKeys(); });
    EXPECT_EQ(sprite->GetName(), "_item_ok");
    EXPECT_EQ(sprite->GetSubstDescriptionCount(), 0u);

    THolder<CClippingObjectData> clipping(new CClippingObjectData);
    ExpectStableContainer([&] { return clipping->GetOffsetKeys(); });
    ExpectStableContainer([&] { return clipping->GetLayerKeys(); });
    ExpectStableContainer([&] { return clipping->GetHotspotKeys(); });
    ExpectStableContainer([&] { return clipping->GetScaleKeys(); });
    ExpectStableContainer([&] { return clipping->GetParamModifiers(); });
    EXPECT_EQ(clipping->GetName(), "");

    THolder<CParticleObjectData> particle(new CParticleObjectData);
    ExpectStableContainer([&] { return particle->GetBlendKeys(); });
    ExpectStableContainer([&] { return particle->GetOffsetKeys(); });
    ExpectStableContainer([&] { return particle->GetLayerKeys(); });
    ExpectStableContainer([&] { return particle->GetOpaqueKeys(); });
    ExpectStableContainer([&] { return particle->GetParticleCommandKeys(); });
    ExpectStableContainer([&] { return particle->GetParticleSpriteKeys(); });
    ExpectStableContainer([&] { return particle->GetParamModifiers(); });
    // The particle sprite keys are a separate list from the ID resource keys.
    EXPECT_NE(particle->GetParticleSpriteKeys().Get(), particle->GetIDResourceKeys().Get());
    EXPECT_EQ(particle->GetName(), "");

    THolder<CSoundObjectData> sound(new CSoundObjectData("click"));
    ExpectStableContainer([&] { return sound->GetActionSoundKeys(); });
    ExpectStableContainer([&] { return sound->GetParamSoundKeys(); });
    EXPECT_EQ(sound->GetName(), "click");
}

TEST(ResourceRecords, InstancesShareTheRecordsKeys) {
    THolder<CTextSpriteObjectData> record(new CTextSpriteObjectData("_text"));
    // A single held key with value 7 and length 100.
    record->GetLayerKeys()->Get().push_back({7, PARAM_KIND_HOLD, 100});
    TLayerState first, second;
    first.LoadKeys(record->GetLayerKeys());
    second.LoadKeys(record->GetLayerKeys());
    first.Evaluate(0);
    second.Evaluate(0);
    EXPECT_EQ(first.current.value, 7);
    EXPECT_EQ(second.current.value, 7);
    // Both states point at the record's list instead of copying it, and evaluating leaves the list
    // unchanged.
    EXPECT_EQ(first.keys.Get(), second.keys.Get());
    EXPECT_EQ(record->GetLayerKeys()->Get().size(), 1u);
}

TEST(ResourceRecords, DescriptionsAndSubstitutions) {
    THolder<CSpriteObjectData> sprite(new CSpriteObjectData("_item"));
    sprite->AddSubstDescription(
        THolder<ISubstAnimationDescription>(new CSubstAnimationDescription("menu", "button")));
    ASSERT_EQ(sprite->GetSubstDescriptionCount(), 1u);
    EXPECT_EQ(sprite->GetSubstDescription(0)->GetName(), "menu");
    EXPECT_EQ(sprite->GetSubstDescription(0)->GetSubstitute(), "button");
    Platform::CLogCapture log;
    // Index 1 is past the single description, so null is returned and the message goes to the
    // captured log.
    EXPECT_FALSE(sprite->GetSubstDescription(1));

    // The test expects the alignment argument to split into a horizontal part 1 and a vertical
    // part 32.
    CTextDescription layout("caption", 3, 1, 2, 0x21, -1);
    EXPECT_EQ(layout.GetHAlign(), 1);
    EXPECT_EQ(layout.GetVAlign(), 32);
    EXPECT_EQ(layout.GetFontIndex(), 3);
    EXPECT_EQ(layout.GetTracking(), 1);
    EXPECT_EQ(layout.GetLineSpacing(), 2);
    EXPECT_STREQ(layout.GetName(), "caption");
    ASSERT_NE(layout.GetText(), nullptr);  // a position the text table lacks gives an empty text
    EXPECT_STREQ(layout.GetText(), L"");

    CHGESpriteInfo info;
    // A default sprite info has no texture (-1) and zero width.
    EXPECT_EQ(info.texture, -1);
    EXPECT_EQ(info.w, 0.0f);
}

}  // namespace
}  // namespace ZQ::HGENS
