#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/base/Base.h"
#include "framework/base/Delegate.h"
#include "framework/base/Event.h"
#include "framework/base/Geometry.h"
#include "framework/model/SceneInterfaces.h"
#include "game/LevelData.h"

enum : int32_t {
    CARD_STATE_WAITING = 0,
    CARD_STATE_ACTIVE = 1,
    CARD_STATE_TURNING = 2,
    CARD_STATE_LOST = 3,
    CARD_STATE_COMPLETE = 4,
};

// A customer's shopping card on the panel: its wishes one at a time and a clock of seven periods.
// A card needs a wish: the field never makes one from a record without any.
class CSellCard : public ZQ::CRefCount {
public:
    static constexpr int32_t kPeriods = 7;
    static constexpr float kSlideSpeed = 320.0f;  // px/s

    CSellCard(const char* animationName, ZQ::THolder<ZQ::IScene> scene, const CShopperCardData& record);
    ~CSellCard() override;

    const CCardEntryData& GetCurrentEntry() const;
    const std::string& GetShopperName() const { return m_record->shopperName; }
    const CShopperCardData& GetRecord() const { return *m_record; }
    void Update(const float* dt);
    // A wish was served: true when that was the last one.
    bool Advance();
    void Finish(bool complete);
    void ShowProgress();
    void ShowWishesLeft(int n);
    bool IsActive() const { return m_state == CARD_STATE_ACTIVE; }
    bool IsStopped() const { return !m_animation || m_animation->IsStopped(); }

    ZQ::TAnimationPtr m_animation;
    float m_timer = 0.0f;  // ms
    const CShopperCardData* m_record;
    int32_t m_state = CARD_STATE_WAITING;
    int32_t m_period = 0;
    ZQ::TPoint<float> m_target;
    int32_t m_wishIndex = 0;
};

using TSellCardList = std::vector<ZQ::THolder<CSellCard>>;
using TCardDelegate = ZQ::IDelegate1<void, ZQ::THolder<CSellCard>>;
using TCardEvent = ZQ::TEvent<TCardDelegate>;

ZQ::THolder<CSellCard> CreateSellCard(const char* animationName, ZQ::THolder<ZQ::IScene> scene,
                                      const CShopperCardData& record);

// The four card places of the panel: takes the field's cards in order, slides them up as others
// leave and tells the field when a card arrives and when one is lost.
class CSellCardsList : public ZQ::CRefCount {
public:
    static constexpr int32_t kPlaces = 4;

    // The cards are the field's; the list only points at them.
    explicit CSellCardsList(const TSellCardList* cards);
    ~CSellCardsList() override;

    void Fill();
    void Update(const float* dt);
    void RemoveAt(int place);
    ZQ::THolder<CSellCard> FindByShopper(const std::string& name) const;
    ZQ::THolder<CSellCard> FindWantingCompanion(const std::string& name) const;
    ZQ::THolder<CSellCard> FindFirstActive() const;
    bool IsActiveCardPlaying() const;
    // An active card at random; with a positive minimum only one whose clock has at least that
    // much left, and with a test only one that passes it.
    ZQ::THolder<CSellCard> PickHintCard(float minimumMs,
                                        const std::function<bool(const CSellCard&)>& usable = {}) const;
    ZQ::TPoint<float> PlaceCentre(int place) const;
    // Every card handed out and none left on the panel.
    bool IsDone() const;
    int32_t GetVisibleCount() const { return m_visibleCount; }
    int32_t GetNextIndex() const { return m_nextIndex; }
    const ZQ::THolder<CSellCard>& GetPlace(int place) const { return m_places[static_cast<size_t>(place)]; }

    TCardEvent LostEvent;
    TCardEvent ShownEvent;
    ZQ::CRect m_rect;

private:
    int32_t m_visibleCount = 0;
    int32_t m_nextIndex = 0;
    ZQ::THolder<CSellCard> m_places[kPlaces];
    const TSellCardList* m_cards;
};
