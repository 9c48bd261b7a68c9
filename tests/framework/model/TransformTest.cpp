/*
 * Tests the free functions on CTransform. SetTransformAngle caches sine and cosine and marks the
 * angle dirty only on a change. ComposeTransform turns a child's local values into absolute ones
 * under a parent, and DecomposeTransform reverses it. ToParentPoint and ToLocalPoint map points
 * between frames, and TransformFromProperties copies whichever property states an
 * IPropertiesTransform offers. Placed clears the dirty bits, so each test sees only the flags its
 * own calls set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/model/PropertyChannels.h"
#include "framework/model/Transform.h"

namespace ZQ {
namespace {

// A quarter turn; set by hand, its sine 1 and cosine 0 make expected positions exact.
constexpr float kQuarter = std::numbers::pi_v<float> / 2;

CTransform Placed(float x, float y, float angle, float sx, float sy, float opacity = 1, int layer = 0) {
    CTransform t;
    t.x = x;
    t.y = y;
    SetTransformAngle(t, angle);
    t.scaleX = sx;
    t.scaleY = sy;
    t.opacity = opacity;
    t.layer = layer;
    t.dirty = 0;
    return t;
}

// Positions get the looser 1e-3 because they pass through scale and trigonometry; the layer must
// match exactly.
void ExpectNear(const CTransform& a, const CTransform& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.angle, b.angle, 1e-5);
    EXPECT_NEAR(a.sine, b.sine, 1e-5);
    EXPECT_NEAR(a.cosine, b.cosine, 1e-5);
    EXPECT_NEAR(a.scaleX, b.scaleX, 1e-5);
    EXPECT_NEAR(a.scaleY, b.scaleY, 1e-5);
    EXPECT_NEAR(a.opacity, b.opacity, 1e-5);
    EXPECT_EQ(a.layer, b.layer);
}

TEST(Transform, SettingTheSameAngleChangesNothing) {
    CTransform t;
    SetTransformAngle(t, 0.5f);
    EXPECT_EQ(t.dirty, TRANSFORM_DIRTY_ANGLE);
    EXPECT_FLOAT_EQ(t.sine, std::sin(0.5f));
    t.dirty = 0;
    // If the second call recomputed the sine, this 42 would be overwritten.
    t.sine = 42.0f;  // a recomputation would show
    SetTransformAngle(t, 0.5f);
    EXPECT_EQ(t.dirty, 0);
    EXPECT_EQ(t.sine, 42.0f);
    // NaN compares unequal to the stored 0.5, so it counts as a change.
    SetTransformAngle(t, NAN);
    EXPECT_EQ(t.dirty, TRANSFORM_DIRTY_ANGLE);
}

TEST(Transform, ChildOfATurnedAndScaledParent) {
    CTransform parent = Placed(100, 100, 0, 2, 2);
    // Angle, sine and cosine are set directly so the turn is exact, without the float error of
    // sin(π/2).
    parent.angle = kQuarter;
    parent.sine = 1;
    parent.cosine = 0;
    CTransform child = Placed(10, 0, 0.25f, 1.5f, 1);
    // Child offset (10,0) times parent scale 2 is (20,0), a quarter turn makes it (0,20), and
    // adding the parent's (100,100) gives (100,120). Angles add; scales multiply to 1.5*2=3 and
    // 1*2=2.
    ComposeTransform(child, parent);
    EXPECT_FLOAT_EQ(child.x, 100);
    EXPECT_FLOAT_EQ(child.y, 120);
    EXPECT_FLOAT_EQ(child.angle, 0.25f + kQuarter);
    EXPECT_NEAR(child.sine, std::sin(0.25f + kQuarter), 1e-6);
    EXPECT_NEAR(child.cosine, std::cos(0.25f + kQuarter), 1e-6);
    EXPECT_FLOAT_EQ(child.scaleX, 3);
    EXPECT_FLOAT_EQ(child.scaleY, 2);
}

TEST(Transform, FlagsDecideWhatIsInherited) {
    const CTransform parent = Placed(100, 50, 0, 2, 3, 0.5f, 4);
    CTransform none = Placed(10, 10, 0, 1, 1, 0.5f, 1);
    none.inheritPosition = none.inheritRotation = none.inheritScale = false;
    ComposeTransform(none, parent);
    EXPECT_EQ(none.x, 10);
    EXPECT_EQ(none.scaleX, 1);
    EXPECT_FLOAT_EQ(none.opacity, 0.25f);  // opacity and layer combine whatever the flags say
    // Layers add: 1 + 4 = 5.
    EXPECT_EQ(none.layer, 5);

    CTransform unscaled = Placed(10, 10, 0, 1, 1);
    // With scaleFactor 0 the child keeps its own scale. Its position is still (10,10)*(2,3) =
    // (20,30) plus the parent's (100,50), giving (120,80).
    unscaled.scaleFactor = 0;
    ComposeTransform(unscaled, parent);
    EXPECT_EQ(unscaled.scaleX, 1);
    EXPECT_EQ(unscaled.scaleY, 1);
    EXPECT_FLOAT_EQ(unscaled.x, 120);  // the position still follows the parent's full scale
    EXPECT_FLOAT_EQ(unscaled.y, 80);
}

TEST(Transform, CompositionCarriesBothDirtySets) {
    CTransform parent = Placed(0, 0, 0, 1, 1);
    parent.dirty = TRANSFORM_DIRTY_LAYER;
    CTransform child;
    child.dirty = TRANSFORM_DIRTY_POSITION;
    ComposeTransform(child, parent);
    // The child's dirty bits and the parent's are ORed together.
    EXPECT_EQ(child.dirty, TRANSFORM_DIRTY_LAYER | TRANSFORM_DIRTY_POSITION);
}

TEST(Transform, DecomposeUndoesCompose) {
    // The parents cover a quarter turn, a negative angle with unequal scales and a negative layer,
    // and the identity.
    const CTransform parents[] = {Placed(100, 100, kQuarter, 2, 2, 0.5f, 3),
                                  Placed(-40, 7, -2.5f, 0.5f, 3, 1, -2), Placed(0, 0, 0, 1, 1)};
    const CTransform children[] = {Placed(10, 0, 0, 1, 1), Placed(-3, 25, 1.0f, 2, 0.25f, 0.8f, 7)};
    for (const CTransform& parent : parents) {
        for (const CTransform& child : children) {
            CTransform absolute = child;
            ComposeTransform(absolute, parent);
            CTransform relative = absolute;
            // Decompose must give back the child's local values, and composing again the same
            // absolute values.
            DecomposeTransform(relative, parent);
            ExpectNear(relative, child);
            ComposeTransform(relative, parent);
            ExpectNear(relative, absolute);
        }
    }
}

TEST(Transform, DecomposeUnderATransparentParentKeepsOpacity) {
    // A parent opacity of 0 cannot be divided out; the child keeps 0.7, while the position still
    // loses the parent offset: 10 - 5 = 5.
    const CTransform parent = Placed(5, 5, 0, 1, 1, 0);
    CTransform child = Placed(10, 10, 0, 1, 1, 0.7f);
    DecomposeTransform(child, parent);
    EXPECT_FLOAT_EQ(child.opacity, 0.7f);
    EXPECT_FLOAT_EQ(child.x, 5);
    const CTransform flat = Placed(0, 0, 0, 0, 1);  // scale 0 has no inverse: the axis stays
    CTransform other = Placed(10, 10, 0, 4, 1);
    DecomposeTransform(other, flat);
    EXPECT_TRUE(std::isfinite(other.x));
    EXPECT_EQ(other.scaleX, 4);
}

TEST(Transform, PointsRoundTripThroughTheParentFrame) {
    // The negative scaleY checks that the round trip holds with a mirrored axis.
    const CTransform transforms[] = {Placed(100, 100, kQuarter, 2, 2), Placed(-5, 12, 0.3f, 0.5f, -1.5f),
                                     Placed(0, 0, 0, 1, 1)};
    const TPoint<float> points[] = {{0, 0}, {10, 0}, {-7.5f, 33}};
    for (const CTransform& t : transforms) {
        for (const TPoint<float>& p : points) {
            TPoint<float> parent, back;
            ToParentPoint(parent, p, t);
            ToLocalPoint(back, parent, t);
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
    }
    TPoint<float> out;
    // (10,0) scaled by 2 is (20,0), turned a quarter is (0,20), and offset by (100,100) is
    // (100,120). The 1e-4 tolerance allows for the float cosine of π/2.
    ToParentPoint(out, {10, 0}, transforms[0]);
    EXPECT_NEAR(out.x, 100, 1e-4);
    EXPECT_NEAR(out.y, 120, 1e-4);
}

// Offers position, layer and angle states only.
class CPartialProperties : public IPropertiesTransform {
public:
    // Reference counts are fixed at 1 because the object lives on the test's stack.
    int AddRef() override { return 1; }
    int Release() override { return 1; }
    bool QueryInterface(const int&, void**) override { return false; }
    const TOffsetState* GetPosition() override { return &offset; }
    const TOffsetState* GetPositionConst() const override { return &offset; }
    // A null getter means the state is not offered; the test expects TransformFromProperties to
    // leave that field untouched.
    const THotspotState* GetHotspot() override { return nullptr; }
    const THotspotState* GetHotspotConst() const override { return nullptr; }
    const TSkewState* GetSkew() override { return nullptr; }
    const TSkewState* GetSkewConst() const override { return nullptr; }
    const TLayerState* GetLayer() override { return &layer; }
    const TLayerState* GetLayerConst() const override { return &layer; }
    const TOpaqueState* GetOpacity() override { return nullptr; }
    const TOpaqueState* GetOpacityConst() const override { return nullptr; }
    const TRotateState* GetAngle() override { return &angle; }
    const TRotateState* GetAngleConst() const override { return &angle; }
    const TScaleState* GetScale() override { return nullptr; }
    const TScaleState* GetScaleConst() const override { return nullptr; }

    TOffsetState offset;
    TLayerState layer;
    TRotateState angle;
};

TEST(Transform, BuiltFromTheOfferedStates) {
    CPartialProperties p;
    p.offset.current.value = {3, 4};
    p.offset.changed = true;
    p.layer.current.value = 6;
    // The layer value is still copied (t.layer becomes 6), but without its changed flag it adds no
    // dirty bit.
    p.layer.changed = false;
    p.angle.current.value = 1.0f;
    p.angle.changed = true;
    CTransform t = Placed(0, 0, 0, 2, 2, 0.5f);
    // The existing SCALE bit is expected to be gone afterwards: the dirty set comes only from the
    // offered states' changed flags.
    t.dirty = TRANSFORM_DIRTY_SCALE;
    TransformFromProperties(t, p);
    EXPECT_EQ(t.x, 3);
    EXPECT_EQ(t.y, 4);
    EXPECT_EQ(t.layer, 6);
    EXPECT_FLOAT_EQ(t.sine, std::sin(1.0f));
    EXPECT_EQ(t.scaleX, 2);  // no scale state: left as it was
    EXPECT_EQ(t.opacity, 0.5f);
    EXPECT_EQ(t.dirty, TRANSFORM_DIRTY_POSITION | TRANSFORM_DIRTY_ANGLE);
}

}  // namespace
}  // namespace ZQ
