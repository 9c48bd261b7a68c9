#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "framework/base/RefCount.h"

class CActionWorker;
class CActionBase;

using TActionHolder = ZQ::THolder<CActionBase>;

// Lets an action find the worker that ran it after it has left the running list, and tells it
// when that worker is gone.
class CActionWorkerLink : public ZQ::CRefCount {
public:
    CActionWorker* worker = nullptr;
};

// A timed effect: started once, updated every frame until it sets finished, then completed by
// its worker (OnFinished, follow-ups started, dropped from the running list).
class CActionBase : public ZQ::CRefCount {
public:
    CActionBase() = default;
    // Releases the follow-ups unstarted.
    ~CActionBase() override = default;

    virtual void Start() {}
    virtual void OnFinished() {}
    virtual void Notify(int32_t) {}
    virtual void Update(const float* /*frameMs*/) {}

    // Appends action to after's follow-ups. Behind an action that has completed already it starts
    // at once on that action's worker, so it is never left waiting for a start that cannot come.
    // Refused (empty result, a log line) for an action that is running or finished, or for after
    // itself.
    static TActionHolder AddFollowUp(const TActionHolder& after, const TActionHolder& action);

    bool IsFinished() const { return m_finished; }
    bool IsStarted() const { return m_stage != STAGE_CREATED; }
    bool IsCompleted() const { return m_stage == STAGE_COMPLETED; }
    const std::vector<TActionHolder>& GetFollowUps() const { return m_followUps; }

protected:
    void Finish() { m_finished = true; }

    bool m_finished = false;
    std::vector<TActionHolder> m_followUps;

private:
    friend class CActionWorker;

    enum EStage { STAGE_CREATED, STAGE_RUNNING, STAGE_COMPLETED };

    EStage m_stage = STAGE_CREATED;
    ZQ::THolder<CActionWorkerLink> m_worker;
};

// Runs actions: started ones in parallel, queued ones one after another (each queued action is
// the follow-up of the one queued before it).
class CActionWorker {
public:
    // owner: the reference-counted object this worker is part of; a walk holds it, so an action
    // that makes the host drop the owner does not free the worker under the walk.
    explicit CActionWorker(ZQ::CRefCount* owner = nullptr);
    // Releases every action without OnFinished and starts no follow-up.
    virtual ~CActionWorker();
    CActionWorker(const CActionWorker&) = delete;
    CActionWorker& operator=(const CActionWorker&) = delete;

    // Start, then into the running list. Refused (empty result, a log line) for an action that
    // has been started before or is finished.
    TActionHolder StartAction(const TActionHolder& action);
    // Starts the action now when nothing queued is busy, else makes it the follow-up of the last
    // queued action; either way it becomes the queued action. Refused like StartAction.
    TActionHolder QueueAction(const TActionHolder& action);
    // The last queued action, dropped first once it is finished.
    TActionHolder GetQueuedAction();
    void StartFollowUps(const TActionHolder& finished);
    // The per-frame walk: finished actions are completed, the others updated.
    void UpdateActions(const float* frameMs);

    // Nothing queued and nothing running, actions started in parallel included.
    bool IsIdle();
    // Drops every running and queued action without OnFinished; also safe from inside a walk,
    // which then ends after the current action.
    void ClearActions();

    const std::list<TActionHolder>& GetRunningActions() const { return m_runningActions; }

private:
    ZQ::CRefCount* m_owner;
    TActionHolder m_queuedAction;
    // A list: the walk's position stays valid while actions are appended during it.
    std::list<TActionHolder> m_runningActions;
    // Entries a clear took away during a walk; kept until the walk is over.
    std::list<TActionHolder> m_retired;
    int m_walkDepth = 0;
    uint32_t m_clearCount = 0;
    ZQ::THolder<CActionWorkerLink> m_link;
};
