/*
 * Exercises CDrawableAbstract through hand-built animations whose sprite "_slot" substitutes the
 * animation "hand.child". SetUp gives "child" a track "_over" from 200 to 400 and a sprite
 * "_inner". Host adds a host animation with the slot, and Command appends raw command entries to
 * the slot. Those entries are turned into keys when CreateAnimation builds the host. The tests
 * then play the host, advance the scene, and check several behaviours: visibility, start times,
 * registration in the scene, layer order, transforms and the interfaces the drawable answers.
 */
#include <algorithm>
#include <memory>
#include <numbers>
#include <string>

#include "framework/scene/DrawableAbstract.h"
#include "framework/scene/SpriteObject.h"
#include "platform/Log.h"
#include "tests/framework/scene/HandRecords.h"
#include "tests/framework/scene/ScenePackFixture.h"

namespace ZQ::SceneTest {
namespace {

using Platform::CLogCapture;

class DrawableTest : public CPackTest {
protected:
    void SetUp() override {
        CPackTest::SetUp();
        hand = std::make_unique<CHandRecords>(resource);
        // A child with a track of its own to be started by command keys.
        child = hand->Animation("child");
        CHandRecords::Track(child, "_over", 200.0f, 400.0f, 1);
        CHandRecords::Object<HGENS::CSpriteObjectData>(child, "_inner");
    }
    void TearDown() override {
        hand.reset();
        CPackTest::TearDown();
    }

    // A host animation with one sprite "_slot" substituting "hand.child".
    THolder<HGENS::CSpriteObjectData> Host(const std::string& name, float end = 1000.0f) {
        // Kept in the field so that a test can add tracks to the host after Host returns.
        host = hand->Animation(name, end, 1);
        THolder<HGENS::CSpriteObjectData> slot =
            CHandRecords::Object<HGENS::CSpriteObjectData>(host, "_slot");
        slot->AddSubstDescription(
            THolder<ISubstAnimationDescription>(new HGENS::CSubstAnimationDescription("hand", "child")));
        return slot;
    }

    static void Command(const THolder<HGENS::CSpriteObjectData>& slot, float time, const std::string& name) {
        // Raw entries of time and name; the test looks for the resolved keys only after
        // CreateAnimation has run.
        slot->GetCommandSubstKeys()->Get().push_back(CCommandSubstAnimation{time, name});
    }

    static CDrawableAbstract* Drawable(const TAnimationPtr& animation, const std::string& name) {
        return dynamic_cast<CDrawableAbstract*>(animation->FindObject(name).Get());
    }

    // Counts occurrences rather than testing presence, so a drawable registered twice shows up as
    // 2.
    size_t Registered(const CDrawableAbstract* drawable) const {
        const auto& list = scene->GetDrawables();
        return static_cast<size_t>(std::count_if(list.begin(), list.end(), [&](const TDrawablePtr& d) {
            return d.Get() == static_cast<const IDrawable*>(drawable);
        }));
    }

    std::unique_ptr<CHandRecords> hand;
    THolder<HGENS::CAnimationData> child;
    THolder<HGENS::CAnimationData> host;
};

TEST_F(DrawableTest, CommandEntriesResolveToKeysWithTracks) {
    THolder<HGENS::CSpriteObjectData> slot = Host("host");
    Command(slot, 100.0f, "child");         // the whole name: track "all"
    Command(slot, 200.0f, "child._over");   // before the first point, then the track
    Command(slot, 300.0f, "child.a#b");     // a point and a '#': logged, no key
    Command(slot, 400.0f, "child#");        // a '#' without a point: looked up whole, not found
    Command(slot, 500.0f, "nobody._over");  // no such substituted animation: silently nothing
    CLogCapture log;
    TAnimationPtr animation = scene->CreateAnimation("hand.host");
    ASSERT_TRUE(animation);
    // The log line comes from the "child.a#b" entry, which has both a point and a '#'.
    EXPECT_TRUE(log.Contains("Still No Implement Substituted Included"));
    CDrawableAbstract* drawable = Drawable(animation, "_slot");
    ASSERT_NE(drawable, nullptr);
    ASSERT_EQ(drawable->GetSubstitutedCount(), 1u);
    TAnimationPtr substituted = drawable->GetSubstituted(0);
    // The substituted animation is created hidden and becomes visible only when a command key
    // starts it.
    EXPECT_FALSE(substituted->IsVisible());  // hidden until a key starts it
    EXPECT_EQ(substituted->GetParent().Get(), static_cast<ISubstitutedContainer*>(drawable));
    EXPECT_FALSE(substituted->GetOwner());
    const auto& keys = drawable->GetCommandSubstState().keys->Get();
    // Only the entries at 100 and 200 make keys. The first lasts 100 ms, up to the next kept key,
    // and the state's total of 200 ends at that last key.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].value.animation, substituted);
    EXPECT_EQ(keys[0].value.name, "all");
    EXPECT_EQ(keys[0].duration, 100.0f);
    EXPECT_EQ(keys[1].value.name, "_over");
    EXPECT_EQ(drawable->GetCommandSubstState().total, 200.0f);
    EXPECT_FALSE(drawable->GetSubstituted(1));
    // An index past the end or below zero gives an empty pointer.
    EXPECT_FALSE(drawable->GetSubstituted(-1));
    EXPECT_EQ(drawable->FindSubstituted("child"), substituted);
    // Lookup needs the whole name, and a prefix finds nothing.
    EXPECT_FALSE(drawable->FindSubstituted("chil"));
}

TEST_F(DrawableTest, CommandKeyFiresOnlyInsideTheTrackBeingPlayed) {
    THolder<HGENS::CSpriteObjectData> slot = Host("host");
    // The track runs from 600 to 1000, after the command key at 500.
    CHandRecords::Track(host, "late", 600.0f, 1000.0f, 1);
    Command(slot, 500.0f, "child._over");
    TAnimationPtr animation = scene->CreateAnimation("hand.host");
    TAnimationPtr substituted = Drawable(animation, "_slot")->GetSubstituted(0);

    // "late" starts past the key: the channel enters it, but the key lies before the track.
    animation->Play("late", 1, false);
    scene->Update(16.0f);
    EXPECT_FALSE(substituted->IsVisible());

    animation->Play("all", 1, false);
    for (int i = 0; i < 30; ++i)
        scene->Update(16.0f);  // to 480 ms
    EXPECT_FALSE(substituted->IsVisible());
    scene->Update(32.0f);  // 512 ms
    EXPECT_TRUE(substituted->IsVisible());
    // 200 is the start of the "_over" track of "child", the one named by the key.
    EXPECT_EQ(*substituted->GetStartTime(), 200.0f);  // plays "_over"
    EXPECT_FALSE(substituted->IsStopped());
}

TEST_F(DrawableTest, SetShownWithTheSameValueDoesNothing) {
    Host("host");
    TAnimationPtr animation = scene->CreateAnimation("hand.host");
    CDrawableAbstract* drawable = Drawable(animation, "_slot");
    TAnimationPtr substituted = drawable->GetSubstituted(0);
    EXPECT_EQ(Registered(drawable), 1u);
    drawable->SetShown(true);
    // Showing an already shown drawable does not register it a second time.
    EXPECT_EQ(Registered(drawable), 1u);
    drawable->SetShown(false);
    drawable->SetShown(false);
    // The second SetShown(false) removes nothing more; the count drops once, from 1 to 0.
    EXPECT_EQ(Registered(drawable), 0u);
    // Hiding the host drawable also disables its substituted animation, and showing it again
    // enables it.
    EXPECT_FALSE(substituted->IsEnabled());
    drawable->SetShown(true);
    EXPECT_EQ(Registered(drawable), 1u);
    EXPECT_TRUE(substituted->IsEnabled());
}

TEST_F(DrawableTest, RemoveSubstitutedTakesAllItsCommandKeys) {
    THolder<HGENS::CAnimationData> other = hand->Animation("other");
    CHandRecords::Track(other, "_over", 200.0f, 400.0f, 1);
    CHandRecords::Object<HGENS::CSpriteObjectData>(other, "_inner");
    THolder<HGENS::CSpriteObjectData> slot = Host("host");
    slot->AddSubstDescription(
        THolder<ISubstAnimationDescription>(new HGENS::CSubstAnimationDescription("hand", "other")));
    // Keys at 100 and 300 belong to "other", and those at 150 and 200 belong to "child".
    Command(slot, 100.0f, "other");
    Command(slot, 150.0f, "child");
    Command(slot, 200.0f, "child._over");
    Command(slot, 300.0f, "other._over");
    TAnimationPtr animation = scene->CreateAnimation("hand.host");
    CDrawableAbstract* drawable = Drawable(animation, "_slot");
    TAnimationPtr substituted = drawable->FindSubstituted("child");
    TAnimationPtr others = drawable->FindSubstituted("other");
    ASSERT_TRUE(substituted && others);
    animation->Play("all", 1, false);
    scene->Update(100.0f);  // "other" starts its whole track
    scene->Update(60.0f);   // 160: inside the key of "child"
    EXPECT_TRUE(drawable->RemoveSubstituted("child"));
    // The keys at 150 and 200 went with "child", so the keys at 100 and 300 remain.
    EXPECT_EQ(drawable->GetCommandSubstState().keys->Get().size(), 2u);  // those of "other" stay
    EXPECT_EQ(drawable->GetSubstitutedCount(), 1u);
    EXPECT_EQ(substituted->GetDrawableCount(), 0u);  // cleared
    EXPECT_FALSE(drawable->RemoveSubstituted("child"));

    // 220: the state now sits on the key of 100, which must not start "other" again.
    const float before = *others->GetTime();
    ASSERT_GT(before, 0.0f);
    scene->Update(60.0f);
    EXPECT_EQ(*others->GetTime(), before + 60.0f) << "a stale command restarted the track";
    EXPECT_EQ(*others->GetStartTime(), 0.0f);
    // 320: the next real key starts the track "_over" of "other".
    scene->Update(100.0f);
    EXPECT_EQ(*others->GetStartTime(), 200.0f);
}

TEST_F(DrawableTest, ActiveFlagFollowsTheAnimationOneUpdateLate) {
    // The track "all" runs from 0 to 101 with one loop.
    host = hand->Animation("mover", 101.0f, 1);  // plays 0..100
    THolder<HGENS::CSpriteObjectData> sprite = CHandRecords::Object<HGENS::CSpriteObjectData>(host, "_s");
    // The offset moves linearly from x 0 to x 100 over 100 ms and then holds.
    Key(sprite->GetOffsetKeys(), TPoint<float>(0.0f, 0.0f), PARAM_KIND_LINEAR, 100.0f);
    Key(sprite->GetOffsetKeys(), TPoint<float>(100.0f, 0.0f), PARAM_KIND_HOLD, 0.0f);
    TAnimationPtr animation = scene->CreateAnimation("hand.mover");
    CDrawableAbstract* drawable = Drawable(animation, "_s");
    animation->Play("all", 1, false);
    scene->Update(60.0f);
    // 120 ms is past the end, so the offset shows its last value of 100.
    scene->Update(60.0f);  // shows the end, 100
    EXPECT_EQ(drawable->GetTransform().x, 100.0f);
    EXPECT_TRUE(drawable->IsActive());
    scene->Update(60.0f);  // the pass ends: the update that sees the stop still evaluates
    EXPECT_TRUE(animation->IsStopped());
    // The update that saw the stop still evaluated, and only then did the drawable go inactive.
    EXPECT_FALSE(drawable->IsActive());

    animation->PlayFrom(20.0f);  // running again, at 20
    scene->Update(0.0f);         // the first update only wakes the drawable
    EXPECT_TRUE(drawable->IsActive());
    // Woken but not yet evaluated, so x still shows the old 100.
    EXPECT_EQ(drawable->GetTransform().x, 100.0f);
    scene->Update(0.0f);  // the next one evaluates
    EXPECT_EQ(drawable->GetTransform().x, 20.0f);
}

TEST_F(DrawableTest, LayerKeyResortsTheSceneInTheSameUpdate) {
    host = hand->Animation("layers", 1000.0f, 1);
    THolder<HGENS::CSpriteObjectData> riser = CHandRecords::Object<HGENS::CSpriteObjectData>(host, "_riser");
    // The riser holds layer 0 for 100 ms and then holds layer 5.
    Key(riser->GetLayerKeys(), 0, PARAM_KIND_HOLD, 100.0f);
    Key(riser->GetLayerKeys(), 5, PARAM_KIND_HOLD, 0.0f);
    THolder<HGENS::CSpriteObjectData> middle =
        CHandRecords::Object<HGENS::CSpriteObjectData>(host, "_middle");
    Key(middle->GetLayerKeys(), 2, PARAM_KIND_HOLD, 0.0f);
    TAnimationPtr animation = scene->CreateAnimation("hand.layers");
    animation->Play("all", 1, false);
    // At 10 ms the riser's layer 0 is below the middle's layer 2.
    scene->Update(10.0f);
    ASSERT_EQ(scene->GetDrawables().size(), 2u);
    EXPECT_EQ(scene->GetDrawables()[0], animation->FindDrawable("_riser"));
    scene->Update(100.0f);
    // At 110 ms the riser is on layer 5, so the middle comes first. The scene is already re-sorted
    // after this same update and needs no further sort.
    EXPECT_EQ(scene->GetDrawables()[0], animation->FindDrawable("_middle"));
    EXPECT_EQ(scene->GetDrawables()[1]->GetLayer(), 5);
    EXPECT_FALSE(scene->NeedsSort());
}

TEST_F(DrawableTest, SubstitutedAnimationFollowsItsHost) {
    // Uses the sample pack's "scene_tests.host", not a hand record, placed at (100, 128).
    TAnimationPtr animation = Play("host", 100.0f, 128.0f);
    CDrawableAbstract* slot = Drawable(animation, "_slot");
    TAnimationPtr substituted = slot->GetSubstituted(0);
    for (int i = 0; i < 33; ++i)
        scene->Update(16.0f);  // past the command key at 500 ms
    ASSERT_TRUE(substituted->IsVisible());
    // The host x of 100 plus the substituted offset of 60.
    EXPECT_EQ(substituted->GetPosition()->x, 160.0f);
    EXPECT_EQ(substituted->GetPosition()->y, 128.0f);
    animation->SetXY(60.0f, 100.0f);
    animation->SetAngle(std::numbers::pi_v<float> / 2.0f);
    scene->Update(16.0f);
    EXPECT_NEAR(substituted->GetPosition()->x, 60.0f, 1e-3);
    // A quarter turn maps the offset (60, 0) to (0, 60), giving (60 + 0, 100 + 60).
    EXPECT_NEAR(substituted->GetPosition()->y, 160.0f, 1e-3);  // the offset turned with the host
    // The child's picture is there, registered in the host's scene.
    TDrawablePtr inner = substituted->FindDrawable("_check");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->GetScene().Get(), static_cast<IScene*>(scene.Get()));
}

TEST_F(DrawableTest, APictureOrLayoutIndexPastTheDeclaredOnesShowsNothing) {
    host = hand->Animation("wild");
    THolder<HGENS::CSpriteObjectData> sprite =
        CHandRecords::Object<HGENS::CSpriteObjectData>(host, "_picture");
    // A picture index far past the declared ones, with a centred hotspot.
    Key(sprite->GetIDResourceKeys(), 100000, PARAM_KIND_HOLD, 0.0f);
    Key(sprite->GetHotspotKeys(), TPoint<float>(5000.0f, 5000.0f), PARAM_KIND_HOLD, 0.0f);
    THolder<HGENS::CTextSpriteObjectData> text =
        CHandRecords::Object<HGENS::CTextSpriteObjectData>(host, "_text");
    Key(text->GetIDResourceKeys(), 30000, PARAM_KIND_HOLD, 0.0f);
    TAnimationPtr animation = scene->CreateAnimation("hand.wild");
    animation->Play("all", 0, false);
    scene->Update(16.0f);
    auto* picture = dynamic_cast<HGENS::CSpriteObject*>(animation->FindObject("_picture").Get());
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->GetSprite());
    EXPECT_TRUE(picture->GetRect()->IsEmpty());
    // With no sprite the rectangle is empty and the colour stays opaque white.
    EXPECT_EQ(picture->GetColor(), 0xFFFFFFFFu);
    TTextSpritePtr label = TTextSpritePtr::From(animation->FindObject("_text").Get());
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->GetTextDescription());
    EXPECT_FALSE(label->GetFont());
    // A text index past the declared ones leaves no description, no font and an empty rectangle.
    EXPECT_EQ(*animation->FindDrawable("_text")->GetRect(), CRect{});
}

TEST_F(DrawableTest, AnswersItsInterfacesOnly) {
    TAnimationPtr animation = Play("hotspot");
    TObjectAnimationPtr object = animation->FindObject("_check");
    EXPECT_TRUE(TSpritePtr::From(object.Get()));
    EXPECT_TRUE(TSubstitutedContainerPtr::From(object.Get()));
    EXPECT_TRUE(TDrawablePtr::From(object.Get()));
    EXPECT_FALSE(TTextSpritePtr::From(object.Get()));
    EXPECT_FALSE(TAnimationPtr::From(object.Get()));
    EXPECT_FALSE((TSmartIPtr<IParticle, IID_PARTICLE>::From(object.Get())));
}

}  // namespace
}  // namespace ZQ::SceneTest
