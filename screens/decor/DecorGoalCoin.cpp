/*
 * Flies a coin animation along one or two parabolic legs on the Decor screen as an action. Start
 * creates the coin and launches the first leg, and each landing arrives through a delegate at
 * OnFirstLanded or OnSecondLanded. End bursts, destroys the coin and calls Finish. Update advances
 * the coin on each frame and drops trail particles behind it. The goal buttons swap when the first
 * leg lands, or at once when no coin could be made.
 */
#include "screens/decor/DecorGoalCoin.h"

#include <utility>

#include "framework/motion/Curve.h"
#include "screens/decor/DecorScreen.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

TPoint<float> ToFloat(const TPoint<int>& p) {
    return TPoint<float>(static_cast<float>(p.x), static_cast<float>(p.y));
}

}  // namespace

CDecorGoalCompleteAction::CDecorGoalCompleteAction(CDecorScreen* screen, std::string fromButton,
                                                   std::string toButton, const TPoint<int>& start,
                                                   const TPoint<int>& first, const TPoint<int>& second)
    : m_screen(screen),
      m_start(start),
      m_first(first),
      m_second(second),
      m_fromButton(std::move(fromButton)),
      m_toButton(std::move(toButton)) {}

CDecorGoalCompleteAction::~CDecorGoalCompleteAction() {
    // A flight may outlive this action in the worker: it must not land into a freed action.
    for (auto& [fly, delegate] : m_subscribed)
        fly->m_landedDelegates.Remove(delegate);
    // End resets m_coin after destroying it, so a coin already destroyed there is not destroyed
    // again here.
    if (m_coin) m_coin->Destroy();
}

void CDecorGoalCompleteAction::Launch(const TPoint<int>& from, const TPoint<int>& middle,
                                      const TPoint<int>& to, float ms,
                                      void (CDecorGoalCompleteAction::*landed)(THolder<CFlyObject>)) {
    // Each leg makes its own fly object; the fly and its delegate are kept in m_subscribed so that
    // the destructor can unsubscribe every leg.
    THolder<CFlyObject> fly = CreateFlyObject();
    fly->AddAnimation(m_coin);
    fly->SetDuration(ms);
    ZQ::SetParabolaTrajectory(fly, ToFloat(from), ToFloat(middle), ToFloat(to));
    THolder<ZQ::TFlyObjectDelegate> delegate = ZQ::MakeDelegate<ZQ::TFlyObjectDelegate>(this, landed);
    fly->m_landedDelegates.Subscribe(delegate);
    m_subscribed.emplace_back(fly, delegate);
    fly->Update(0.0f);
    m_screen->AddFlyObject(fly);
}

void CDecorGoalCompleteAction::Start() {
    THolder<ZQ::IScene> scene =
        m_screen ? THolder<ZQ::IScene>(m_screen->GetScene().Get()) : THolder<ZQ::IScene>();
    m_coin = scene ? scene->CreateAnimation("lumo_attic_level_5.5_coin_cener") : TAnimationPtr();
    // With no screen, no scene or a failed create, the action ends at once and the swap is done
    // here instead of on landing.
    if (!m_coin) {
        // Without a coin the buttons still change.
        if (m_screen) m_screen->SwapGoalButton(m_fromButton, m_toButton, false);
        Finish();
        return;
    }
    m_coin->SetLayer(kCoinLayer);
    // Example: start (100, 200) and first (300, 400) give the middle point (200, 350), which is 50
    // past the straight midpoint in y.
    const TPoint<int> middle((m_start.x + m_first.x) / 2, (m_start.y + m_first.y) / 2 + 50);
    Launch(m_start, middle, m_first, kFirstLegMs, &CDecorGoalCompleteAction::OnFirstLanded);
}

void CDecorGoalCompleteAction::Update(const float* frameMs) {
    const float dt = frameMs ? *frameMs : 0.0f;
    // Once End has reset the coin, later frames do nothing, so no trail is dropped after the
    // action finishes.
    if (!m_coin) return;
    m_coin->Update(dt);
    m_trailTimer += dt;
    // The timer is set back to 0, not reduced by kTrailMs, so at most one particle is made per
    // frame, however long the frame was.
    if (m_trailTimer >= kTrailMs) {
        ZQ::HGENS::CreateParticle(m_trail, "Particle\\hint_2.qvp", 0.5f, true);
        // When no particle was made, nothing is placed and the frame only restarts the timer.
        if (m_trail && m_screen) {
            m_trail->m_layer = kCoinLayer - 1;
            const TPoint<float> at = *m_coin->GetPosition();
            m_trail->MoveTo(at.x, at.y);
            m_trail->SetScene(THolder<ZQ::IScene>(m_screen->GetScene().Get()));
        }
        m_trailTimer = 0.0f;
    }
}

void CDecorGoalCompleteAction::Burst(const TPoint<int>& at) {
    THolder<ZQ::HGENS::CQVParticle> burst;
    ZQ::HGENS::CreateParticle(burst, "Particle\\decor_stars.qvp", 0.5f, true);
    if (!burst || !m_screen) return;
    burst->m_layer = kCoinLayer;
    burst->MoveTo(static_cast<float>(at.x), static_cast<float>(at.y));
    burst->SetScene(THolder<ZQ::IScene>(m_screen->GetScene().Get()));
}

void CDecorGoalCompleteAction::OnFirstLanded(THolder<CFlyObject>) {
    Burst(m_first);
    if (m_screen) m_screen->SwapGoalButton(m_fromButton, m_toButton, false);
    // Only a swap to "goal_ok" has a second leg; any other target ends here with the single burst
    // at the first point.
    if (m_toButton != "goal_ok") {
        End();
        return;
    }
    // The second leg's middle is the plain midpoint, without the first leg's 50-unit offset.
    const TPoint<int> middle((m_first.x + m_second.x) / 2, (m_first.y + m_second.y) / 2);
    Launch(m_first, middle, m_second, kSecondLegMs, &CDecorGoalCompleteAction::OnSecondLanded);
}

void CDecorGoalCompleteAction::OnSecondLanded(THolder<CFlyObject>) {
    End();
}

void CDecorGoalCompleteAction::End() {
    // This second burst belongs to the second landing, which only the "goal_ok" path reaches.
    if (m_toButton == "goal_ok") Burst(m_second);
    if (m_coin) m_coin->Destroy();
    m_coin.Reset();
    Finish();
}

TActionHolder CreateDecorGoalCompleteAction(CDecorScreen* screen, std::string fromButton,
                                            std::string toButton, int x0, int y0, int x1, int y1, int x2,
                                            int y2) {
    return TActionHolder(new CDecorGoalCompleteAction(screen, std::move(fromButton), std::move(toButton),
                                                      TPoint<int>(x0, y0), TPoint<int>(x1, y1),
                                                      TPoint<int>(x2, y2)));
}
