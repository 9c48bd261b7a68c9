#pragma once

#include <utility>
#include <vector>

#include "framework/base/Delegate.h"
#include "framework/motion/FlyObject.h"
#include "rounds/base/Action.h"
#include "rounds/mini/MiniItem.h"

class CMiniGameField;

// The two flights of the mini game. The field is referred to by plain pointer, as the field
// owns its actions (a holder both ways would never be freed).

// Base of both: subscribes to the landing of its fly object and takes the subscription back
// when it goes, so a fly object still in the air never lands into a freed action.
class CMiniFlightAction : public CActionBase {
public:
    ~CMiniFlightAction() override;

    const ZQ::THolder<CMiniItem>& GetItem() const { return m_item; }

protected:
    CMiniFlightAction(const ZQ::THolder<CMiniItem>& item, CMiniGameField* field)
        : m_item(item), m_field(field) {}
    void Launch(const ZQ::THolder<CFlyObject>& fly);
    virtual void OnLanded(ZQ::THolder<CFlyObject> fly) = 0;

    ZQ::THolder<CMiniItem> m_item;
    CMiniGameField* m_field;

private:
    void Landed(ZQ::THolder<CFlyObject> fly) { OnLanded(std::move(fly)); }

    std::vector<std::pair<ZQ::THolder<CFlyObject>, ZQ::THolder<ZQ::TFlyObjectDelegate>>> m_subscribed;
};

// A wrong drop: the item flies home in a straight line.
class CPutBackMiniItemAction : public CMiniFlightAction {
public:
    static constexpr float kFlightMs = 100.0f;

    CPutBackMiniItemAction(const ZQ::THolder<CMiniItem>& item, CMiniGameField* field)
        : CMiniFlightAction(item, field) {}

    void Start() override;

protected:
    void OnLanded(ZQ::THolder<CFlyObject> fly) override;
};

// A right drop: the item shrinks away where it lies and leaves the field's item list.
class CCollectMiniItemAction : public CMiniFlightAction {
public:
    static constexpr float kFlightMs = 200.0f;
    static constexpr float kEndScale = 0.1f;

    CCollectMiniItemAction(const ZQ::THolder<CMiniItem>& item, CMiniGameField* field)
        : CMiniFlightAction(item, field) {}

    void Start() override;
    void Update(const float* frameMs) override;

    bool IsLanded() const { return m_landed; }

protected:
    void OnLanded(ZQ::THolder<CFlyObject> fly) override;

private:
    bool m_landed = false;
};

TActionHolder CreatePutBackMiniItemAction(const ZQ::THolder<CMiniItem>& item, CMiniGameField* field);
TActionHolder CreateCollectMiniItemAction(const ZQ::THolder<CMiniItem>& item, CMiniGameField* field);
