#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/model/SceneInterfaces.h"

class hgeSprite;

// One picture of a splash list: display times are kept clamped to 0..5000 ms and raised by
// 1000, so a picture holds for 1 to 6 s.
struct SplashEntry {
    std::string pictureName;
    int32_t displayTime = 0;  // ms at full brightness
    bool skippable = false;
};

// The pictures of a splash list one after the other, each fading in from black over a second,
// holding for its time and fading out to black over a second; a left click skips a picture the
// list flags as skippable. Pictures that do not load are passed over.
class CSingleSpalshDrawable : public ZQ::IDrawable, public ZQ::CRefCount {
public:
    enum EPhase { PHASE_FADE_IN = 0, PHASE_HOLD = 1, PHASE_FADE_OUT = 2 };

    static constexpr int32_t kMaxDisplayTime = 5000;  // ms, before the second added to every time
    static constexpr int32_t kExtraTime = 1000;

    CSingleSpalshDrawable();
    ~CSingleSpalshDrawable() override;

    int AddRef() override { return CRefCount::AddRef(); }
    int Release() override { return CRefCount::Release(); }
    bool QueryInterface(const int& iid, void** out) override;

    void Detach() override {}
    // The picture on a black frame, centred on the logical screen.
    void Render() override;
    int GetLayer() const override { return 0; }
    const ZQ::CRect* GetRect() override { return &m_rect; }
    ZQ::THolder<ZQ::IScene> GetScene() override { return {}; }
    bool IsShown() override { return true; }
    void SetScene(ZQ::THolder<ZQ::IScene>) override {}
    void SetShown(bool) override {}

    // The list file from disk (a relative path starts in the working folder); no file, no pictures.
    void ReadList(const std::string& path);
    void LoadCurrentPicture();
    // dt in ms.
    void Update(float dt);

    const std::vector<SplashEntry>& GetEntries() const { return m_entries; }
    uint32_t GetIndex() const { return m_index; }
    bool IsDone() const { return m_index >= m_entries.size(); }
    int GetPhase() const { return m_phase; }
    float GetLevel() const { return m_red; }
    float GetHoldLeft() const { return m_holdLeft; }
    bool HasPicture() const { return m_sprite != nullptr; }
    // The sprite's place on the screen, as drawn.
    ZQ::TPoint<float> GetPicturePosition() const;

private:
    // Entries of the list's text: name, time in ms and skip flag (0 or 1), separated by any
    // white space. Reading ends at the first entry that is not whole.
    void ReadEntries(std::istream& in);
    void FreePicture();

    ZQ::CRect m_rect{};
    HTEXTURE m_texture = 0;
    hgeSprite* m_sprite = nullptr;
    std::vector<SplashEntry> m_entries;
    uint32_t m_index = 0;
    float m_holdLeft = 0.0f;
    float m_red = 0.0f, m_green = 0.0f, m_blue = 0.0f, m_alpha = 0.0f;
    int m_phase = PHASE_FADE_OUT;
    ZQ::HGENS::CEngineRef m_hge;
};
