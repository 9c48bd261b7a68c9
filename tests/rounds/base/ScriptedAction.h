#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "rounds/base/Action.h"

namespace RoundsTest {

// What scripted actions did, each line "<name> <event> <frame>" (updates add the frame time).
struct CJournal {
    int frame = 0;
    std::vector<std::string> lines;

    void Note(const std::string& name, const std::string& what) {
        lines.push_back(name + " " + what + " " + std::to_string(frame));
    }
};

// An action that writes its calls into a journal and finishes after a set number of updates:
// 0 finishes inside Start, -1 never. Hooks run after the journal line.
class CScriptedAction : public CActionBase {
public:
    CScriptedAction(CJournal* journal, std::string name, int updatesToFinish)
        : m_journal(journal), m_name(std::move(name)), m_updatesToFinish(updatesToFinish) {
        ++s_live;
    }
    ~CScriptedAction() override { --s_live; }

    void Start() override {
        m_journal->Note(m_name, "start");
        if (m_updatesToFinish == 0) Finish();
        if (onStart) onStart();
    }
    void Update(const float* frameMs) override {
        m_journal->Note(m_name, "update " + std::to_string(static_cast<int>(*frameMs)));
        if (++m_updates == m_updatesToFinish) Finish();
        if (onUpdate) onUpdate();
    }
    void OnFinished() override {
        m_journal->Note(m_name, "finished");
        if (onFinished) onFinished();
    }

    static int LiveCount() { return s_live; }

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onFinished;

private:
    CJournal* m_journal;
    std::string m_name;
    int m_updatesToFinish;
    int m_updates = 0;
    static inline int s_live = 0;
};

inline ZQ::THolder<CScriptedAction> Scripted(CJournal& journal, const std::string& name,
                                             int updatesToFinish) {
    return ZQ::THolder<CScriptedAction>(new CScriptedAction(&journal, name, updatesToFinish));
}

}  // namespace RoundsTest
