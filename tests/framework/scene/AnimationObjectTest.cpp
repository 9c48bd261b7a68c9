/*
 * Tests an animation created from CAnimationData. It covers how object records become drawables
 * and sounds, lookups and child setters by name, adding and removing objects, and owner and
 * objects-scene registration. It also covers Destroy, SetData, bounding rectangles, transform
 * setters with and without a parent, interface queries, and dispatch to sound and particle
 * objects. Record registers a CTestObjectData whose created objects append "name:event" entries to
 * the shared journal, and tests compare that journal with the expected order. Every animation
 * created through Make is kept so that TearDown can destroy it.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "tests/framework/scene/SceneTestObjects.h"

namespace ZQ::SceneTest {
namespace {

using HGENS::CAnimationData;
using HGENS::CNamedPart;

class AnimationObjectTest : public ::testing::Test {
protected:
    // Only animations from Make are destroyed here, so one created straight from a data object
    // must be destroyed by its test.
    void TearDown() override {
        // Objects and their animation hold each other until the animation lets its objects go.
        for (TAnimationPtr& animation : m_made)
            animation->Destroy();
    }

    // answers is a set of ANSWER_* flags choosing which interfaces the created objects answer.
    // Tests add their records before calling Make.
    THolder<CTestObjectData> Record(const std::string& name, unsigned answers) {
        THolder<CTestObjectData> record(new CTestObjectData(name, answers, &journal));
        data->AddObjectData(record);
        return record;
    }
    TAnimationPtr Make() {
        TAnimationPtr animation = data->CreateAnimation();
        m_made.push_back(animation);
        return animation;
    }
    // A hosting drawable outside any animation, placed by its transform.
    THolder<CTestObject> Host(float x, float y, float angle, float scale) {
        // A null journal means the host records nothing, and its transform is set directly rather
        // than through setters.
        THolder<CTestObject> host(new CTestObject("host", ANSWER_DRAWABLE | ANSWER_CONTAINER, nullptr));
        host->transform.x = x;
        host->transform.y = y;
        SetTransformAngle(host->transform, angle);
        host->transform.scaleX = host->transform.scaleY = scale;
        return host;
    }

    std::vector<std::string> journal;
    THolder<CAnimationData> data{new CAnimationData("anim")};

private:
    std::vector<TAnimationPtr> m_made;
};

// Drawables keep record order and an object answering both roles counts as a drawable. Sound-only
// objects are found by FindObject but not by FindDrawable, and a record answering nothing yields
// no object.
TEST_F(AnimationObjectTest, ObjectsAreMadeInRecordOrderAndSorted) {
    Record("a", ANSWER_DRAWABLE);
    Record("snd", ANSWER_SOUND);
    Record("b", ANSWER_DRAWABLE | ANSWER_SOUND);  // both: a drawable
    Record("none", 0);                            // neither: refused
    TAnimationPtr animation = Make();
    ASSERT_EQ(animation->GetDrawableCount(), 2u);
    EXPECT_EQ(animation->GetDrawable(0), TDrawablePtr::From(animation->FindObject("a").Get()));
    EXPECT_EQ(animation->GetDrawable(1), TDrawablePtr::From(animation->FindObject("b").Get()));
    // An index past the count gives an empty pointer.
    EXPECT_FALSE(animation->GetDrawable(2));
    EXPECT_TRUE(animation->FindObject("snd"));
    EXPECT_FALSE(animation->FindObject("none"));
    EXPECT_FALSE(animation->FindDrawable("snd"));
    EXPECT_TRUE(animation->IsStopped());
    EXPECT_EQ(*animation->GetTime(), 0.0f);

    // Sounds come after drawables in every walk.
    journal.clear();
    animation->Refresh();
    // Refresh updates drawables a then b, and only then the sound.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:update", "b:update", "snd:update"}));
}

// Three records share the name "x" and the sound comes first in record order. Even so, lookups
// return the first drawable, and names match case-sensitively ("X" is not found).
TEST_F(AnimationObjectTest, LookupsPreferDrawablesAndTheFirstOfAName) {
    THolder<CTestObjectData> sound = Record("x", ANSWER_SOUND);
    THolder<CTestObjectData> first = Record("x", ANSWER_DRAWABLE | ANSWER_TEXT);
    THolder<CTestObjectData> second = Record("x", ANSWER_DRAWABLE | ANSWER_TEXT);
    Record("plain", ANSWER_DRAWABLE);
    TAnimationPtr animation = Make();
    EXPECT_EQ(animation->FindObject("x").Get(), static_cast<IObjectAnimation*>(first->created[0]));
    EXPECT_EQ(animation->FindDrawable("x").Get(), static_cast<IDrawable*>(first->created[0]));
    EXPECT_FALSE(animation->FindObject("X"));

    // Only the first drawable of the name receives the text; the second keeps its empty text.
    EXPECT_TRUE(animation->SetChildText("x", L"hello"));
    EXPECT_STREQ(animation->GetChildText("x"), L"hello");
    EXPECT_EQ(second->created[0]->text, L"");
    // A number is stored as its decimal text, sign included.
    EXPECT_TRUE(animation->SetChildNumber("x", -12));
    EXPECT_STREQ(animation->GetChildText("x"), L"-12");
    // A drawable without ANSWER_TEXT refuses text, and GetChildText then gives nullptr.
    EXPECT_FALSE(animation->SetChildText("plain", L"no"));
    EXPECT_FALSE(animation->SetChildNumber("missing", 1));
    EXPECT_EQ(animation->GetChildText("plain"), nullptr);

    journal.clear();
    // An unknown or null name does nothing, so the journal holds a single hide.
    animation->SetChildShown("x", false);
    animation->SetChildShown("missing", false);
    animation->SetChildShown(nullptr, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"x:hide"}));
}

TEST_F(AnimationObjectTest, AddAndRemoveObjects) {
    TAnimationPtr animation = Make();
    THolder<CTestObject> other(new CTestObject("other", 0, &journal));
    // An object that answers no animation interface is refused, and so is a null pointer.
    EXPECT_FALSE(animation->AddObject(TObjectAnimationPtr(static_cast<IObjectAnimation*>(other.Get()))));
    EXPECT_FALSE(animation->AddObject(nullptr));

    THolder<CTestObject> drawable(new CTestObject("d", ANSWER_DRAWABLE, &journal));
    // Attaching through the object's own SetAnimation registers it with the animation without
    // calling AddObject.
    drawable->SetAnimation(animation);
    EXPECT_EQ(animation->GetDrawableCount(), 1u);
    // Removal detaches the object; a second removal fails because the animation no longer holds
    // it.
    EXPECT_TRUE(animation->RemoveObject(TObjectAnimationPtr(static_cast<IObjectAnimation*>(drawable.Get()))));
    EXPECT_EQ(animation->GetDrawableCount(), 0u);
    EXPECT_FALSE(drawable->GetAnimation());  // detached
    EXPECT_FALSE(
        animation->RemoveObject(TObjectAnimationPtr(static_cast<IObjectAnimation*>(drawable.Get()))));
    // A count of 1 means only the test's holder remains and the animation kept no reference.
    EXPECT_EQ(drawable->GetRefCount(), 1);
}

// Enabling an already enabled animation journals nothing. The first disable hides drawable a once,
// the second does nothing, and the sound never receives a hide.
TEST_F(AnimationObjectTest, EnablingShowsAndHidesTheDrawablesOnce) {
    Record("a", ANSWER_DRAWABLE);
    Record("s", ANSWER_SOUND);
    TAnimationPtr animation = Make();
    journal.clear();
    animation->SetEnabled(true);
    EXPECT_TRUE(journal.empty());
    animation->SetEnabled(false);
    animation->SetEnabled(false);
    EXPECT_FALSE(animation->IsEnabled());
    EXPECT_EQ(journal, (std::vector<std::string>{"a:hide"}));
}

TEST_F(AnimationObjectTest, OwnerSceneAndObjectsScene) {
    Record("a", ANSWER_DRAWABLE);
    Record("b", ANSWER_DRAWABLE);
    TAnimationPtr animation = Make();
    THolder<CTestScene> scene(new CTestScene);
    // Registers the animation in the scene's animations list; setting the same owner again adds no
    // duplicate.
    animation->SetOwner(scene.Get());
    animation->SetOwner(scene.Get());  // the same owner: nothing
    EXPECT_EQ(scene->animations, (std::vector<IAnimation*>{animation.Get()}));
    EXPECT_TRUE(scene->drawables.empty());  // the owner does not move the drawables
    // The objects scene, not the owner, receives the drawables, and disabling takes them out
    // again.
    animation->SetObjectsScene(scene.Get());
    EXPECT_EQ(scene->drawables.size(), 2u);
    animation->SetEnabled(false);
    EXPECT_TRUE(scene->drawables.empty());

    THolder<CTestScene> other(new CTestScene);
    // Changing the owner moves the registration from the old scene to the new one.
    animation->SetOwner(other.Get());
    EXPECT_TRUE(scene->animations.empty());
    EXPECT_EQ(other->animations.size(), 1u);

    // The other scene still lists the animation afterwards, so the test empties that list itself
    // to leave no stale pointer behind.
    animation->Clear();  // lets go without unregistering
    EXPECT_EQ(other->animations.size(), 1u);
    EXPECT_FALSE(animation->GetOwner());
    EXPECT_EQ(animation->GetDrawableCount(), 0u);
    other->animations.clear();
}

TEST_F(AnimationObjectTest, DestroyDetachesUnregistersAndFreesEverything) {
    THolder<CTestObjectData> record = Record("a", ANSWER_DRAWABLE);
    THolder<CTestScene> scene(new CTestScene);
    TAnimationPtr animation = Make();
    // The holder is taken before Destroy so that the object's reference count can be read
    // afterwards.
    THolder<CTestObject> object(record->created[0]);
    animation->SetOwner(scene.Get());
    animation->SetObjectsScene(scene.Get());
    journal.clear();
    // Destroy detaches each object, unregisters from both scenes and drops its references to them.
    animation->Destroy();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:detach"}));
    EXPECT_TRUE(scene->animations.empty());
    EXPECT_TRUE(scene->drawables.empty());
    EXPECT_EQ(object->GetRefCount(), 1);  // only our holder is left
    EXPECT_EQ(scene->GetRefCount(), 1);
}

// The old objects are detached before the new ones are made. Name, time and end time come from the
// new data, and the animation is stopped even after ShowFrame(300).
TEST_F(AnimationObjectTest, SetDataReplacesTheObjects) {
    THolder<CTestObjectData> record = Record("a", ANSWER_DRAWABLE);
    TAnimationPtr animation = Make();
    THolder<CAnimationData> next(new CAnimationData("next"));
    next->AddObjectData(THolder<IObjectData>(new CTestObjectData("n", ANSWER_DRAWABLE, &journal)));
    animation->ShowFrame(300);
    journal.clear();
    animation->SetData(next);
    EXPECT_EQ(journal.front(), "a:detach");
    EXPECT_FALSE(animation->FindObject("a"));
    EXPECT_TRUE(animation->FindObject("n"));
    EXPECT_STREQ(animation->GetName(), "next");
    EXPECT_EQ(*animation->GetTime(), 0.0f);
    EXPECT_EQ(*animation->GetEndTime(), 0.0f);
    EXPECT_TRUE(animation->IsStopped());
}

TEST_F(AnimationObjectTest, BoundingRectUnitesDrawablesAndSubstitutedAnimations) {
    THolder<CTestObjectData> a = Record("a", ANSWER_DRAWABLE | ANSWER_CONTAINER);
    THolder<CTestObjectData> b = Record("b", ANSWER_DRAWABLE);
    TAnimationPtr animation = Make();
    CRect out{1, 2, 3, 4};
    // With every rect empty the result is empty, even though out starts with non-zero values.
    EXPECT_EQ(animation->GetBoundingRect(out), CRect{});  // all empty

    a->created[0]->rect = {10, 10, 20, 20};
    // A rect with zero width or height is left out of the union.
    b->created[0]->rect = {15, 5, 15, 40};  // zero width: ignored
    EXPECT_EQ(animation->GetBoundingRect(out), (CRect{10, 10, 20, 20}));

    THolder<CAnimationData> innerData(new CAnimationData("inner"));
    THolder<CTestObjectData> innerRecord(new CTestObjectData("i", ANSWER_DRAWABLE, &journal));
    innerData->AddObjectData(innerRecord);
    TAnimationPtr inner = innerData->CreateAnimation();
    innerRecord->created[0]->rect = {-5, 12, 0, 30};
    a->created[0]->substituted.push_back(inner);
    // The inner animation is reached only through the substituted list of container a, and the
    // union of {10, 10, 20, 20} with {-5, 12, 0, 30} is {-5, 10, 20, 30}.
    EXPECT_EQ(animation->GetBoundingRect(out), (CRect{-5, 10, 20, 30}));
    a->created[0]->substituted.clear();
    // inner was not made through Make, so it is destroyed here after being taken out of a's list.
    inner->Destroy();

    CRect u;
    // Both rects are empty ({0, 0, 0, 5} has zero width), so UnionRect reports false and sets u
    // empty.
    EXPECT_FALSE(UnionRect(CRect{0, 0, 0, 5}, CRect{3, 3, 3, 3}, u));
    EXPECT_EQ(u, CRect{});
}

// Without a parent each setter writes straight into the value its getter points at and sets its
// own dirty bit.
TEST_F(AnimationObjectTest, PlacementWithoutParent) {
    TAnimationPtr animation = Make();
    // These pointers are read after the setters below and show the current values.
    const TPoint<float>* position = animation->GetPosition();
    const TPoint<float>* scale = animation->GetScale();
    animation->SetXY(5, 6);
    EXPECT_EQ(*position, TPoint<float>(5, 6));
    EXPECT_EQ(animation->GetTransform().dirty, TRANSFORM_DIRTY_POSITION);
    animation->Update(0);
    EXPECT_EQ(animation->GetTransform().dirty, 0);  // cleared by every update
    animation->SetXY(5, 6);
    // Setting the values already held sets no dirty bit.
    EXPECT_EQ(animation->GetTransform().dirty, 0);
    animation->SetX(animation->GetPosition()->x == 5 ? 7 : 0);
    animation->SetY(position->x);  // an argument that is our own readout
    EXPECT_EQ(*position, TPoint<float>(7, 7));
    animation->SetScaleXY(2, 3);
    EXPECT_EQ(*scale, TPoint<float>(2, 3));
    animation->SetOpacity(0.5f);
    EXPECT_EQ(*animation->GetOpacity(), 0.5f);
    animation->SetLayer(4);
    EXPECT_EQ(animation->GetLayer(), 4);
    animation->SetAngle(1.0f);
    EXPECT_EQ(animation->GetAngle(), 1.0f);
    EXPECT_EQ(animation->GetTransformConst().dirty, TRANSFORM_DIRTY_POSITION | TRANSFORM_DIRTY_SCALE |
                                                        TRANSFORM_DIRTY_OPACITY | TRANSFORM_DIRTY_LAYER |
                                                        TRANSFORM_DIRTY_ANGLE);
}

// A quarter turn in radians.
constexpr float kQuarter = std::numbers::pi_v<float> / 2;

TEST_F(AnimationObjectTest, KeepRelativeParentTurnsAndScalesTheOffset) {
    THolder<CTestObject> host = Host(100, 100, kQuarter, 2);
    TAnimationPtr animation = Make();
    // Turned a quarter, (10, 20) becomes (-20, 10). Scaled by 2 it is (-40, 20), and adding the
    // host's (100, 100) gives (60, 120).
    animation->SetXY(10, 20);
    animation->SetParent(TBasePtr::From(static_cast<IDrawable*>(host.Get())), true);
    EXPECT_EQ(animation->GetParent().Get(), static_cast<ISubstitutedContainer*>(host.Get()));
    animation->Update(16);
    EXPECT_NEAR(animation->GetPosition()->x, 60, 1e-3);
    EXPECT_NEAR(animation->GetPosition()->y, 120, 1e-3);
    EXPECT_NEAR(animation->GetScale()->x, 2, 1e-6);
    EXPECT_NEAR(animation->GetAngle(), kQuarter, 1e-6);

    // Moving under the turned parent takes off only the parent's position.
    animation->SetXY(110, 100);
    animation->Update(16);
    EXPECT_NEAR(animation->GetPosition()->x, 100, 1e-3);
    EXPECT_NEAR(animation->GetPosition()->y, 120, 1e-3);

    // A parent that is no substituted container is no parent.
    THolder<CTestObject> plain(new CTestObject("plain", ANSWER_DRAWABLE, nullptr));
    // plain answers only as a drawable, not as a substituted container, so it is not taken as a
    // parent.
    animation->SetParent(TBasePtr::From(static_cast<IDrawable*>(plain.Get())), true);
    EXPECT_FALSE(animation->GetParent());
}

// Without keepRelative the screen position (50, 60) and the angle 0.2 survive the parenting. Later
// moves of the parent carry the child along, and re-parenting or unparenting keeps the current
// screen place (60, 60).
TEST_F(AnimationObjectTest, ParentWithoutKeepRelativeKeepsTheScreenPlace) {
    THolder<CTestObject> first = Host(100, 100, kQuarter, 2);
    THolder<CTestObject> second = Host(-30, 40, 0.7f, 0.5f);
    TAnimationPtr animation = Make();
    animation->SetXY(50, 60);
    animation->SetAngle(0.2f);
    animation->SetParent(TBasePtr::From(static_cast<IDrawable*>(first.Get())), false);
    animation->Update(16);
    EXPECT_NEAR(animation->GetPosition()->x, 50, 1e-3);
    EXPECT_NEAR(animation->GetPosition()->y, 60, 1e-3);
    EXPECT_NEAR(animation->GetAngle(), 0.2f, 1e-5);
    first->transform.x += 10;  // the parent moves: so does the child
    animation->Update(16);
    EXPECT_NEAR(animation->GetPosition()->x, 60, 1e-3);
    animation->SetParent(TBasePtr::From(static_cast<IDrawable*>(second.Get())), false);
    animation->Update(16);
    EXPECT_NEAR(animation->GetPosition()->x, 60, 1e-3);
    EXPECT_NEAR(animation->GetPosition()->y, 60, 1e-3);
    animation->SetParent(nullptr, false);
    animation->Update(16);
    EXPECT_NEAR(animation->GetPosition()->x, 60, 1e-3);
    EXPECT_FALSE(animation->GetParent());
}

TEST_F(AnimationObjectTest, SettersUnderAParentFollowItsFrame) {
    THolder<CTestObject> host = Host(10, 10, 0.5f, 2);
    host->transform.opacity = 0.5f;
    host->transform.layer = 3;
    TAnimationPtr animation = Make();
    // Under a parent the setters take screen values, so after an update each readout equals what
    // was set despite the host's opacity, layer, angle and scale.
    animation->SetParent(TBasePtr::From(static_cast<IDrawable*>(host.Get())), true);
    animation->SetOpacity(0.25f);
    animation->SetLayer(5);
    animation->SetAngle(0.75f);
    animation->SetScaleXY(4, 1);
    animation->Update(0);
    EXPECT_NEAR(*animation->GetOpacity(), 0.25f, 1e-6);
    EXPECT_EQ(animation->GetLayer(), 5);
    EXPECT_NEAR(animation->GetAngle(), 0.75f, 1e-6);
    EXPECT_NEAR(animation->GetScale()->x, 4, 1e-6);
    EXPECT_NEAR(animation->GetScale()->y, 1, 1e-6);

    host->transform.opacity = 0;  // no inverse: the relative opacity stays
    animation->SetOpacity(0.9f);
    animation->Update(0);
    // With the parent at opacity 0 the screen opacity reads 0, whatever value was set.
    EXPECT_EQ(*animation->GetOpacity(), 0.0f);
}

// Every listed id, the bare 8 included, is refused, and each refusal sets out to nullptr; out
// starts non-null to show that.
TEST_F(AnimationObjectTest, AnswersOnlyItsOwnInterfaces) {
    TAnimationPtr animation = Make();
    void* out = &out;
    for (int iid :
         {+IID_OBJECT_ANIMATION, +IID_SOUND, +IID_DRAWABLE, +IID_SUBSTITUTED_CONTAINER, 8, +IID_PARTICLE}) {
        EXPECT_FALSE(animation->QueryInterface(iid, &out)) << iid;
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_TRUE(TBasePtr::From(animation.Get()));
    // Converting through the base pointer and back yields the same animation.
    EXPECT_EQ(TAnimationPtr::From(TBasePtr::From(animation.Get()).Get()), animation);
}

// Only the particle drawable p answers SetParticlesEmitting(false) and plain d receives nothing.
// The sound calls reach only s, in call order.
TEST_F(AnimationObjectTest, SoundsAndParticlesAreReachedThroughTheirInterfaces) {
    Record("p", ANSWER_DRAWABLE | ANSWER_PARTICLE);
    Record("d", ANSWER_DRAWABLE);
    Record("s", ANSWER_SOUND);
    TAnimationPtr animation = Make();
    journal.clear();
    animation->SetParticlesEmitting(false);
    animation->PauseSounds();
    animation->ResumeSounds();
    animation->StopSounds();
    EXPECT_EQ(journal, (std::vector<std::string>{"p:quiet", "s:pause", "s:resume", "s:stop"}));
}

}  // namespace
}  // namespace ZQ::SceneTest
