#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/base/Base.h"
#include "framework/base/Delegate.h"
#include "framework/base/Geometry.h"
#include "framework/model/SceneInterfaces.h"
#include "framework/motion/FlyObject.h"
#include "framework/particles/StandaloneParticle.h"
#include "gui/controls/ButtonControl.h"
#include "rounds/base/Action.h"
#include "rounds/sort/SortClickObject.h"

class CBaseGameField;

// Hint pools: the current player's ordinary and bonus hints (NUMVAR_HINTS, NUMVAR_BONUS_HINTS).
// Each pool counts in whole hints, taken as 0 below 0 and at most kMaxHintPool, so a broken or
// huge value neither shows a negative count nor overflows the sum.
constexpr int kMaxHintPool = 1000000;

int GetHintCount();
bool HasHintLeft();
// One hint from a pool that has at least one, the bonus pool first; false (nothing spent)
// with none left.
bool ConsumeHint();
void AddBonusHints(int n);
// The pools as they are now, for the current player; RestoreHintCounters writes them back only
// for that same player, once.
void SaveHintCounters();
void RestoreHintCounters();

// Once per frame for a round screen's hint button: the count as its text, enabled exactly when
// a hint is left, and while enabled its "_color" sprite tinted through magenta, cyan and yellow
// once every kHintTintPeriodMs of timer (which wraps).
constexpr float kHintTintPeriodMs = 11600.0f;
void UpdateHintButton(float& timer, ZQ::THolder<ZQ::HGENS::CButtonControl> button, const float* frameMs);
// The hint reminder's sparkle over the button, when a hint is left.
void ShowHintParticle(ZQ::THolder<ZQ::IScene> scene, ZQ::THolder<ZQ::HGENS::CButtonControl> button);

// A coin flies from the hint button to the target, which swells and shrinks back while the coin
// circles over it. The field is referred to by plain pointer, as the field owns its actions.
class CPlayHintAction : public CActionBase {
public:
    static constexpr int32_t kLayer = 5000;
    static constexpr float kCoinMs = 800.0f;
    static constexpr float kSwellMs = 500.0f;
    static constexpr float kSparkleMs = 25.0f;

    CPlayHintAction(ZQ::IBase* target, CBaseGameField* field, float minimumX, int startX, int startY);
    ~CPlayHintAction() override;

    void Start() override;
    void Update(const float* frameMs) override;
    virtual void OnArrived(ZQ::THolder<CFlyObject> fly);

    ZQ::TAnimationPtr m_target;
    int32_t m_startX;
    int32_t m_startY;
    CBaseGameField* m_field;
    ZQ::THolder<ZQ::HGENS::CQVParticle> m_sparkle;
    int32_t m_targetLayer = 0;
    ZQ::TPoint<float> m_targetScale{1.0f, 1.0f};
    // Empty once destroyed, or when it could not be made.
    ZQ::TAnimationPtr m_coin;
    float m_trailTimer = 0.0f;  // ms
    bool m_trailing = true;
    int32_t m_trailLayer = kLayer;
    float m_minimumX;

private:
    void OnCoinLanded(ZQ::THolder<CFlyObject> fly);
    void OnSwollen(ZQ::THolder<CFlyObject> fly);
    void OnShrunk(ZQ::THolder<CFlyObject> fly);
    void Launch(const ZQ::THolder<CFlyObject>& fly, void (CPlayHintAction::*landed)(ZQ::THolder<CFlyObject>));
    void DestroyCoin();

    ZQ::THolder<CFlyObject> m_circle;
    std::vector<std::pair<ZQ::THolder<CFlyObject>, ZQ::THolder<ZQ::TFlyObjectDelegate>>> m_subscribed;
};

// The hidden-object round's hint: the object cannot be taken while its hint plays.
class CSortPlayHintAction : public CPlayHintAction {
public:
    CSortPlayHintAction(const ZQ::THolder<CSortClickObject>& object, CBaseGameField* field, float minimumX,
                        int startX, int startY);

    void OnArrived(ZQ::THolder<CFlyObject> fly) override;

    ZQ::THolder<CSortClickObject> m_object;
};

TActionHolder CreatePlayHintAction(ZQ::IBase* target, CBaseGameField* field, float minimumX, int startX,
                                   int startY);
TActionHolder CreateSortPlayHintAction(const ZQ::THolder<CSortClickObject>& object, CBaseGameField* field,
                                       float minimumX, int startX, int startY);
