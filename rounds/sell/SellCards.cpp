/*
 * Runs a sale's customer cards and the four-place panel that shows them. A card starts hidden.
 * Once CSellCardsList::Fill places it, the card is active and its Update runs a clock: period 0
 * lasts until the current track stops, then seven periods of value*1000/7 ms follow, and after the
 * last one the card is lost. Advance moves to the next wish through a turning state, or completes
 * the card after its last wish. Each frame the list updates its visible cards, fires LostEvent for
 * lost ones, and removes finished cards once their animation stops. It then refills the freed
 * places from the field's card list in order.
 */
#include "rounds/sell/SellCards.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/base/Random.h"
#include "framework/sound/GameSound.h"
#include "game/GameUtils.h"
#include "rounds/base/BaseGameField.h"
#include "rounds/sell/SellCodes.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

// Returns the first substituted animation inside the named child, or an empty pointer when there
// is no animation or the child has no substituted container.
TAnimationPtr FirstSubstituted(const TAnimationPtr& animation, const char* child) {
    if (!animation) return TAnimationPtr();
    ZQ::TSubstitutedContainerPtr container;
    QuerySubstitutedContainer(animation->FindDrawable(child), container);
    return container ? container->GetSubstituted(0) : TAnimationPtr();
}

}  // namespace

CSellCard::CSellCard(const char* animationName, THolder<ZQ::IScene> scene, const CShopperCardData& record)
    : m_record(&record) {
    // Without a scene or a name the card has no animation. Every animation call is guarded, and
    // IsStopped then counts as true.
    if (scene && animationName) m_animation = scene->CreateAnimation(animationName);
    ShowWishesLeft(static_cast<int>(record.entries.size()));
    if (m_animation) {
        if (!record.entries.empty()) m_animation->SetChildText("_text", record.entries.front().text);
        // The card stays hidden until Fill shows it; period 0 ends when the fly track stops.
        m_animation->SetTrack("fly", 1, false);
        m_animation->SetVisible(false);
        m_animation->SetEnabled(false);
    }
    ShowProgress();
}

CSellCard::~CSellCard() {
    if (m_animation) m_animation->Destroy();
}

const CCardEntryData& CSellCard::GetCurrentEntry() const {
    // An index out of range, including one past the last wish after completion, gets a shared
    // default entry instead of indexing the vector.
    static const CCardEntryData kNone;
    const size_t index = static_cast<size_t>(m_wishIndex);
    return m_wishIndex >= 0 && index < m_record->entries.size() ? m_record->entries[index] : kNone;
}

void CSellCard::Update(const float* dt) {
    // The rotate track started by Advance has ended, so the card goes back to active and shows the
    // current period's track.
    if (m_state == CARD_STATE_TURNING && IsStopped()) {
        m_state = CARD_STATE_ACTIVE;
        if (m_animation) {
            m_animation->SetEnabled(true);
            m_animation->SetVisible(true);
            m_animation->SetTrack(std::to_string(m_period).c_str(), 1, false);
        }
    }
    if (m_state == CARD_STATE_ACTIVE) {
        bool periodEnds = false;
        // With a record value of 0, the timer set below stays 0, so the card stays in period 1 for
        // ever.
        if (m_period == 0 && IsStopped()) {
            periodEnds = true;
        } else if (m_timer > 0.0f) {
            m_timer -= *dt;
            periodEnds = m_timer <= 0.0f;
        }
        if (periodEnds) {
            ++m_period;
            if (m_period > kPeriods) {
                m_state = CARD_STATE_LOST;
                Finish(false);
            } else {
                // Value 14 gives 2000 ms per period, so periods 1 to 7 take 14 s.
                m_timer = m_record->value * 1000.0f / kPeriods;
                if (m_animation) m_animation->SetTrack(std::to_string(m_period).c_str(), 1, false);
            }
        } else if (m_animation) {
            // Slides toward m_target, which RemoveAt changes when a card above leaves. At 320
            // px/s, a 16 ms frame gives a step of 5.12 px.
            TPoint<float> position = *m_animation->GetPosition();
            const float step = *dt * kSlideSpeed / 1000.0f;
            // A frame without time moves nothing (a step of 0 would arrive at once).
            if (step > 0.0f && (position.x != m_target.x || position.y != m_target.y)) {
                MoveTowards(m_target, position, step);
                m_animation->SetPosition(position);
            }
        }
        ShowProgress();
    }
    // A completed card hides itself once its complete track has played.
    if (m_state == CARD_STATE_COMPLETE && IsStopped() && m_animation) {
        m_animation->SetVisible(false);
        m_animation->SetEnabled(false);
    }
}

bool CSellCard::Advance() {
    if (m_state != CARD_STATE_ACTIVE) return false;
    ++m_wishIndex;
    const int32_t wishes = static_cast<int32_t>(m_record->entries.size());
    // Past the last wish the card is complete, and the true return tells the caller so.
    if (m_wishIndex >= wishes) {
        m_state = CARD_STATE_COMPLETE;
        Finish(true);
        return true;
    }
    if (m_animation) {
        // The old wish text moves to _text2 and the new one goes to _text, so the rotate track can
        // show both.
        const wchar_t* shown = m_animation->GetChildText("_text");
        m_animation->SetChildText("_text2", shown ? std::wstring(shown) : std::wstring());
        m_animation->SetChildText("_text", GetCurrentEntry().text);
    }
    // Period and timer are left alone, so the clock keeps running through the turn.
    ShowWishesLeft(wishes - m_wishIndex);
    m_state = CARD_STATE_TURNING;
    if (m_animation) m_animation->SetTrack("rotate", 1, false);
    return false;
}

void CSellCard::Finish(bool complete) {
    if (complete) {
        if (m_animation) m_animation->SetTrack("complete", 1, false);
        return;
    }
    if (m_animation) m_animation->SetTrack("not_complete", 1, false);
    PlaySoundCue("05 Card Lost", 1);
}

void CSellCard::ShowWishesLeft(int n) {
    if (TAnimationPtr count = FirstSubstituted(m_animation, "_card"))
        count->SetTrack(std::to_string(n).c_str(), 1, false);
}

void CSellCard::ShowProgress() {
    TAnimationPtr clock = FirstSubstituted(m_animation, "progress");
    if (!clock) return;
    // The clock is shown as a single frame at the elapsed share of the card's time, scaled to the
    // track's length.
    clock->SetTrack("all", 0, false);
    const float span = *clock->GetEndTime() - *clock->GetStartTime();
    const float total = m_record->value * 1000.0f;
    // A card without time has a clock that never moves: there is nothing to divide by.
    const float lapsed = total > 0.0f ? static_cast<float>(m_period) / kPeriods - m_timer / total : 0.0f;
    // With value 14, period 3 and 1000 ms left, lapsed is 3/7 - 1000/14000 = 0.357, which is the 5
    // s spent in periods 1 to 3; period 0 adds nothing. A negative result or NaN shows frame 0.
    float t = lapsed * span;
    if (!(t > 0.0f)) t = 0.0f;
    clock->ShowFrame(t);
}

THolder<CSellCard> CreateSellCard(const char* animationName, THolder<ZQ::IScene> scene,
                                  const CShopperCardData& record) {
    return THolder<CSellCard>(new CSellCard(animationName, std::move(scene), record));
}

CSellCardsList::CSellCardsList(const TSellCardList* cards) : m_cards(cards) {}

CSellCardsList::~CSellCardsList() = default;

TPoint<float> CSellCardsList::PlaceCentre(int place) const {
    // x is the rect's middle, found by integer division. y is the middle of one quarter of the
    // height: top 100, bottom 500 and place 1 give 100 + 400 * 1.5 * 0.25 = 250.
    const float x = static_cast<float>((m_rect.left + m_rect.right) / 2);
    const float y = static_cast<float>(m_rect.top) + static_cast<float>(m_rect.bottom - m_rect.top) *
                                                         (static_cast<float>(place) + 0.5f) * 0.25f;
    return TPoint<float>(x, y);
}

void CSellCardsList::Fill() {
    if (!m_cards) return;
    // Takes the next unused cards in list order for the places after the visible ones, until four
    // are shown or the list runs out.
    for (int i = m_visibleCount; i < kPlaces && m_nextIndex < static_cast<int32_t>(m_cards->size()); ++i) {
        THolder<CSellCard> card = (*m_cards)[static_cast<size_t>(m_nextIndex)];
        m_places[i] = card;
        // A card placed here goes straight to active, at its place with no slide.
        card->m_state = CARD_STATE_ACTIVE;
        const TPoint<float> centre = PlaceCentre(i);
        if (card->m_animation) {
            card->m_animation->SetEnabled(true);
            card->m_animation->SetVisible(true);
            card->m_animation->SetPosition(centre);
        }
        card->m_target = centre;
        ShownEvent.Fire(card);
        ++m_nextIndex;
        ++m_visibleCount;
        PlaySoundCue("24 New Card", 1);
    }
}

void CSellCardsList::Update(const float* dt) {
    std::vector<int> finished;
    for (int j = 0; j < m_visibleCount; ++j) {
        THolder<CSellCard> card = m_places[j];
        if (!card) continue;
        card->Update(dt);
        // Lost and completed cards keep their places until their last track stops; only lost cards
        // raise LostEvent.
        if (card->m_state == CARD_STATE_LOST && card->IsStopped()) {
            LostEvent.Fire(card);
            finished.push_back(j);
        } else if (card->m_state == CARD_STATE_COMPLETE && card->IsStopped()) {
            finished.push_back(j);
        }
    }
    // Places are removed from the highest down, because each removal shifts later cards up. For
    // places {0,2}, removing 0 first would move the card at 2 to place 1.
    for (auto it = finished.rbegin(); it != finished.rend(); ++it)
        RemoveAt(*it);
}

void CSellCardsList::RemoveAt(int place) {
    if (m_visibleCount > 0 && place >= 0 && place < m_visibleCount) {
        // The card is only hidden here and stays in the field's list.
        if (const THolder<CSellCard>& card = m_places[place]; card && card->m_animation) {
            card->m_animation->SetVisible(false);
            card->m_animation->SetEnabled(false);
        }
        // Later cards move up one place and take that place's centre as their target, so they
        // slide there in their own Update.
        for (int i = place; i + 1 < m_visibleCount; ++i) {
            m_places[i] = m_places[i + 1];
            if (m_places[i]) m_places[i]->m_target = PlaceCentre(i);
        }
        m_places[m_visibleCount - 1].Reset();
        --m_visibleCount;
    }
    // Fill runs even when the place is out of range, so every call also tops up the panel.
    Fill();
}

THolder<CSellCard> CSellCardsList::FindByShopper(const std::string& name) const {
    for (int i = 0; i < m_visibleCount; ++i)
        if (m_places[i] && m_places[i]->GetShopperName() == name) return m_places[i];
    return THolder<CSellCard>();
}

THolder<CSellCard> CSellCardsList::FindWantingCompanion(const std::string& name) const {
    for (int i = 0; i < m_visibleCount; ++i) {
        const THolder<CSellCard>& card = m_places[i];
        if (!card || !card->IsActive()) continue;
        const CCardEntryData& entry = card->GetCurrentEntry();
        // Only the current wish of an active card counts, so a turning card is skipped.
        if (entry.itemName == name && entry.type == CARD_ENTRY_COMPANION) return card;
    }
    return THolder<CSellCard>();
}

THolder<CSellCard> CSellCardsList::FindFirstActive() const {
    for (int i = 0; i < m_visibleCount; ++i)
        if (m_places[i] && m_places[i]->IsActive()) return m_places[i];
    return THolder<CSellCard>();
}

bool CSellCardsList::IsActiveCardPlaying() const {
    for (int i = 0; i < m_visibleCount; ++i)
        if (m_places[i] && m_places[i]->IsActive() && !m_places[i]->IsStopped()) return true;
    return false;
}

THolder<CSellCard> CSellCardsList::PickHintCard(float minimumMs,
                                                const std::function<bool(const CSellCard&)>& usable) const {
    std::vector<THolder<CSellCard>> candidates;
    for (int i = 0; i < m_visibleCount; ++i) {
        const THolder<CSellCard>& card = m_places[i];
        if (!card || !card->IsActive()) continue;
        // A minimum of 0 skips the time test.
        if (minimumMs != 0.0f) {
            // The time left on the card's clock; a card without time never runs out.
            const float total = card->m_record->value * 1000.0f;
            if (total > 0.0f) {
                const float period = total / CSellCard::kPeriods;
                // In period 0 the whole card is left; after that, the remaining periods plus the
                // timer. Value 14, period 3 and timer 1000 give 4 * 2000 + 1000 = 9000 ms.
                const float left = card->m_period == 0
                                       ? total
                                       : static_cast<float>(CSellCard::kPeriods - card->m_period) * period +
                                             std::max(card->m_timer, 0.0f);
                if (left < minimumMs) continue;
            }
        }
        if (usable && !usable(*card)) continue;
        candidates.push_back(card);
    }
    if (candidates.empty()) return THolder<CSellCard>();
    // Each candidate is about equally likely, up to the modulo of Rand().
    return candidates[static_cast<size_t>(ZQ::Rand()) % candidates.size()];
}

bool CSellCardsList::IsDone() const {
    // Returns false when there is no card list.
    return m_cards && m_nextIndex >= static_cast<int32_t>(m_cards->size()) && m_visibleCount == 0;
}
