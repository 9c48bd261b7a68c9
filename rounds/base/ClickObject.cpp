/*
 * Builds clickable objects and answers whether a screen point hits them. Each constructor stores
 * the scene and name, looks up the item record of the bare name, and gets an animation from a
 * level object, from the resources or from the caller, caching its bounding box in m_rect.
 * ProcessClick chains the enabled flag, HitTest (rectangle, then ItemMaskHit against the record's
 * footprint) and taking the pending left click. HasResource resolves dotted or bare names through
 * the resource manager's modules.
 */
#include "rounds/base/ClickObject.h"

#include <cmath>
#include <utility>

#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "framework/model/Transform.h"
#include "framework/resource/Resource.h"
#include "game/ItemLibrary.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

bool HasResource(const char* name) {
    if (!name) return false;
    THolder<ZQ::HGENS::CResource> resource = ZQ::HGENS::CResource::Instance();
    const std::string dotted(name);
    // Splits at the first dot: "a.b.c" looks for "b.c" in module "a". A name without a dot is
    // looked for in each module until one has it.
    const size_t dot = dotted.find('.');
    if (dot != std::string::npos) {
        ZQ::HGENS::CModule* module = resource->FindModule(dotted.substr(0, dot));
        return module && module->Get().count(dotted.substr(dot + 1)) != 0;
    }
    for (const std::string& moduleName : resource->GetModuleNames()) {
        ZQ::HGENS::CModule* module = resource->FindModule(moduleName);
        if (module && module->Get().count(dotted) != 0) return true;
    }
    return false;
}

CBaseClickObject::CBaseClickObject(const CLevelObjectData& object, THolder<ZQ::IScene> scene)
    : m_scene(std::move(scene)), m_levelObject(&object), m_name(object.itemName), m_kind(object.kind) {
    // A name missing from ItemLibrary leaves m_itemRecord null, and HitTest then turns down every
    // point.
    LookUpItemRecord("");
    InitFromLevelObject(object);
}

CBaseClickObject::CBaseClickObject(const char* name, int kind, THolder<ZQ::IScene> scene)
    : m_scene(std::move(scene)), m_name(name ? name : ""), m_kind(kind) {
    LookUpItemRecord("");
    // Only names the resources hold are passed to the scene. Otherwise m_animation stays empty and
    // m_rect stays all zeros.
    if (HasResource(m_name.c_str())) SetAnimationByName(m_name.c_str());
}

CBaseClickObject::CBaseClickObject(const char* name, ZQ::IBase* animation, int kind,
                                   THolder<ZQ::IScene> scene)
    : m_scene(std::move(scene)), m_name(name ? name : ""), m_kind(kind) {
    m_animation.Assign(animation);
    LookUpItemRecord("");
    if (m_animation) m_animation->GetBoundingRect(m_rect);
}

CBaseClickObject::~CBaseClickObject() {
    ReleaseAnimation();
}

void CBaseClickObject::InitFromLevelObject(const CLevelObjectData& object) {
    // Without a scene no animation is made, and the level placement is not applied.
    if (!m_scene) return;
    m_animation = m_scene->CreateAnimation(m_name);
    if (!m_animation) return;
    m_animation->SetPosition(TPoint<float>(object.x, object.y));
    m_animation->SetScaleXY(object.scaleX, object.scaleY);
    m_animation->SetAngle(object.angle);
    m_animation->SetOpacity(object.opacity);
    m_animation->SetLayer(object.layer);
    m_animation->Refresh();
    m_animation->GetBoundingRect(m_rect);
}

void CBaseClickObject::SetAnimationByName(const char* name) {
    TAnimationPtr created = (m_scene && name) ? m_scene->CreateAnimation(name) : TAnimationPtr();
    // With no previous animation the result is taken as it is, even when empty, and without
    // placement. A previous one is replaced only when creation succeeded, and it is destroyed so
    // that it leaves the scene.
    if (!m_animation) {
        m_animation = created;
    } else if (created) {
        created->SetPosition(*m_animation->GetPosition());
        // The absolute x scale undoes a horizontal mirror of the old look.
        const TPoint<float> scale = *m_animation->GetScale();
        // A scale of (-1.5, 2) becomes (1.5, 2).
        created->SetScaleXY(std::fabs(scale.x), scale.y);
        created->SetAngle(m_animation->GetAngle());
        created->SetOpacity(*m_animation->GetOpacity());
        created->SetLayer(m_animation->GetLayer());
        m_animation->Destroy();
        m_animation = created;
    }
    if (!m_animation) return;
    m_animation->Refresh();
    m_animation->GetBoundingRect(m_rect);
}

void CBaseClickObject::SetAnimationSuffix(const char* suffix) {
    // For a name of "vase", the suffix "_broken" asks for "vase_broken", and m_name stays "vase".
    SetAnimationByName((m_name + (suffix ? suffix : "")).c_str());
}

void CBaseClickObject::LookUpItemRecord(const char* suffix) {
    const std::string key = m_name + (suffix ? suffix : "");
    // The same key as the current record skips the map lookup. A key the library lacks keeps the
    // previous record, so an unknown suffix keeps the base name's record.
    if (m_itemRecord && m_itemRecord->name == key) return;
    auto it = ItemLibrary.find(key);
    if (it != ItemLibrary.end()) m_itemRecord = &it->second;
}

bool CBaseClickObject::IsInRect(const TPoint<int>& point, bool refresh) {
    // The rectangle of an object without animation is all zeros, which would take (0, 0).
    if (!m_animation) return false;
    if (refresh) m_animation->GetBoundingRect(m_rect);
    return m_rect.left <= point.x && point.x <= m_rect.right && m_rect.top <= point.y &&
           point.y <= m_rect.bottom;
}

bool CBaseClickObject::HitTest(const TPoint<int>& point, bool refreshBounds) {
    if (!IsInRect(point, refreshBounds)) return false;
    // No record, or a record asking for no mask, means no hit, although MaskHitTest alone answers
    // true for such an object.
    if (!m_itemRecord || !m_itemRecord->maskHit) return false;
    return MaskHitTest(point);
}

bool CBaseClickObject::MaskHitTest(const TPoint<int>& point) {
    if (!m_animation) return false;
    if (!m_itemRecord || !m_itemRecord->maskHit) return true;
    return ItemMaskHit(*m_itemRecord, m_animation->GetTransformConst(), point);
}

bool ItemMaskHit(const CItemData& record, const ZQ::CTransform& transform, const TPoint<int>& point) {
    // A zero scale has no inverse: the object covers no cell.
    if (transform.scaleX == 0.0f || transform.scaleY == 0.0f) return false;
    TPoint<float> local;
    ZQ::ToLocalPoint(local, TPoint<float>(point), transform);
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    // Far outside any footprint: converting it to an integer would overflow.
    constexpr float kFar = 1.0e9f;
    if (std::fabs(local.x) > kFar || std::fabs(local.y) > kFar) return false;
    const CItemFootprintData& footprint = record.footprint;
    // In 64 bits, and checked against the cells actually stored: the sizes come from a data file.
    const int64_t column = static_cast<int64_t>(std::trunc(local.x)) - footprint.offsetX;
    const int64_t row = static_cast<int64_t>(std::trunc(local.y)) - footprint.offsetY;
    // The footprint's last row never hits.
    if (column < 0 || row < 0 || column >= footprint.rowLength || row >= int64_t{footprint.rowCount} - 1)
        return false;
    const int64_t index = row * footprint.rowLength + column;
    return index < static_cast<int64_t>(footprint.cells.size()) &&
           footprint.cells[static_cast<size_t>(index)] == 0;
}

bool CBaseClickObject::ProcessClick() {
    THolder<ZQ::CMouse> mouse = ZQ::GetMouse();
    THolder<ZQ::CKeyset> keys = ZQ::GetKeyset();
    if (!m_enabled) return false;
    if (!HitTest(mouse->GetPoint(), true)) return false;
    // Only the object that is hit takes the click: the others tested this frame see it taken.
    if (!keys->Take(ZQ::KEY_MOUSE_LEFT)) return false;
    OnClick();
    return true;
}

void CBaseClickObject::SetVisible(bool visible) {
    if (m_animation) m_animation->SetVisible(visible);
}

void CBaseClickObject::ReleaseAnimation() {
    if (m_animation) {
        m_animation->Destroy();
        // The record is dropped too, so HitTest fails until LookUpItemRecord runs again.
        m_animation.Reset();
    }
    m_itemRecord = nullptr;
}
