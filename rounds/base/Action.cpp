#include "rounds/base/Action.h"

#include <utility>

#include "framework/base/EngineRef.h"

using ZQ::THolder;

namespace {

// An action that is running or finished must not run a second time.
bool Refuse(const TActionHolder& action, const char* what) {
    if (!action) return true;
    if (!action->IsStarted() && !action->IsFinished()) return false;
    ZQ::HGENS::CEngineRef hge;
    hge->System_Log("%s: the action has run already; refused", what);
    return true;
}

}  // namespace

TActionHolder CActionBase::AddFollowUp(const TActionHolder& after, const TActionHolder& action) {
    if (!after || Refuse(action, "AddFollowUp")) return {};
    if (after == action) {
        ZQ::HGENS::CEngineRef hge;
        hge->System_Log("AddFollowUp: an action cannot follow itself; refused");
        return {};
    }
    if (after->m_stage == STAGE_COMPLETED) {
        CActionWorker* worker = after->m_worker ? after->m_worker->worker : nullptr;
        if (!worker) {
            ZQ::HGENS::CEngineRef hge;
            hge->System_Log("AddFollowUp: the worker of the completed action is gone; refused");
            return {};
        }
        return worker->StartAction(action);
    }
    after->m_followUps.push_back(action);
    return action;
}

CActionWorker::CActionWorker(ZQ::CRefCount* owner) : m_owner(owner), m_link(new CActionWorkerLink) {
    m_link->worker = this;
}

CActionWorker::~CActionWorker() {
    m_link->worker = nullptr;
    m_runningActions.clear();
    m_queuedAction.Reset();
}

TActionHolder CActionWorker::StartAction(const TActionHolder& action) {
    if (Refuse(action, "StartAction")) return {};
    // Running before Start, so that a Start that hands the action on again is refused.
    action->m_stage = CActionBase::STAGE_RUNNING;
    action->m_worker = m_link;
    action->Start();
    m_runningActions.push_back(action);
    return action;
}

TActionHolder CActionWorker::QueueAction(const TActionHolder& action) {
    if (Refuse(action, "QueueAction")) return {};
    TActionHolder queued = GetQueuedAction();
    if (queued == action) {
        ZQ::HGENS::CEngineRef hge;
        hge->System_Log("QueueAction: the action is queued already; refused");
        return {};
    }
    if (queued)
        CActionBase::AddFollowUp(queued, action);
    else
        StartAction(action);
    m_queuedAction = action;
    return action;
}

TActionHolder CActionWorker::GetQueuedAction() {
    if (m_queuedAction && m_queuedAction->IsFinished()) m_queuedAction.Reset();
    return m_queuedAction;
}

void CActionWorker::StartFollowUps(const TActionHolder& finished) {
    if (!finished) return;
    // A copy: a follow-up's Start may add follow-ups to the finished action.
    const std::vector<TActionHolder> followUps = std::move(finished->m_followUps);
    finished->m_followUps.clear();
    for (const TActionHolder& followUp : followUps)
        StartAction(followUp);
}

void CActionWorker::UpdateActions(const float* frameMs) {
    // Declared first, released last: the walk may be what drops the owner's last other holder.
    THolder<ZQ::CRefCount> keepOwner(m_owner && m_owner->GetRefCount() > 0 ? m_owner : nullptr);
    if (m_walkDepth > 0) {
        ZQ::HGENS::CEngineRef hge;
        hge->System_Log("UpdateActions: called from inside a walk; ignored");
        return;
    }
    const float dt = frameMs ? *frameMs : 0.0f;
    const uint32_t clears = m_clearCount;
    ++m_walkDepth;
    // The end is read again at every step: actions started during the walk are visited in it.
    for (auto it = m_runningActions.begin(); it != m_runningActions.end();) {
        TActionHolder action = *it;
        if (action->IsFinished()) {
            action->OnFinished();
            if (m_clearCount != clears) break;
            action->m_stage = CActionBase::STAGE_COMPLETED;
            StartFollowUps(action);
            if (m_clearCount != clears) break;
            it = m_runningActions.erase(it);
            continue;
        }
        action->Update(&dt);
        if (m_clearCount != clears) break;
        ++it;
    }
    --m_walkDepth;
    m_retired.clear();
    GetQueuedAction();
}

bool CActionWorker::IsIdle() {
    return !GetQueuedAction() && m_runningActions.empty();
}

void CActionWorker::ClearActions() {
    ++m_clearCount;
    std::list<TActionHolder> running;
    running.swap(m_runningActions);
    TActionHolder queued = std::move(m_queuedAction);
    m_queuedAction.Reset();
    // A walk still points into the old list: keep its nodes until the walk has stopped.
    if (m_walkDepth > 0) m_retired.splice(m_retired.end(), running);
}
