#pragma once

#include <string>

#include "framework/base/Geometry.h"
#include "framework/model/SceneInterfaces.h"
#include "rounds/base/TutorialHelpers.h"
#include "rounds/sell/Pers.h"
#include "rounds/sell/SellCards.h"
#include "rounds/sell/SellStuff.h"

class CSellGameField;

// The yard sale's tutorial helpers: the field keeps them from the level's load until their
// condition on the running sale holds, then shows them (each queues its page) and opens the
// tutorial screen over the round. The field is not held.
class CTutorialHelper : public TTutorialHelperBase<CSellGameField> {
public:
    using TTutorialHelperBase::TTutorialHelperBase;
    virtual bool CanShow() = 0;
    virtual void Show() = 0;

protected:
    // Queued at the back, with an arrow at the point or without one.
    void Queue(bool withArrow, const ZQ::TPoint<float>& point);
};

// "sell_welcome", at once.
class CSellWelcomeTutorialHelper : public CTutorialHelper {
public:
    explicit CSellWelcomeTutorialHelper(CSellGameField* owner) : CTutorialHelper(owner, "sell_welcome") {}
    bool CanShow() override { return true; }
    void Show() override;
};

// "sell_cards", its arrow on the cards, once no card is still moving.
class CSellCardsTutorialHelper : public CTutorialHelper {
public:
    explicit CSellCardsTutorialHelper(CSellGameField* owner) : CTutorialHelper(owner, "sell_cards") {}
    bool CanShow() override;
    void Show() override;
};

// "sell_time", after a minute without a sale or once a card was lost.
class CSellTimeTutorialHelper : public CTutorialHelper {
public:
    explicit CSellTimeTutorialHelper(CSellGameField* owner) : CTutorialHelper(owner, "sell_time") {}
    bool CanShow() override;
    void Show() override;
};

// "sell_hint", its arrow on the hint button, after 15 s without a sale or once a card was lost.
class CSellHintTutorialHelper : public CTutorialHelper {
public:
    explicit CSellHintTutorialHelper(CSellGameField* owner) : CTutorialHelper(owner, "sell_hint") {}
    bool CanShow() override;
    void Show() override;
};

// "sell_two_step", its arrow on the right edge of the first card of two or more wishes, once it is
// active and still.
class CSellTwoStepTutorialHelper : public CTutorialHelper {
public:
    CSellTwoStepTutorialHelper(CSellGameField* owner, const ZQ::THolder<CSellCard>& card)
        : CTutorialHelper(owner, "sell_two_step"), m_card(card) {}
    bool CanShow() override;
    void Show() override;

    ZQ::THolder<CSellCard> m_card;
};

// "sell_shopper_exit", before every page waiting: a leaving shopper cannot be picked up. Its
// creator shows it at once; it opens the tutorial screen itself.
class CShopperExitTutorialHelper : public CTutorialHelper {
public:
    CShopperExitTutorialHelper(CSellGameField* owner, const ZQ::THolder<CPers>& shopper)
        : CTutorialHelper(owner, "sell_shopper_exit"), m_shopper(shopper) {}
    bool CanShow() override;
    void Show() override;

    ZQ::THolder<CPers> m_shopper;
};

// The first sale's drag-and-drop lesson: a panel in the top right corner and two arrows, one on
// the first card's customer and one on the thing it wants, that follow them while the card is
// active, each coming from the side away from the panel. Not a page of the queue: it draws in the round's
// scene and records itself as seen.
class CDndTutorial : public CTutorialHelper {
public:
    CDndTutorial(CSellGameField* owner, const ZQ::THolder<CSellCard>& card,
                 const ZQ::THolder<CPers>& customer, const ZQ::THolder<CSellStuff>& item);
    ~CDndTutorial() override;

    bool CanShow() override;
    void Show() override;
    // True keeps the lesson; false once its panel has hidden.
    bool Update(const float* frameMs);
    void Hide();
    // The thing was sold: the lesson lets it go.
    void ForgetItem(const ZQ::THolder<CSellStuff>& item);
    bool IsShowing() const { return m_showing; }

    ZQ::THolder<CSellCard> m_card;
    ZQ::THolder<CPers> m_customer;
    ZQ::THolder<CSellStuff> m_item;
    ZQ::TAnimationPtr m_panel;
    ZQ::TAnimationPtr m_firstArrow;
    ZQ::TAnimationPtr m_secondArrow;
    bool m_showing = false;

private:
    void AimArrows();
    static void AimAway(ZQ::TPoint<float> at, const ZQ::CRect& panel, const ZQ::TAnimationPtr& arrow);
};
