/*
 * A decoration item built from a level entry and its item record, together with its animation,
 * drag state, footprint and look. CreateDecorItem builds one only when the entry names a known
 * record. Update drives it by motion state: placed items re-apply their anchor, dragged ones
 * follow the cursor by the grab offset set in BeginDrag, and settling ones turn placed. Views and
 * item changes swap in a new animation and record while keeping the old one's transform. Items
 * that accept others on top carry them in m_itemsOnTop and give them their lift. The Show* methods
 * switch the look and do nothing when it is already set.
 */
#include "rounds/decor/DecorItem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/input/Mouse.h"
#include "framework/resource/Texture.h"
#include "game/ItemLibrary.h"
#include "platform/Log.h"
#include "rounds/base/ClickObject.h"
#include "rounds/base/EngineCalls.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

const CItemData* FindRecord(const std::string& name) {
    auto it = ItemLibrary.find(name);
    // Returns null for unknown names. CreateDecorItem then skips the entry, and ChangeView and
    // ChangeItem leave the item as it was.
    return it == ItemLibrary.end() ? nullptr : &it->second;
}

// The name getters return a reference, so their fallback must be an object that outlives every
// call.
const std::string kNoName;

}  // namespace

std::string DecorViewName(const std::string& itemName, int32_t viewIndex) {
    // Indexes 0..3 match NextView's cycle, and NormaliseDecorItemName turns each of these names
    // back into itemName.
    switch (viewIndex) {
        case 1:
            return itemName + "_back";
        case 2:
            return itemName + "_back_F";
        case 3:
            return itemName + "_F";
        default:
            return itemName;
    }
}

CDecorItem::CDecorItem(const CLevelObjectData& entry, const CItemData& record, THolder<ZQ::IScene> scene)
    : m_scene(std::move(scene)),
      m_topHeight(entry.value2),
      m_liftValue(entry.decorValue),
      m_levelObject(&entry),
      m_itemRecord(&record) {
    // Without a scene or a created animation, the item is drawn as the placeholder square.
    if (m_scene) m_animation = m_scene->CreateAnimation(entry.itemName);
    if (m_animation) {
        m_animation->SetXY(entry.x, entry.y);
        m_animation->SetScaleXY(entry.scaleX, entry.scaleY);
        m_animation->SetAngle(entry.angle);
        m_animation->SetOpacity(entry.opacity);
        m_animation->SetLayer(entry.layer);
        m_animation->Update(0.0f);
        // Read after a zero-time update that follows the transform settings.
        m_animation->GetBoundingRect(m_boundingBox);
    }
    m_layer = entry.layer;
    UpdateFootprint();
    if (entry.kind == DECOR_PLACE_WALL || entry.kind == DECOR_PLACE_FLOOR) {
        // Example: a wall entry with value0 7 loads the texture "wall_7".
        m_textureName = (entry.kind == DECOR_PLACE_WALL ? "wall_" : "floor_") + std::to_string(entry.value0);
        m_surfaceTexture = ZQ::HGENS::CResourceCache::Instance()->GetTexture(m_textureName);
    }
    PlacePlaceholder(static_cast<int>(entry.x), static_cast<int>(entry.y));
}

CDecorItem::~CDecorItem() {
    if (m_animation) m_animation->Destroy();
    m_animation.Reset();
    if (m_redSign) m_redSign->Destroy();
    m_redSign.Reset();
    m_itemsOnTop.clear();
    m_scene.Reset();
}

bool CDecorItem::QueryInterface(const int& iid, void** out) {
    if (iid == ZQ::IID_BASE) {
        *out = static_cast<ZQ::IBase*>(this);
    } else if (iid == ZQ::IID_DRAWABLE) {
        *out = static_cast<ZQ::IDrawable*>(this);
    } else {
        *out = nullptr;
        return false;
    }
    // A reference is added only on success; the caller then holds it.
    AddRef();
    return true;
}

const std::string& CDecorItem::GetItemName() const {
    return m_levelObject ? m_levelObject->itemName : kNoName;
}

const std::string& CDecorItem::GetRecordName() const {
    return m_itemRecord ? m_itemRecord->name : kNoName;
}

void CDecorItem::Render() {
    // An item with an animation is drawn by it; the square only stands in for a missing one.
    if (!m_shown || m_animation) return;
    RenderQuadFlushed(m_quad);
}

const ZQ::CRect* CDecorItem::GetRect() {
    if (!m_animation) m_boundingBox = ZQ::CRect();
    return &m_boundingBox;
}

void CDecorItem::SetShown(bool shown) {
    m_shown = shown;
    if (m_animation) m_animation->SetEnabled(shown);
}

void CDecorItem::PlacePlaceholder(int x, int y) {
    const float l = static_cast<float>(x - kPlaceholderHalfSize);
    const float r = static_cast<float>(x + kPlaceholderHalfSize);
    const float t = static_cast<float>(y - kPlaceholderHalfSize);
    const float b = static_cast<float>(y + kPlaceholderHalfSize);
    // Corners in order bottom-left, top-left, top-right, bottom-right, each with its texture
    // coordinates, forming a square 2 × kPlaceholderHalfSize wide.
    const float corners[4][4] = {{l, b, 0, 0}, {l, t, 0, 1}, {r, t, 1, 1}, {r, b, 1, 0}};
    for (int i = 0; i < 4; ++i) {
        m_quad.v[i].x = corners[i][0];
        m_quad.v[i].y = corners[i][1];
        m_quad.v[i].z = 0.0f;
        m_quad.v[i].col = 0xFFFFFFFF;
        m_quad.v[i].tx = corners[i][2];
        m_quad.v[i].ty = corners[i][3];
    }
    // No picture: a plain white square, alpha-blended.
    m_quad.tex = 0;
    m_quad.blend = BLEND_DEFAULT;
}

void CDecorItem::CentreRedSign() {
    if (!m_redSign || !m_animation) return;
    m_animation->GetBoundingRect(m_boundingBox);
    m_redSign->SetXY(static_cast<float>((m_boundingBox.left + m_boundingBox.right) / 2),
                     static_cast<float>((m_boundingBox.top + m_boundingBox.bottom) / 2));
}

void CDecorItem::SetPosition(int x, int y) {
    m_anchorX = x;
    m_anchorY = y;
    if (!m_animation) {
        PlacePlaceholder(x, y);
        return;
    }
    // Placed and dragged items are drawn at the grid position PositionItem gave them. A draw x of
    // -1 sends them to the raw anchor point instead.
    const bool followsGrid =
        (m_motion == DECOR_MOTION_PLACED || m_motion == DECOR_MOTION_DRAGGED) && m_drawX != -1;
    if (followsGrid)
        m_animation->SetXY(static_cast<float>(m_drawX), static_cast<float>(m_drawY));
    else
        m_animation->SetXY(static_cast<float>(x), static_cast<float>(y));
    CentreRedSign();
}

void CDecorItem::Update(const float* frameMs) {
    const float dt = frameMs ? *frameMs : 0.0f;
    switch (m_motion) {
        case DECOR_MOTION_PLACED:
            // Variant items are not re-positioned here.
            if (!IsVariant()) SetPosition(m_anchorX, m_anchorY);
            break;
        case DECOR_MOTION_DRAGGED:
            FollowCursor(dt);
            break;
        case DECOR_MOTION_SETTLING:
            Settle();
            break;
        default:
            break;
    }
    if (m_animation) m_animation->Update(dt);
}

void CDecorItem::FollowCursor(float frameMs) {
    // Example: the mouse at (210,120) on an anchor at (200,100) gives a grab of (10,20); the
    // cursor at (300,250) then puts the anchor at (290,230).
    SetPosition(m_cursorX - m_grabX, m_cursorY - m_grabY);
    if (m_redSign) m_redSign->Update(frameMs);
}

void CDecorItem::BeginDrag() {
    // Kept for UnstampItem(item, true), which clears the cells held before the drag.
    m_dragStartX = m_anchorX;
    m_dragStartY = m_anchorY;
    const TPoint<int> mouse = ZQ::GetMouse()->GetPoint();
    m_grabX = mouse.x - m_anchorX;
    m_grabY = mouse.y - m_anchorY;
    UpdateFootprint();
}

void CDecorItem::Settle() {
    SetOpacity(1.0f);
    // The stored footprint changes only when a drag ends, so UnstampItem's wall branches clear the
    // size that was stamped.
    if (m_motion == DECOR_MOTION_DRAGGED) UpdateFootprint();
    m_motion = DECOR_MOTION_PLACED;
}

void CDecorItem::UpdateFootprint() {
    m_footprintWidth = GetFootprintWidth();
    m_footprintHeight = GetFootprintHeight();
}

int CDecorItem::GetFootprintWidth() const {
    if (!m_itemRecord) return 0;
    // A rotated item swaps its sides: a 3 × 1 record gives a 1 × 3 footprint.
    return m_rotated ? m_itemRecord->footprintHeight : m_itemRecord->footprintWidth;
}

int CDecorItem::GetFootprintHeight() const {
    if (!m_itemRecord) return 0;
    return m_rotated ? m_itemRecord->footprintWidth : m_itemRecord->footprintHeight;
}

bool CDecorItem::HitTest(const TPoint<int>& point) {
    if (!m_animation) return false;
    m_animation->GetBoundingRect(m_boundingBox);
    if (point.x < m_boundingBox.left || point.x > m_boundingBox.right || point.y < m_boundingBox.top ||
        point.y > m_boundingBox.bottom)
        return false;
    // The box test has inclusive edges; the finer mask test runs only when the record asks for it.
    if (!m_itemRecord || !m_itemRecord->maskHit) return true;
    return ItemMaskHit(*m_itemRecord, m_animation->GetTransformConst(), point);
}

bool CDecorItem::SetItemOnTop(THolder<CDecorItem> other) {
    // Refused when this item takes nothing on top, when the other is null or this item itself,
    // when it would stack one carrier on another, and when it is already carried.
    if (!AcceptsOnTop() || !other || other.Get() == this || other->AcceptsOnTop() || Carries(other.Get()))
        return false;
    m_itemsOnTop.push_back(other);
    // The carried item's lift is this item's top height; PositionItem subtracts it from the
    // carried item's draw y.
    other->m_verticalLift = static_cast<float>(GetLevelTopHeight());
    other->m_carried = true;
    return true;
}

bool CDecorItem::ReleaseItemOnTop(const CDecorItem* other) {
    const size_t before = m_itemsOnTop.size();
    // Removes every holder of that item; the result tells whether any was there.
    std::erase_if(m_itemsOnTop, [other](const THolder<CDecorItem>& top) { return top.Get() == other; });
    return m_itemsOnTop.size() != before;
}

bool CDecorItem::Carries(const CDecorItem* other) const {
    return std::any_of(m_itemsOnTop.begin(), m_itemsOnTop.end(),
                       [other](const THolder<CDecorItem>& top) { return top.Get() == other; });
}

void CDecorItem::ChangeView(const std::string& name, THolder<ZQ::IScene> scene) {
    if (!m_animation || name == m_animation->GetName()) return;
    const CItemData* record = FindRecord(name);
    if (!record || !scene) return;
    TAnimationPtr created = scene->CreateAnimation(name);
    if (!created) return;
    // The record changes only once the new animation exists, so a failed view change leaves the
    // item whole.
    m_itemRecord = record;
    const TPoint<float> at = *m_animation->GetPosition();
    created->SetXY(at.x, at.y);
    const TPoint<float> scale = *m_animation->GetScale();
    // The x scale loses its sign; the y scale is kept as it is.
    created->SetScaleXY(std::fabs(scale.x), scale.y);
    created->SetAngle(m_animation->GetAngle());
    created->SetOpacity(*m_animation->GetOpacity());
    created->SetLayer(m_animation->GetLayer());
    created->Update(0.0f);
    m_animation->Destroy();
    m_animation = created;
    m_animation->GetBoundingRect(m_boundingBox);
}

void CDecorItem::NextView(THolder<ZQ::IScene> scene) {
    // Cycles 0, 1, 2, 3, 0.
    m_viewIndex = (m_viewIndex + 1) % 4;
    ChangeView(DecorViewName(GetItemName(), m_viewIndex), scene);
}

void CDecorItem::SetFlipped(bool flipped) {
    if (flipped == m_flipped) return;
    // The scene comes from the current animation's owner, or from the item's own scene when there
    // is no animation.
    THolder<ZQ::IScene> owner = m_animation ? m_animation->GetOwner() : m_scene;
    ChangeView(flipped ? GetItemName() + "_F" : GetItemName(), owner);
    m_flipped = flipped;
}

void CDecorItem::ChangeItem(const std::string& name) {
    if (m_itemRecord && m_itemRecord->name == name) return;
    const CItemData* record = FindRecord(name);
    if (!record) return;
    m_itemRecord = record;
    if (!m_animation) return;
    THolder<ZQ::IScene> owner = m_animation->GetOwner();
    // The record above is swapped even when no animation follows.
    TAnimationPtr created = owner ? owner->CreateAnimation(name) : TAnimationPtr();
    if (!created) return;
    created->SetLayer(m_animation->GetLayer());
    const TPoint<float> at = *m_animation->GetPosition();
    created->SetXY(at.x, at.y);
    created->SetAngle(m_animation->GetAngle());
    const TPoint<float> scale = *m_animation->GetScale();
    created->SetScaleXY(scale.x, scale.y);
    m_animation->Destroy();
    m_animation = created;
}

void CDecorItem::FitInto(float size) {
    if (m_fitted || !m_animation) return;
    m_animation->GetBoundingRect(m_boundingBox);
    const float w = static_cast<float>(m_boundingBox.right - m_boundingBox.left);
    const float h = static_cast<float>(m_boundingBox.bottom - m_boundingBox.top);
    // Only shrinks, and only once. Example: a 200 × 100 box fitted into 50 scales by 50/200 = 0.25
    // to 50 × 25.
    if (!(w > size || h > size)) return;
    m_animation->Update(0.0f);
    const float larger = w > h ? w : h;
    const TPoint<float> scale = *m_animation->GetScale();
    m_animation->SetScaleXY(scale.x * size / larger, scale.y * size / larger);
    m_fitted = true;
}

void CDecorItem::SetDrawLayer(int32_t layer) {
    m_layer = layer;
    if (m_animation) m_animation->SetLayer(layer);
    // The red sign stays one layer above the item.
    if (m_redSign) m_redSign->SetLayer(layer + 1);
}

void CDecorItem::Tint(uint32_t argb) {
    if (!m_animation || m_animation->GetDrawableCount() == 0) return;
    // An animation whose first part is no sprite has nothing to tint.
    ZQ::TSpritePtr sprite = ZQ::TSpritePtr::From(m_animation->GetDrawable(0).Get());
    if (sprite) sprite->SetColor(argb, 3);
}

void CDecorItem::SetOpacity(float opacity) {
    if (m_animation) m_animation->SetOpacity(opacity);
}

void CDecorItem::ShowInvalid() {
    if (m_look == DECOR_LOOK_INVALID) return;
    m_look = DECOR_LOOK_INVALID;
    if (!m_animation) return;
    Tint(0xFF550000);
    // The sign is created once per invalid spell; ShowNormal destroys it.
    if (m_scene && !m_redSign) {
        m_redSign = m_scene->CreateAnimation("decorate.red_sign");
        if (m_redSign) {
            m_redSign->SetTrack("all", -1, false);
            m_redSign->SetLayer(m_animation->GetLayer() + 1);
            CentreRedSign();
        }
    }
}

void CDecorItem::ShowNormal() {
    if (m_look == DECOR_LOOK_NORMAL) return;
    m_look = DECOR_LOOK_NORMAL;
    if (!m_animation) return;
    SetOpacity(1.0f);
    Tint(0xFF000000);
    if (m_redSign) m_redSign->Destroy();
    m_redSign.Reset();
}

void CDecorItem::ShowHighlighted() {
    if (m_look == DECOR_LOOK_HIGHLIGHTED) return;
    m_look = DECOR_LOOK_HIGHLIGHTED;
    if (!m_animation) return;
    Tint(0xFF444444);
}

void CDecorItem::ShowFaded() {
    if (m_look == DECOR_LOOK_FADED) return;
    m_look = DECOR_LOOK_FADED;
    if (!m_animation) return;
    SetOpacity(0.2f);
}

TDecorItemHolder CreateDecorItem(const CLevelObjectData& entry, THolder<ZQ::IScene> scene) {
    const CItemData* record = FindRecord(entry.itemName);
    if (!record) {
        ZQ::Platform::Log("Decor item \"%s\" has no item record; skipped", entry.itemName.c_str());
        // An empty holder: UpdateDecorItems and the goal checks skip empty holders.
        return TDecorItemHolder();
    }
    return TDecorItemHolder(new CDecorItem(entry, *record, std::move(scene)));
}

void UpdateDecorItems(TDecorItemList::iterator first, TDecorItemList::iterator last, const float* frameMs) {
    for (auto it = first; it != last; ++it)
        if (*it) (*it)->Update(frameMs);
}
