#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "framework/base/Delegate.h"
#include "framework/base/Event.h"
#include "framework/base/Geometry.h"
#include "framework/particles/StandaloneParticle.h"
#include "game/PlayersRecord.h"
#include "rounds/base/BaseGameField.h"
#include "rounds/decor/DecorDepthOrder.h"
#include "rounds/decor/DecorGoals.h"
#include "rounds/decor/DecorGrid.h"
#include "rounds/decor/DecorItem.h"
#include "rounds/decor/DecorItemMenu.h"
#include "rounds/decor/DecorLayers.h"
#include "rounds/decor/DecorRoom.h"

struct CLevelData;
struct CLevelProgressRecord;

using TDecorGoalCompleteEvent = ZQ::TEvent<ZQ::IDelegate2<void, bool, bool>>;

// The field of the decoration round: one room, its items on the room's grid, the player's money
// to spend on more, the goal card and its five-star rating. The Decor screen makes it, hands it
// its scene and layout animation (LoadDecorLevel), builds the room (ResetRoom) and runs it every
// frame (UpdateRound); the result goes into the player's progress record of the level.
class CDecorGameField : public CBaseGameField {
public:
    static constexpr float kTutorialDelayMs = 500.0f;
    static constexpr int32_t kHeldLayer = CDecorLayers::kHeld;
    static constexpr int32_t kStarParticleLayer = CDecorLayers::kStarBurst;
    static constexpr int32_t kStarsDrawable = 17;
    static constexpr int32_t kMaxRewardStage = 9;
    static constexpr int32_t kLastRoomStage = 10;  // the basement
    static constexpr int32_t kMaxStars = 5;

    CDecorGameField();
    ~CDecorGameField() override;

    // money += amount, shown as "$ <money>" in the layout's "_item_money".
    void AddMoney(float amount) override;
    void SaveResult() override;

    virtual bool ResetRoom();
    virtual void UpdateRound(const float* dt, bool inputBlocked);
    virtual void LoadDecorLevel(ZQ::TAnimationPtr roomAnimation, const std::string& levelName);
    virtual void PlaceItems(bool place);

    std::string GetRoomName() const;
    int32_t GetStars() const;
    void FireGoalCompleteEvent(bool complete);
    void UpdateGoalProgress();
    // The drawing order: the room's things by depth in the room's band, the thing in the hand
    // and what it carries over them (CDecorLayers).
    void SortItems();
    // Draws the grid anew from the listed items; lifted and what it carries stay off it.
    void RestampItems(const CDecorItem* lifted = nullptr);
    void ShowTutorials();
    void GrantGoalReward();
    int32_t CountBoughtItems() const;

    // Play (DecorItemHandling.cpp).
    void PurchaseItem(TDecorItemHolder entry);
    bool CanAfford(TDecorItemHolder entry);
    void RotateItem(TDecorItemHolder& item);
    void RemoveItem(TDecorItemHolder& item);
    // The topmost item whose picture takes the point.
    TDecorItemHolder PickItemAt(int x, int y);
    // The first placed base that takes items on top and whose footprint the item's overlaps.
    TDecorItemHolder FindItemUnder(const TDecorItemHolder& item) const;
    // The cells a floor item covers: columns [left, right), rows [top, bottom).
    static ZQ::CRect FloorCells(const CDecorItem& item);
    // Placed and on the grid: not held, nor carried by what is held.
    bool IsOnGrid(const CDecorItem& item) const;
    // The base the item would stand on where it is (carrier; empty on the floor); false when it
    // overlaps a base's top without standing wholly on one that can carry it.
    bool FindCarrier(const TDecorItemHolder& item, TDecorItemHolder& carrier) const;
    // The placement rules and the carrier rule both let the item stand where it is.
    bool CanPutDown(const TDecorItemHolder& item) const;
    // The base under the item carries it from now on; that base, or empty.
    TDecorItemHolder StandOnBase(const TDecorItemHolder& item);
    void PickUpItem(const TDecorItemHolder& item);
    void DropHeldItem();
    // The item in the hand, one moved in the room, goes back to where it stood with all it carries.
    void ReturnHeldItem();
    // What the base carries is shown where the grid last put it on the base.
    void MoveWhatItCarries(const CDecorItem& base);
    // Whether everything the base carries still stands on its top once it moves by delta cells.
    bool KeepsWhatItCarries(const CDecorItem& base, const TGridCell& delta) const;
    void TakeNewItem(const TDecorItemHolder& entry);
    void SetWallSurface(const TDecorItemHolder& entry);
    void SetFloorSurface(const TDecorItemHolder& entry);
    // A wall or floor covering in place: placed, its own picture hidden.
    void PutOnSurface(const TDecorItemHolder& covering);
    // charge: the replaced variant is refunded (a purchase); a restored layout changes looks only.
    void ApplyVariant(const TDecorItemHolder& entry, bool charge = true);
    // What the player paid for an item: its price for what the catalogue sells (placements 5 to
    // 7), nothing for what came with the room.
    static float PaidPrice(const CDecorItem& item);
    TDecorItemHolder FindReplacedItem(const TDecorItemHolder& entry);
    // An item that stands on another leaves it: the base lets go and the lift is gone.
    void FreeFromBase(const TDecorItemHolder& item);
    void OpenTutorialScreen();

    const CLevelData* FindLevel() const;
    CLevelProgressRecord& Progress() const;
    // The stage number of the level name; 0 when it has none.
    int32_t StageNumber() const;
    // The basement's rooms: no goal card to show, nothing asked of them.
    bool IsLastRoom() const { return StageNumber() == kLastRoomStage; }
    bool IsGoalRewarded() const { return m_goalRewarded; }
    const ZQ::THolder<CDecorGoalCard>& GetGoalCard() const { return m_goalCard; }

    ZQ::TEvent<ZQ::IDelegate0<void>> ItemPickedEvent;
    TDecorGoalCompleteEvent GoalCompleteEvent;
    float m_tutorialDelay = 0.0f;
    ZQ::THolder<CDecorGoalCard> m_goalCard;
    TDecorItemList m_items;
    ZQ::THolder<CDecorGridManager> m_gridManager;
    ZQ::TAnimationPtr m_roomAnimation;
    TDecorItemHolder m_heldItem;
    ZQ::THolder<CDecorRoom> m_room;
    bool m_goalMiss = false;
    bool m_dragging = false;
    bool m_freshPurchase = false;
    bool m_goalRewarded = false;
    float m_decorMoney = 0.0f;
    TDecorItemHolder m_wallCovering;
    TDecorItemHolder m_floorCovering;
    ZQ::THolder<CDecorItemMenu> m_itemMenu;
    ZQ::CRect m_pickArea;
    int32_t m_shownStars = 100;
    float m_lastPercent = -1.0f;
    // Written by the Decor screen every frame: a press there belongs to the catalogue.
    bool m_cursorOnCatalogue = false;
    // Pages this field has queued: each at most once.
    std::set<std::string> m_queuedPages;
    // The saved records of the room's free items that fitted nowhere in this visit: saved again
    // as they came, so that they are not lost.
    std::vector<CDecorLayoutRecord> m_leftOut;

private:
    // The goal's tasks against the listed items and the coverings.
    void EvaluateGoal();
    // The rating of the room as SaveResult saves it.
    int32_t SavedStars();
    void RebuildRoom();
    void ClearRoomItems();
    void PlaceAtLevelPosition(const TDecorItemHolder& item);
    // A bought item of a saved layout and its record.
    struct CSavedItem {
        TDecorItemHolder item;
        CDecorLayoutRecord record;
        bool free = false;  // came with the room (placement 0)
    };
    // Anchor, rotation flag and view of the record.
    void PrepareFromLayout(const TDecorItemHolder& item, const CDecorLayoutRecord& record);
    // The saved furniture stood where each fits; the rest is refunded.
    void PlaceFurniture(const std::vector<CSavedItem>& pending);
    // Where the room's free items are tried while the furniture stands.
    enum class EFreeItems { AtLevel, AsLeft, LeftOut };
    // Stands what fits, free items as given; the rest (free items left out among it).
    std::vector<CSavedItem> StandAll(std::vector<CSavedItem> pending, EFreeItems freeItems);
    // A free item once the furniture stands: at its level position or where it was left,
    // wherever it fits; false when it fits nowhere.
    bool StandFreeItem(const CSavedItem& saved);
    // Takes the items listed from index listed on off the room again.
    void TakeBackStood(size_t listed);
    // Placed and listed when the placement test lets it stand at its anchor.
    bool StandSavedItem(const TDecorItemHolder& item);
    TDecorItemHolder MakeItem(const CLevelObjectData& object);
    // Queues an unseen page once per field; true when it was queued now.
    bool OfferPage(const std::string& page, bool withArrow, const ZQ::TPoint<float>& point);
    ZQ::TAnimationPtr HostedAnimation(const char* drawable) const;
    ZQ::TAnimationPtr StarsAnimation() const;
    // The layers of the room's things in the last depth order, in the room's band.
    void GiveRoomLayers(const std::vector<CDecorItem*>& room);

    CDecorDepthOrder m_depthOrder;
    // The things of m_depthOrder, held by m_items, and their layers.
    std::vector<CDecorItem*> m_drawnRoom;
    std::vector<int32_t> m_roomLayers;
    // What the held base carries, in its own order over it.
    CDecorDepthOrder m_heldDepthOrder;
};

// Queues the put-down dust for an item and ends at once; the dust lives on in the scene.
class CPutDecorItemAction : public CActionBase {
public:
    static constexpr float kDustSeconds = 0.5f;

    CPutDecorItemAction(TDecorItemHolder item, CDecorGameField* field);

    void Start() override;

    TDecorItemHolder m_item;
    CDecorGameField* m_field;  // owns this action
    ZQ::THolder<ZQ::HGENS::CQVParticle> m_leftDust;
    ZQ::THolder<ZQ::HGENS::CQVParticle> m_rightDust;
};

TActionHolder CreatePutDecorItemAction(TDecorItemHolder item, CDecorGameField* field);

// Layers ascending; equal layers keep their order.
bool CompareItemLayers(const TDecorItemHolder& a, const TDecorItemHolder& b);
