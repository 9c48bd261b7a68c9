#pragma once

#include <string>

#include "gui/screen/MenuScreenAbstract.h"
#include "rounds/base/Action.h"

// A comic strip between the stages: one animation whose tracks "_part_1", "_part_2", ... are its
// panels. The first panel plays at once; a key or mouse button pressed while nothing plays starts
// the next one, which can come only after the panel before it and a pause of a second; after
// the last panel a press issues "ok". The any-key prompt shows while the screen waits. A comic
// counts as seen once its screen is destroyed, and a seen comic ends at once. The newspaper of
// stage 1 brings two tutorial pages after its first panel.
class CComicsScreen : public ZQ::HGENS::CMenuScreenAbstract, public CActionWorker {
public:
    CComicsScreen() : CActionWorker(this) {}
    ~CComicsScreen() override;

    void Init(const std::string& resourceName, ZQ::THolder<ZQ::HGENS::CScene> scene,
              const char* param) override;
    void OnActivate() override;
    void OnCreate() override;
    void OnDestroy() override;
    void Show() override;
    bool ActiveState(float dt) override;

    void NextPart();
    void OnAnyKey(int key);
    void FinishIfSeen();
    bool IsComicUnseen() const;
    void UpdateNewspaperTutorials();

    const std::string& GetComicName() const { return m_comicName; }
    const ZQ::TAnimationPtr& GetPrompt() const { return m_prompt; }
    bool IsPromptActive() const { return m_promptActive; }
    int GetNextPart() const { return m_nextPart; }

private:
    void Unsubscribe();
    void DisablePrompt();

    int m_nextPart = 1;
    ZQ::TAnimationPtr m_prompt;
    bool m_stage1Comic = false;
    bool m_promptActive = false;
    std::string m_comicName;
    bool m_tutorialOpened = false;
    bool m_firstShow = true;
    bool m_subscribed = false;
    bool m_ended = false;  // no panel was left to play
};

ZQ::THolder<ZQ::IScreen> CreateComicsScreen();
