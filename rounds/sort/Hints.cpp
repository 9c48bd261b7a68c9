/*
 * Handles hint counting and the flight a hint plays. Hints live in two float pools of the current
 * profile, bonus and regular; counts truncate each pool, and a hint is taken from the bonus pool
 * first. Both pools can be saved and later restored once for the same player. UpdateHintButton
 * keeps the button's number, enabled state and cycling tint in step with the pools.
 * CPlayHintAction flies a coin on a parabola to its target, then swells and shrinks the target
 * while the coin circles, chaining stages through landed delegates until OnArrived finishes it.
 */
#include "rounds/sort/Hints.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "framework/base/Delegate.h"
#include "game/GameData.h"
#include "game/GameUtils.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "rounds/base/BaseGameField.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

// One saved copy of both pools, tied to a player name; saved says whether a restore is still due.
struct CSavedHintPools {
    bool saved = false;
    std::wstring player;
    float hints = 0.0f;
    float bonus = 0.0f;
};

CSavedHintPools& SavedPools() {
    // A function-local static: a single copy, made on first use.
    static CSavedHintPools pools;
    return pools;
}

// Whole hints of one pool: truncated, below 0 as 0, capped (a float beyond int would not convert).
int PoolCount(float value) {
    // The negated test also sends NaN to 0. Examples: 2.7 gives 2, and 0.9 gives 0.
    if (!(value >= 1.0f)) return 0;
    if (value >= static_cast<float>(kMaxHintPool)) return kMaxHintPool;
    return static_cast<int>(value);
}

float& Pool(int variable) {
    // Returns a reference, so callers change the profile's value in place.
    return GetCurrentProfile().numberVars[variable];
}

TPoint<int> HintPixel(const TPoint<float>& at) {
    return TPoint<int>(static_cast<int>(at.x), static_cast<int>(at.y));
}

}  // namespace

int GetHintCount() {
    // Example: bonus 1.5 and hints 3.2 give 1 + 3 = 4.
    return PoolCount(Pool(NUMVAR_BONUS_HINTS)) + PoolCount(Pool(NUMVAR_HINTS));
}

bool HasHintLeft() {
    return GetHintCount() >= 1;
}

bool ConsumeHint() {
    float& bonus = Pool(NUMVAR_BONUS_HINTS);
    float& hints = Pool(NUMVAR_HINTS);
    // The bonus pool goes first. A pool of 1.5 drops to 0.5, whose fraction then counts as no
    // hint.
    if (PoolCount(bonus) >= 1) {
        bonus -= 1.0f;
        return true;
    }
    if (PoolCount(hints) >= 1) {
        hints -= 1.0f;
        return true;
    }
    return false;
}

void AddBonusHints(int n) {
    // n is added as given, so a negative n lowers the pool.
    Pool(NUMVAR_BONUS_HINTS) += static_cast<float>(n);
}

void SaveHintCounters() {
    CSavedHintPools& saved = SavedPools();
    // A later save overwrites an earlier one.
    saved.saved = true;
    saved.player = PlayersRecord.currentName;
    saved.hints = Pool(NUMVAR_HINTS);
    saved.bonus = Pool(NUMVAR_BONUS_HINTS);
}

void RestoreHintCounters() {
    CSavedHintPools& saved = SavedPools();
    // Another player's pools, or pools restored once already, are not this sale's to give back.
    if (!saved.saved || saved.player != PlayersRecord.currentName) return;
    Pool(NUMVAR_HINTS) = saved.hints;
    Pool(NUMVAR_BONUS_HINTS) = saved.bonus;
    // Cleared so that a second restore does nothing.
    saved.saved = false;
}

void UpdateHintButton(float& timer, THolder<ZQ::HGENS::CButtonControl> button, const float* frameMs) {
    // The timer wraps within kHintTintPeriodMs; a null frameMs only rewraps it.
    timer = std::fmod(timer + (frameMs ? *frameMs : 0.0f), kHintTintPeriodMs);
    // fmod keeps a negative sign and passes NaN through; both become 0.
    if (!(timer >= 0.0f)) timer = 0.0f;
    if (!button) return;
    const int count = GetHintCount();
    std::wstring text;
    FormatNumberTo(text, static_cast<float>(count));
    const wchar_t* shown = button->GetText();
    // Text and enabled state are written only when they differ from what the button has.
    if (!shown || text != shown) button->SetText(text);
    const bool enabled = HasHintLeft();
    if (button->IsEnabled() != enabled) button->SetEnabled(enabled);
    // Tinting happens only on an enabled button whose animation has a "_color" sprite.
    if (!enabled || !button->IsEnabled()) return;
    const TAnimationPtr animation = button->GetAnimation();
    if (!animation) return;
    ZQ::TSpritePtr sprite;
    if (ZQ::TDrawablePtr colour = animation->FindDrawable("_color")) sprite.Assign(colour.Get());
    if (!sprite) return;
    // d = cos(2π·timer/period) + 1 runs 2 → 0 → 2 once per period. Below 1, green stays full while
    // blue rises and red falls; from 1 to 2, blue stays full while green and red trade. Examples:
    // timer 0 gives (255,0,255), a quarter period gives (0,255,255), and half a period gives
    // (255,255,0).
    const double d = std::cos(static_cast<double>(timer) * 2.0 * std::numbers::pi / kHintTintPeriodMs) + 1.0;
    uint32_t red, green, blue;
    if (d < 1.0) {
        const uint32_t a = static_cast<uint32_t>(d * 255.0);
        red = 255 - a;
        green = 255;
        blue = a;
    } else {
        const uint32_t b = static_cast<uint32_t>((2.0 - d) * 255.0);
        red = 255 - b;
        green = b;
        blue = 255;
    }
    // The alpha byte is kept from the current colour, and RGB is packed below it as 0xAARRGGBB.
    const uint32_t alpha = sprite->GetColor() & 0xFF000000u;
    sprite->SetColor(alpha | (red << 16) | (green << 8) | blue, 3);
}

void ShowHintParticle(THolder<ZQ::IScene> scene, THolder<ZQ::HGENS::CButtonControl> button) {
    // The particle shows only while hints remain.
    if (!HasHintLeft() || !scene || !button) return;
    const TAnimationPtr animation = button->GetAnimation();
    if (!animation) return;
    THolder<ZQ::HGENS::CQVParticle> particle;
    ZQ::HGENS::CreateParticle(particle, "Particle\\hint_hint.qvp", 1.3f, true);
    if (!particle) return;
    // The particle draws 100 layers above the button, at the button's position.
    particle->m_layer = animation->GetLayer() + 100;
    const TPoint<float> at = *animation->GetPosition();
    particle->MoveTo(at.x, at.y);
    particle->SetScene(scene);
}

// ---- the flight

CPlayHintAction::CPlayHintAction(ZQ::IBase* target, CBaseGameField* field, float minimumX, int startX,
                                 int startY)
    : m_startX(startX), m_startY(startY), m_field(field), m_minimumX(minimumX) {
    // The target's layer is saved so OnArrived can restore it; the scale is read again on landing.
    m_target.Assign(target);
    if (m_target) {
        m_targetLayer = m_target->GetLayer();
        m_targetScale = *m_target->GetScale();
    }
}

CPlayHintAction::~CPlayHintAction() {
    // Unsubscribes every landed delegate Launch registered, so no flight calls back into this
    // action once it is destroyed.
    for (auto& [fly, delegate] : m_subscribed)
        fly->m_landedDelegates.Remove(delegate);
    // A hint dropped in the air (the level made again, the field gone) takes its coin along.
    DestroyCoin();
}

void CPlayHintAction::Launch(const THolder<CFlyObject>& fly,
                             void (CPlayHintAction::*landed)(THolder<CFlyObject>)) {
    // A null handler launches the flight with no callback, as for the coin's circle.
    if (landed) {
        THolder<ZQ::TFlyObjectDelegate> delegate = ZQ::MakeDelegate<ZQ::TFlyObjectDelegate>(this, landed);
        fly->m_landedDelegates.Subscribe(delegate);
        m_subscribed.emplace_back(fly, delegate);
    }
    fly->Update(0.0f);
    m_field->AddFlyObject(fly);
}

void CPlayHintAction::Start() {
    // Nothing to point at: the hint is over at once.
    if (!m_target || !m_field) {
        // OnArrived still runs, so Finish is called.
        OnArrived(THolder<CFlyObject>());
        return;
    }
    const THolder<ZQ::IScene> scene = m_field->GetScene();
    m_coin = scene ? scene->CreateAnimation("lumo_attic_level_5.5_coin_cener") : TAnimationPtr();
    if (!m_coin) {
        // Without a coin the target still swells and shrinks back.
        m_trailing = false;
        // With m_trailing false no trail sparkles appear, and the action goes straight to the
        // swell.
        OnCoinLanded(THolder<CFlyObject>());
        return;
    }
    m_coin->SetLayer(kLayer);
    TPoint<int> t = HintPixel(*m_target->GetPosition());
    // The landing x is clamped to at least m_minimumX.
    if (m_minimumX > static_cast<float>(t.x)) t.x = static_cast<int>(m_minimumX);
    const TPoint<int> s(m_startX, m_startY);
    // The control point sits midway and 100 px higher. Example: from (100,500) to (300,300) it is
    // (200,300).
    const TPoint<int> m((s.x + t.x) / 2, (s.y + t.y) / 2 - 100);
    THolder<CFlyObject> fly = CreateFlyObject();
    fly->AddAnimation(m_coin);
    fly->SetDuration(kCoinMs);
    ZQ::SetParabolaTrajectory(fly, TPoint<float>(s), TPoint<float>(m), TPoint<float>(t));
    Launch(fly, &CPlayHintAction::OnCoinLanded);
}

void CPlayHintAction::OnCoinLanded(THolder<CFlyObject>) {
    if (!m_target) {
        OnArrived(THolder<CFlyObject>());
        return;
    }
    // The scale is re-read on landing; the shrink returns to this value.
    m_targetScale = *m_target->GetScale();
    // The target is raised to kLayer while it swells, and trail sparkles go just below it.
    m_target->SetLayer(kLayer);
    m_trailLayer = kLayer - 1;
    THolder<CFlyObject> swell = CreateFlyObject();
    swell->AddAnimation(m_target);
    swell->SetDuration(kSwellMs);
    // Swells to 1.5× over kSwellMs.
    ZQ::SetScaleLine(swell, m_targetScale, TPoint<float>(m_targetScale.x * 1.5f, m_targetScale.y * 1.5f));
    Launch(swell, &CPlayHintAction::OnSwollen);
    if (!m_coin) return;
    // The coin circles for the same kSwellMs with no callback; OnSwollen ends it through
    // DestroyCoin.
    m_circle = CreateFlyObject();
    m_circle->AddAnimation(m_coin);
    m_circle->SetDuration(kSwellMs);
    ZQ::SetCircleTrajectory(*m_coin->GetPosition(), m_circle, 30.0f, 1.0f, 10.0f);
    Launch(m_circle, nullptr);
}

void CPlayHintAction::DestroyCoin() {
    // The circle lets go of the coin first, so that nothing moves it once it is gone.
    if (m_circle) m_circle->RemoveAnimations(false);
    m_circle.Reset();
    if (m_coin) m_coin->Destroy();
    m_coin.Reset();
}

void CPlayHintAction::OnSwollen(THolder<CFlyObject>) {
    THolder<CFlyObject> shrink = CreateFlyObject();
    shrink->AddAnimation(m_target);
    shrink->SetDuration(kSwellMs);
    ZQ::SetScaleLine(shrink, *m_target->GetScale(), m_targetScale);
    // The trail stops and the coin goes before the shrink, which ends in OnArrived through
    // OnShrunk.
    m_trailing = false;
    DestroyCoin();
    Launch(shrink, &CPlayHintAction::OnShrunk);
}

void CPlayHintAction::OnShrunk(THolder<CFlyObject> fly) {
    OnArrived(fly);
}

void CPlayHintAction::OnArrived(THolder<CFlyObject>) {
    // The target returns to the layer it had when the action was constructed.
    if (m_target) m_target->SetLayer(m_targetLayer);
    Finish();
}

void CPlayHintAction::Update(const float* frameMs) {
    const float dt = frameMs ? *frameMs : 0.0f;
    if (m_coin) m_coin->Update(dt);
    m_trailTimer += dt;
    // Every kSparkleMs while trailing with a coin and a field, one sparkle appears at the coin's
    // position. The timer then restarts from 0, dropping any excess.
    if (m_trailTimer >= kSparkleMs && m_trailing && m_coin && m_field) {
        ZQ::HGENS::CreateParticle(m_sparkle, "Particle\\hint_2.qvp", 0.5f, true);
        if (m_sparkle) {
            m_sparkle->m_layer = m_trailLayer;
            const TPoint<float> at = *m_coin->GetPosition();
            m_sparkle->MoveTo(at.x, at.y);
            m_sparkle->SetScene(m_field->GetScene());
        }
        m_trailTimer = 0.0f;
    }
}

CSortPlayHintAction::CSortPlayHintAction(const THolder<CSortClickObject>& object, CBaseGameField* field,
                                         float minimumX, int startX, int startY)
    : CPlayHintAction(object ? object->GetAnimation().Get() : nullptr, field, minimumX, startX, startY),
      m_object(object) {
    // The flag stays set from construction until OnArrived clears it.
    if (m_object) m_object->m_beingCollected = true;
}

void CSortPlayHintAction::OnArrived(THolder<CFlyObject> fly) {
    // Cleared before the base restores the layer and finishes.
    if (m_object) m_object->m_beingCollected = false;
    CPlayHintAction::OnArrived(fly);
}

TActionHolder CreatePlayHintAction(ZQ::IBase* target, CBaseGameField* field, float minimumX, int startX,
                                   int startY) {
    return TActionHolder(new CPlayHintAction(target, field, minimumX, startX, startY));
}

TActionHolder CreateSortPlayHintAction(const THolder<CSortClickObject>& object, CBaseGameField* field,
                                       float minimumX, int startX, int startY) {
    return TActionHolder(new CSortPlayHintAction(object, field, minimumX, startX, startY));
}
