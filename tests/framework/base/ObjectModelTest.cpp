/*
 * Tests the framework's object model: reference counting through THolder, interface queries
 * through TSmartIPtr, events and delegates, rectangle intersection and the 15-bit random
 * generator. CCounted and CPayload bump a caller's counter when destroyed, so a test sees exactly
 * when the last release frees an object. The event tests pin down firing order, which delegates
 * count as equal for removal, what changes made during a fire do, and that holder arguments live
 * through a fire.
 */
#include <gtest/gtest.h>

#include "framework/base/Base.h"
#include "framework/base/Event.h"
#include "framework/base/Geometry.h"
#include "framework/base/Random.h"

namespace ZQ {
namespace {

// Counts its own destruction in the caller's int.
struct CCounted : CRefCount {
    explicit CCounted(int* destroyed) : m_destroyed(destroyed) {}
    ~CCounted() override { ++*m_destroyed; }
    int* m_destroyed;
};

TEST(RefCountTest, FirstHolderOwnsAndLastReleaseDestroys) {
    int destroyed = 0;
    auto* object = new CCounted(&destroyed);
    // A fresh object holds no references; the first holder's AddRef takes it to 1.
    EXPECT_EQ(object->GetRefCount(), 0);
    {
        THolder<CCounted> a(object);
        EXPECT_EQ(object->GetRefCount(), 1);
        THolder<CCounted> b = a;
        EXPECT_EQ(object->GetRefCount(), 2);
        b = a;  // reassigning the same object keeps it alive
        EXPECT_EQ(object->GetRefCount(), 2);
        // Self-assignment must not release before adding, or the object would be destroyed.
        a = a;
        EXPECT_EQ(destroyed, 0);
        b.Reset();
        EXPECT_TRUE(b.IsEmpty());
        EXPECT_EQ(object->GetRefCount(), 1);
    }
    // Leaving the scope releases a, the last reference.
    EXPECT_EQ(destroyed, 1);
}

TEST(RefCountTest, AssignmentReleasesTheOldObject) {
    int destroyed = 0;
    THolder<CCounted> holder(new CCounted(&destroyed));
    // Assigning a new raw pointer releases and destroys the old object.
    holder = new CCounted(&destroyed);
    EXPECT_EQ(destroyed, 1);
    // Moving transfers the reference without touching the count and leaves the source empty.
    THolder<CCounted> moved = std::move(holder);
    EXPECT_TRUE(holder.IsEmpty());
    moved = nullptr;
    EXPECT_EQ(destroyed, 2);
}

TEST(RefCountTest, AddRefOnAFreshObjectReturnsOne) {
    int destroyed = 0;
    auto* object = new CCounted(&destroyed);
    // AddRef and Release return the new count; reaching 0 destroys.
    EXPECT_EQ(object->AddRef(), 1);
    EXPECT_EQ(object->AddRef(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(destroyed, 1);
}

// Two interfaces sharing one IBase, as the scene objects do.
class IFirst : public virtual IBase {
public:
    virtual int First() = 0;
};
class ISecond : public virtual IBase {
public:
    virtual int Second() = 0;
};
// Borrowed ids give the two test interfaces distinct values in the framework's id space.
constexpr int kFirst = IID_ANIMATION;
constexpr int kSecond = IID_DRAWABLE;

class CBoth : public CRefCount, public IFirst, public ISecond {
public:
    explicit CBoth(int* destroyed) : m_destroyed(destroyed) {}
    ~CBoth() override { ++*m_destroyed; }
    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    // Each known id adds a reference before returning true; an unknown id clears out and returns
    // false.
    bool QueryInterface(const int& iid, void** out) override {
        switch (iid) {
            case IID_BASE:
                *out = static_cast<IBase*>(this);
                break;
            case kFirst:
                *out = static_cast<IFirst*>(this);
                break;
            case kSecond:
                *out = static_cast<ISecond*>(this);
                break;
            default:
                *out = nullptr;
                return false;
        }
        AddRef();
        return true;
    }
    int First() override { return 1; }
    int Second() override { return 2; }
    int* m_destroyed;
};

TEST(SmartIPtrTest, QueriesOtherInterfacesOfTheSameObject) {
    int destroyed = 0;
    {
        TSmartIPtr<IFirst, kFirst> first(static_cast<IFirst*>(new CBoth(&destroyed)));
        TSmartIPtr<ISecond, kSecond> second = first;
        ASSERT_TRUE(second);
        EXPECT_EQ(second->Second(), 2);
        // 3 counts first, second and this AddRef; the next line gives it back.
        EXPECT_EQ(static_cast<IBase*>(second.Get())->AddRef(), 3);
        static_cast<IBase*>(second.Get())->Release();

        TSmartIPtr<IBase, IID_BASE> base = second;
        EXPECT_TRUE(base);
        // IID_PARTICLE is not handled, so the query fails and the pointer stays empty.
        TSmartIPtr<ISecond, IID_PARTICLE> none = first;  // an id outside the object's set
        EXPECT_FALSE(none);
        // Preset to non-null to show that a failed query clears it.
        void* out = reinterpret_cast<void*>(1);
        EXPECT_FALSE(first->QueryInterface(IID_SOUND, &out));
        EXPECT_EQ(out, nullptr);

        second.Assign(first.Get());  // refilling releases the old reference
        EXPECT_TRUE(second);
    }
    // Every holder was released at the scope's end, so the object died exactly once.
    EXPECT_EQ(destroyed, 1);
}

class CListener {
public:
    void OnPlain() { m_calls.push_back(1); }
    void OnOther() { m_calls.push_back(2); }
    void OnValue(int value) { m_calls.push_back(value); }
    std::vector<int> m_calls;
};

using TPlainEvent = TEvent<IDelegate0<void>>;

TEST(EventTest, FiresInSubscriptionOrderAndRemovesOnlyTheFirstEqualDelegate) {
    CListener a, b;
    TEvent<IDelegate1<void, int>> event;
    event.Subscribe(&a, &CListener::OnValue);
    event.Subscribe(&b, &CListener::OnValue);
    // a is subscribed twice, so the fire calls a, b, a.
    event.Subscribe(&a, &CListener::OnValue);
    FireEventLast(event, 7);
    EXPECT_EQ(a.m_calls, (std::vector<int>{7, 7}));
    EXPECT_EQ(b.m_calls, (std::vector<int>{7}));

    // A delegate made separately for the same object and member equals the subscribed one.
    RemoveDelegate(event, MakeDelegate<IDelegate1<void, int>>(&a, &CListener::OnValue));
    // Only a's first subscription went: b then a remain.
    ASSERT_EQ(event.Size(), 2u);
    EXPECT_EQ(event.Delegates()[0]->GetObject(), &b);
    EXPECT_EQ(event.Delegates()[1]->GetObject(), &a);
}

TEST(EventTest, RemoveIgnoresOtherObjectsAndOtherMembers) {
    CListener a, b;
    TPlainEvent event;
    event.Subscribe(&a, &CListener::OnPlain);
    event.Remove(&b, &CListener::OnPlain);
    // A different object or a different member of the same object is not equal, so nothing is
    // removed.
    event.Remove(&a, &CListener::OnOther);
    EXPECT_EQ(event.Size(), 1u);
    auto d1 = MakeDelegate<IDelegate0<void>>(&a, &CListener::OnPlain);
    auto d2 = MakeDelegate<IDelegate0<void>>(&a, &CListener::OnOther);
    EXPECT_FALSE(d1->IsEqual(d2));
    EXPECT_FALSE(d1->IsEqual(nullptr));
    // The delegate stores the whole member pointer, whose size can exceed a plain pointer.
    EXPECT_EQ(d1->GetMethodSize(), static_cast<int>(sizeof(&CListener::OnPlain)));
}

// A screen base class subscribes its handler; the derived screen, whose base part does not start
// at its own address, unsubscribes the same handler through its own pointer.
class COtherBase {
public:
    virtual ~COtherBase() = default;
    int m_padding = 0;
};
class CBaseScreen {
public:
    virtual ~CBaseScreen() = default;
    void OnClick(int value) { m_clicks.push_back(value); }
    std::vector<int> m_clicks;
};
// COtherBase comes first and has a vtable, so the CBaseScreen part sits at an offset inside the
// object.
class CDerivedScreen : public COtherBase, public CBaseScreen {};

TEST(EventTest, BaseAndDerivedPointersToOneObjectMakeEqualDelegates) {
    CDerivedScreen screen;
    CBaseScreen* base = &screen;
    ASSERT_NE(static_cast<void*>(base), static_cast<void*>(&screen));
    TEvent<IDelegate1<void, int>> event;
    event.Subscribe(base, &CBaseScreen::OnClick);
    // &CDerivedScreen::OnClick is the inherited CBaseScreen member, reached through the derived
    // pointer.
    auto throughDerived = MakeDelegate<IDelegate1<void, int>>(&screen, &CDerivedScreen::OnClick);
    auto throughBase = MakeDelegate<IDelegate1<void, int>>(base, &CBaseScreen::OnClick);
    EXPECT_TRUE(throughDerived->IsEqual(throughBase));
    EXPECT_TRUE(throughBase->IsEqual(throughDerived));
    // Both delegates resolve to the same object address.
    EXPECT_EQ(throughDerived->GetObject(), throughBase->GetObject());
    event.Remove(&screen, &CDerivedScreen::OnClick);
    EXPECT_TRUE(event.IsEmpty()) << "a subscription outlives its screen";
    // The other way round too.
    event.Subscribe(&screen, &CDerivedScreen::OnClick);
    event.Remove(base, &CBaseScreen::OnClick);
    EXPECT_TRUE(event.IsEmpty());
    // Another object of the class stays apart.
    CDerivedScreen other;
    event.Subscribe(&other, &CDerivedScreen::OnClick);
    // Removal for screen does not touch other's subscription.
    event.Remove(&screen, &CDerivedScreen::OnClick);
    EXPECT_EQ(event.Size(), 1u);
    FireEventLast(event, 3);
    EXPECT_EQ(other.m_clicks, std::vector<int>{3});
    EXPECT_TRUE(screen.m_clicks.empty());
}

// Unsubscribes itself and a later listener, and subscribes a new one, from inside a fire.
class CMutator {
public:
    explicit CMutator(TPlainEvent* event) : m_event(event) {}
    void OnFire() {
        ++m_calls;
        m_event->Remove(this, &CMutator::OnFire);
        if (m_victim) m_event->Remove(m_victim, &CListener::OnPlain);
        m_event->Subscribe(&m_late, &CListener::OnPlain);
    }
    TPlainEvent* m_event;
    CListener* m_victim = nullptr;
    CListener m_late;
    int m_calls = 0;
};

// Order is survivor, mutator, victim. The first fire calls survivor and mutator, which removes
// itself and victim and adds m_late; victim is skipped and m_late waits. The second fire calls
// survivor and m_late.
TEST(EventTest, ChangesDuringAFireApplyToTheNextFire) {
    TPlainEvent event;
    CMutator mutator(&event);
    CListener victim, survivor;
    mutator.m_victim = &victim;
    event.Subscribe(&survivor, &CListener::OnPlain);
    event.Subscribe(&mutator, &CMutator::OnFire);
    event.Subscribe(&victim, &CListener::OnPlain);
    InvokeDelegates(event);
    EXPECT_EQ(mutator.m_calls, 1);
    EXPECT_EQ(survivor.m_calls.size(), 1u);
    EXPECT_TRUE(victim.m_calls.empty());          // removed before its turn
    EXPECT_TRUE(mutator.m_late.m_calls.empty());  // added during the fire
    InvokeDelegates(event);
    EXPECT_EQ(mutator.m_calls, 1);
    EXPECT_EQ(survivor.m_calls.size(), 2u);
    EXPECT_EQ(mutator.m_late.m_calls.size(), 1u);
}

struct CPayload : CRefCount {
    explicit CPayload(int* destroyed) : m_destroyed(destroyed) {}
    ~CPayload() override { ++*m_destroyed; }
    int value = 5;
    int* m_destroyed;
};

class CHolderListener {
public:
    // The first listener drops the only outside owner; the payload must outlive the fire.
    void OnDrop(THolder<CPayload> payload) {
        // After this, only the fire's own copy keeps the payload alive.
        m_owner.Reset();
        m_seen.push_back(payload->value);
    }
    void OnPayload(THolder<CPayload> payload) { m_seen.push_back(payload->value); }
    void OnPair(const THolder<CPayload>& a, int b) { m_seen.push_back(a->value + b); }
    THolder<CPayload> m_owner;
    std::vector<int> m_seen;
};

TEST(EventTest, HolderArgumentsStayAliveForTheWholeFire) {
    int destroyed = 0;
    CHolderListener listener;
    listener.m_owner = new CPayload(&destroyed);
    TEvent<IDelegate1<void, THolder<CPayload>>> event;
    event.Subscribe(&listener, &CHolderListener::OnDrop);
    event.Subscribe(&listener, &CHolderListener::OnPayload);
    // OnPayload still reads 5 after OnDrop dropped the owner; the payload dies only once the fire
    // returns.
    FireEvent(event, listener.m_owner);
    EXPECT_EQ(listener.m_seen, (std::vector<int>{5, 5}));
    EXPECT_EQ(destroyed, 1);

    THolder<CPayload> payload(new CPayload(&destroyed));
    TEvent<IDelegate2<void, THolder<CPayload>, int>> pair;
    pair.Subscribe(&listener, &CHolderListener::OnPair);
    FireEvent2(pair, payload, 10);
    EXPECT_EQ(listener.m_seen.back(), 15);
    // Back to 1: the event keeps no reference after the fire.
    EXPECT_EQ(payload->GetRefCount(), 1);
}

struct CRectCase {
    const char* name;
    CRect a, b, expected;
    bool result;
};

// A false result zeroes out; rectangles that only touch do not intersect, and an empty or inverted
// input gives false.
TEST(GeometryTest, IntersectRect) {
    const CRectCase cases[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, true},
        {"touching edge", {0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, false},
        {"inside", {0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, true},
        {"disjoint", {0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 0, 0}, false},
        {"empty input", {0, 0, 0, 10}, {0, 0, 10, 10}, {0, 0, 0, 0}, false},
        {"inverted input", {10, 10, 0, 0}, {0, 0, 10, 10}, {0, 0, 0, 0}, false},
    };
    for (const CRectCase& c : cases) {
        // Prefilled so that a zeroed result shows up.
        CRect out{1, 2, 3, 4};
        EXPECT_EQ(IntersectRect(c.a, c.b, out), c.result) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

// Values stay within 0..RAND_MAX_15, reach above 30000 in 2000 draws, and reseeding repeats the
// same sequence.
TEST(RandomTest, FifteenBitAndRepeatable) {
    SRand(12345);
    std::vector<int> first;
    int maxSeen = 0;
    for (int i = 0; i < 2000; ++i) {
        int v = Rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, RAND_MAX_15);
        maxSeen = std::max(maxSeen, v);
        if (i < 5) first.push_back(v);
    }
    EXPECT_GT(maxSeen, 30000);
    SRand(12345);
    for (int v : first)
        EXPECT_EQ(Rand(), v);
    SRand(1);
    EXPECT_EQ(Rand(), 16838);  // the C standard's reference generator, seed 1
}

}  // namespace
}  // namespace ZQ
