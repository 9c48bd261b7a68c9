#pragma once

#include <string>

#include "framework/video/VideoPlayer.h"
#include "gui/screen/MenuScreenAbstract.h"

// A full-screen Ogg Theora video with its soundtrack, ending with "ok" when the video is over.
// The first intro screen of a run plays the publisher's video, which cannot be skipped; every
// later one plays the intro movie, which any key skips (while the screen is "NewspaperScreen")
// and over which the any-key hint appears after a second.
class CIntroScreen : public ZQ::HGENS::CMenuScreenAbstract {
public:
    ~CIntroScreen() override;

    void Init(const std::string& resourceName, ZQ::THolder<ZQ::HGENS::CScene> scene,
              const char* param) override;
    void OnDestroy() override;
    bool ActiveState(float dt) override;

    void OnKeyDown(int key);

    const ZQ::THolder<ZQ::HGENS::CQVideoPlayer>& GetVideoPlayer() const { return m_videoPlayer; }
    bool IsSkippable() const { return m_skippable; }
    // The any-key hint once it has appeared; the scene keeps it.
    const ZQ::TAnimationPtr& GetHint() const { return m_hint; }

private:
    void Unsubscribe();

    ZQ::THolder<ZQ::HGENS::CQVideoPlayer> m_videoPlayer;
    bool m_skippable = false;
    float m_hintDelay = 0.0f;  // ms
    bool m_subscribed = false;
    ZQ::TAnimationPtr m_hint;
};

// Registered as "PublisherScreen" and "NewspaperScreen".
ZQ::THolder<ZQ::IScreen> CreateIntroScreen();
