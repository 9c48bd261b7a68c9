#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/resource/EngineRef.h"
#include "framework/scene/SceneInterfaces.h"

class hgeSprite;

namespace ZQ::HGENS {

// Full-screen splash pictures "splash_1" to "splash_9" of the pack, one after another, each
// fading in from black over a second, holding, and fading out over a second. Pictures without a
// file are skipped.
class CSpalshDrawable : public IDrawable, public CRefCount {
public:
    enum EPhase { PHASE_FADE_IN = 0, PHASE_HOLD = 1, PHASE_FADE_OUT = 2 };

    static constexpr int kPictureCount = 9;
    static constexpr float kDefaultHoldTime = 2000.0f;  // ms

    CSpalshDrawable();
    ~CSpalshDrawable() override;

    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    bool QueryInterface(const int& iid, void** out) override;

    void Detach() override {}
    // The picture on a black frame, centred on the logical screen.
    void Render() override;
    int GetLayer() const override { return 0; }
    const CRect* GetRect() override { return &m_rect; }
    THolder<IScene> GetScene() override { return {}; }
    bool IsShown() override { return true; }
    void SetScene(THolder<IScene>) override {}
    void SetShown(bool) override {}

    // time in ms for the picture "splash_" + index; 0 or less keeps the default.
    virtual void SetImageTime(int index, int time);
    virtual void SetHoldTime(int ms);

    void LoadImages();
    void NextImage();
    // dt in ms.
    void Update(const float& dt);

    // No picture is left to show.
    bool IsLastImage() const { return m_next >= m_names.size(); }
    int GetPhase() const { return m_phase; }
    float GetLevel() const { return m_red; }
    float GetHoldTime() const { return m_holdTime; }
    const std::string& GetCurrentName() const { return m_currentName; }
    // The sprite's size, 0 without a picture.
    float GetWidth() const;
    float GetHeight() const;

private:
    void FreePicture();

    CRect m_rect{};
    HTEXTURE m_texture = 0;
    hgeSprite* m_sprite = nullptr;
    std::vector<std::string> m_names;
    size_t m_next = 0;
    std::vector<std::string> m_extensions;
    std::string m_currentName;
    float m_remaining = 0.0f;
    float m_red = 0.0f, m_green = 0.0f, m_blue = 0.0f, m_alpha = 0.0f;
    int m_phase = PHASE_FADE_OUT;
    float m_holdTime = 0.0f;
    float m_defaultHoldTime = kDefaultHoldTime;
    std::unordered_map<std::string, int> m_times;
    CEngineRef m_hge;
};

}  // namespace ZQ::HGENS
