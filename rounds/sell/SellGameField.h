#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/Delegate.h"
#include "framework/base/Event.h"
#include "framework/base/Geometry.h"
#include "gui/controls/BaseState.h"
#include "rounds/base/BaseGameField.h"
#include "rounds/base/Grid.h"
#include "rounds/sell/Pers.h"
#include "rounds/sell/SellCards.h"
#include "rounds/sell/SellStuff.h"

struct CLevelData;
struct CCardEntryData;
struct CLevelProgressRecord;
class CSellGameField;
class CTutorialHelper;
class CDndTutorial;

using TSellFieldEvent = ZQ::TEvent<ZQ::IDelegate0<void>>;
using TSellMouseState = ZQ::CBaseState<CSellGameField, const float*>;
using TPersList = std::vector<ZQ::THolder<CPers>>;
using TSellStuffList = std::vector<ZQ::THolder<CSellStuff>>;
using TSellItemList = std::vector<ZQ::THolder<CSellItem>>;

// The yard sale. The things found in the stage's hidden-object levels stand in the yard for sale;
// customers come in from the road with a card of wishes each and the player drags a customer onto
// what its card asks for. A lost card sends its customer home; the sale ends when every card has
// been shown and none is left on the panel, lost when nothing was sold.
//
// The Sell screen makes the field, hands it its scene (SetScene), Prepare, CreatePanel with the
// screen's animation, then LoadLevel; it updates the field every frame and reads its won and lost
// flags. Once won or lost the field stays so: its update does nothing more.
class CSellGameField : public CBaseGameField {
public:
    static constexpr float kOpeningPauseMs = 3550.0f;
    static constexpr float kHintLockMs = 1800.0f;
    static constexpr float kTutorialPauseMs = 5000.0f;
    static constexpr float kHintReminderMs = 20000.0f;
    static constexpr int kCustomersInYard = 7;

    CSellGameField();
    ~CSellGameField() override;

    bool LoadLevel(const std::string& levelName) override;
    void Update(const float* frameMs) override;
    // time += frameMs / 1000: the seconds of the sale.
    void AdvanceTime(const float* frameMs) override;
    void ClearObjects() override;
    void Win() override;
    void Lose() override;
    void SaveResult() override;
    void Reset() override;
    void OnActiveChanged(bool active) override;
    virtual void Prepare() {}

    void CreatePanel(ZQ::IBase* animation);
    bool SetMouseState(ZQ::THolder<TSellMouseState> state);
    TSellMouseState* GetMouseState() const { return m_mouseState.Get(); }
    // The money earned falls short of 30 % of the stage's stock and so do the items sold of the
    // cards: the result screen offers the sale again.
    bool IsReplaySuggested() const;
    ZQ::THolder<CSellStuff> FindEntryObject(const CCardEntryData& entry) const;
    // The object of an active card's current wish; empty otherwise.
    ZQ::THolder<CSellStuff> GetWantedObject(const ZQ::THolder<CSellCard>& card) const;
    void PlaceOnGrid(const ZQ::THolder<CSellStuff>& object, const ZQ::TPoint<float>& position, int32_t code);
    void SetShoppersVisible(bool visible);
    void RunCheatCommand(int command);

    // Serving (SellServing.cpp). The pointer's shopper: the topmost hit, a companion over a
    // customer only when it lies above it.
    ZQ::THolder<CPers> PickShopperAt(const ZQ::TPoint<int>& point);
    // A customer let go: served when it lies over what its active card wants.
    void ServeShopper(ZQ::THolder<CPers> customer);
    // A companion let go: it goes with the customer whose active card wants it.
    void DropCompanion(ZQ::THolder<CPers> companion);
    void SellItem(const ZQ::THolder<CSellItem>& item);
    // The panel's count of things for sale.
    void ShowItemCount();
    void ShowSales();
    // A card's wish shown by a coin between the card and the thing; refused during the opening
    // pause, a hint, the drag-and-drop lesson, without hints, and when no card's wish is there.
    void UseHint();
    // The two pictures share a pixel of the 5 px lattice laid from the dropped one's top left.
    static bool IsDroppedOn(const ZQ::THolder<CSellStuff>& target, const ZQ::THolder<CSellStuff>& dropped);

    // Tutorials (SellTutorials.cpp and SellPlay.cpp).
    void CreateTutorials();
    // True when it opened the tutorial screen.
    bool UpdateTutorials(float dt);

    static ZQ::THolder<CPers> LookUpShopper(const TPersList& list, const std::string& name);
    static ZQ::THolder<CSellStuff> LookUpStuff(const TSellStuffList& list, const std::string& name);
    static ZQ::THolder<CSellStuff> LookUpItem(const TSellItemList& list, const std::string& name);
    // The names match from two characters after their first point to the end.
    static bool NamesMatch(const std::string& a, const std::string& b);
    // "Stage" + stage + "_" + n of the current player; the stage as a text stream writes it.
    static std::string StageLevelName(int n);
    static int StageLevelCount();

    const CLevelData& GetLevel() const { return *m_level; }
    // The player has the tutorials switched on.
    static bool TutorialsOn();
    bool IsOpeningPause() const { return m_openingPause > 0.0f; }

    TSellFieldEvent HintReminderEvent;
    ZQ::THolder<CSellPanel> m_panel;
    TSellItemList m_items;
    ZQ::THolder<CGrid> m_grid;
    TSellCardList m_cards;
    ZQ::THolder<CSellCardsList> m_cardsList;
    TSellStuffList m_stuff;
    TPersList m_customers;
    TPersList m_companions;
    float m_moneyEarned = 0.0f;
    int32_t m_itemsSold = 0;
    int32_t m_shoppersLost = 0;
    float m_speedFactor = 1.0f;
    float m_openingPause = 0.0f;   // ms
    float m_hintLock = 0.0f;       // ms
    float m_tutorialPause = 0.0f;  // ms
    float m_hintReminder = 0.0f;   // ms
    float m_timeSinceSale = 0.0f;  // ms
    std::vector<ZQ::THolder<CTutorialHelper>> m_tutorialHelpers;
    ZQ::THolder<CDndTutorial> m_dndTutorial;
    float m_stockValue = 0.0f;

private:
    void CreateYardPicture();
    void LoadObjects();
    void AddSellItem(const CLevelObjectData& object);
    void CreateCompanions();
    void CreateCards();
    bool IsCardPlayable(const CShopperCardData& record) const;
    void PlaceShoppers();
    bool PairCompanion(const ZQ::THolder<CPers>& companion, const std::string& partnerName,
                       const std::string& companionName, bool follows);
    void CreateCardsList();
    void OnCardShown(ZQ::THolder<CSellCard> card);
    void OnCardLost(ZQ::THolder<CSellCard> card);
    void UpdateShoppers(TPersList& list, float dt);
    void RefillYard();
    void UpdatePointer(float dt);
    void StopAmbientSound();
    CLevelProgressRecord& Progress() const;
    // A customer of a card made from the record, when its pictures and item record exist.
    bool HasShopperRecord(const std::string& name) const;

    const CLevelData* m_level;
    ZQ::TStateHolder<CSellGameField, const float*> m_mouseState;
};
