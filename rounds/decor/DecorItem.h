#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/Base.h"
#include "framework/base/EngineRef.h"
#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/model/SceneInterfaces.h"
#include "game/ItemData.h"
#include "game/LevelData.h"
#include "platform/hge/Hge.h"

enum : int32_t {
    DECOR_MOTION_NONE = 0,
    DECOR_MOTION_PLACED = 1,
    DECOR_MOTION_DRAGGED = 2,
    DECOR_MOTION_SETTLING = 3,
};

enum : int32_t {
    DECOR_LOOK_INVALID = 0,
    DECOR_LOOK_NORMAL = 1,
    DECOR_LOOK_HIGHLIGHTED = 2,
    DECOR_LOOK_FADED = 3,
};

// One thing of the decoration round: furniture in the room, a wall or floor covering, or an
// entry of a catalogue strip. Built from a level object, it shows itself through the animation
// of the object's item name and takes footprint, price, kind and flags from the item library
// record of the view it shows. The field and the grid move it; the item only carries its state
// and shows it.
class CDecorItem : public ZQ::CRefCount, public ZQ::IDrawable {
public:
    static constexpr int32_t kPlaceholderHalfSize = 15;

    CDecorItem(const CLevelObjectData& entry, const CItemData& record, ZQ::THolder<ZQ::IScene> scene);
    ~CDecorItem() override;

    // IBase
    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    bool QueryInterface(const int& iid, void** out) override;
    // IDrawable
    void Detach() override {}
    // The placeholder square, for a shown item without an animation.
    void Render() override;
    int GetLayer() const override { return m_layer; }
    const ZQ::CRect* GetRect() override;
    ZQ::THolder<ZQ::IScene> GetScene() override { return {}; }
    bool IsShown() override { return m_shown; }
    void SetScene(ZQ::THolder<ZQ::IScene>) override {}
    // Also enables or disables the animation, so that a hidden item is not drawn either.
    void SetShown(bool shown) override;

    ZQ::TAnimationPtr GetAnimation() const { return m_animation; }
    // The anchor point; what shows the item moves to the grid's draw position when it has one.
    void SetPosition(int x, int y);
    void Update(const float* frameMs);
    void BeginDrag();
    void Settle();
    void FollowCursor(float frameMs);

    void UpdateFootprint();
    int GetFootprintWidth() const;
    int GetFootprintHeight() const;
    bool HitTest(const ZQ::TPoint<int>& point);
    // Puts other on this item's top, beside what stands there already; refused when this item
    // takes nothing on top, when other is a base itself (two tops in one place would each claim
    // what stands there), when other is this item or already stands here.
    bool SetItemOnTop(ZQ::THolder<CDecorItem> other);
    // Lets go of other; false when it did not stand here. Its lift and carried flag stay as they are.
    bool ReleaseItemOnTop(const CDecorItem* other);
    bool Carries(const CDecorItem* other) const;

    void NextView(ZQ::THolder<ZQ::IScene> scene);
    void SetFlipped(bool flipped);
    void ChangeView(const std::string& name, ZQ::THolder<ZQ::IScene> scene);
    void ChangeItem(const std::string& name);
    void FitInto(float size);
    std::string GetTextureName() const { return m_textureName; }

    void ShowInvalid();
    void ShowNormal();
    void ShowHighlighted();
    void ShowFaded();
    // The grid code flips wall items to the room's right wall.
    void SetWallSide(bool rightWall) { SetFlipped(rightWall); }

    // Level-object and record readings the field and grid use.
    int32_t GetPlacement() const { return m_levelObject ? m_levelObject->kind : 0; }
    int32_t GetKind() const { return m_itemRecord ? m_itemRecord->kind : 0; }
    float GetPrice() const { return m_itemRecord ? m_itemRecord->price : 0.0f; }
    bool IsVariant() const { return m_itemRecord && m_itemRecord->offGrid; }
    bool AcceptsOnTop() const { return m_itemRecord && m_itemRecord->carriesItems; }
    // The level object's item name (the entry the item was built from).
    const std::string& GetItemName() const;
    // The name of the record now shown (a view or a variant).
    const std::string& GetRecordName() const;
    int32_t GetLevelLift() const { return m_levelObject ? m_levelObject->decorValue : 0; }
    int32_t GetLevelTopHeight() const { return m_levelObject ? m_levelObject->value2 : 0; }
    // The layers of the animation and of the red sign just above it.
    void SetDrawLayer(int32_t layer);

    ZQ::THolder<ZQ::IScene> m_scene;
    ZQ::TAnimationPtr m_redSign;
    int32_t m_topHeight = 0;
    int32_t m_liftValue = 0;
    bool m_cursorKnown = false;
    int32_t m_cursorX = 0;
    int32_t m_cursorY = 0;
    int32_t m_motion = DECOR_MOTION_NONE;
    int32_t m_layer = 0;
    bool m_shown = false;
    ZQ::HGENS::CEngineRef m_hge;
    HTEXTURE m_surfaceTexture = 0;
    std::string m_textureName;
    ZQ::TAnimationPtr m_animation;
    const CLevelObjectData* m_levelObject = nullptr;  // not owned
    const CItemData* m_itemRecord = nullptr;          // into ItemLibrary, not owned
    bool m_fitted = false;
    bool m_flipped = false;
    bool m_rotated = false;
    int32_t m_anchorX = 0;
    int32_t m_anchorY = 0;
    hgeQuad m_quad{};
    int32_t m_viewIndex = 0;
    ZQ::CRect m_boundingBox;
    int32_t m_grabX = 0;
    int32_t m_grabY = 0;
    int32_t m_dragStartX = 0;
    int32_t m_dragStartY = 0;
    int32_t m_drawX = -1;
    int32_t m_drawY = 0;
    int32_t m_cellColumn = 0;
    int32_t m_cellRow = 0;
    int32_t m_footprintWidth = 0;
    int32_t m_footprintHeight = 0;
    // Everything standing on this item's top, in the order it was put there.
    std::vector<ZQ::THolder<CDecorItem>> m_itemsOnTop;
    bool m_rotatable = false;
    float m_verticalLift = 0.0f;
    bool m_carried = false;
    int32_t m_look = DECOR_LOOK_NORMAL;

private:
    void Tint(uint32_t argb);
    void SetOpacity(float opacity);
    void CentreRedSign();
    void PlacePlaceholder(int x, int y);
};

using TDecorItemHolder = ZQ::THolder<CDecorItem>;
using TDecorItemList = std::vector<TDecorItemHolder>;

// The item of a level object; empty, with a log line, when the item library has no record of
// its item name (callers skip the entry).
TDecorItemHolder CreateDecorItem(const CLevelObjectData& entry, ZQ::THolder<ZQ::IScene> scene);
// CDecorItem::Update over a range of holders (empty ones skipped).
void UpdateDecorItems(TDecorItemList::iterator first, TDecorItemList::iterator last, const float* frameMs);
// The view names of an item: 0 the name, 1 "_back", 2 "_back_F", 3 "_F".
std::string DecorViewName(const std::string& itemName, int32_t viewIndex);
