#pragma once

#include <string>

#include "gui/controls/CheckBoxControl.h"
#include "gui/controls/SliderControl.h"
#include "gui/screen/Screen.h"

class CPlayerProfile;

// The five settings controls of the options screen and the in-game menu: full screen, music,
// sound and ambient volume, tutorials. Every change takes effect at once and is written into the
// player's settings variables of the profile that was current when the owner was made.
class CSettingsControls {
public:
    CSettingsControls();
    ~CSettingsControls();
    CSettingsControls(const CSettingsControls&) = delete;
    CSettingsControls& operator=(const CSettingsControls&) = delete;

    // Makes the five controls on the screen, each set from the profile.
    void Create(ZQ::IScreen& screen);
    // Subscribes the handlers to the controls' events.
    void Bind();
    // Each active frame: a window mode switched elsewhere (Alt+Enter) shows in the box and
    // reaches the profile.
    void SyncFullScreenCheckBox();
    // The settings file is written when a setting changed: it keeps the volumes for the next start.
    void SaveIfChanged();

    void OnFullScreenChanged(ZQ::HGENS::TControlPtr control);
    void OnTutorialChanged(ZQ::HGENS::TControlPtr control);
    void OnMusicVolumeChanged(ZQ::HGENS::TControlPtr control);
    void OnSoundVolumeChanged(ZQ::HGENS::TControlPtr control);
    void OnAmbientVolumeChanged(ZQ::HGENS::TControlPtr control);
    void PlayVolumeSample(ZQ::HGENS::TControlPtr control);

    ZQ::THolder<ZQ::HGENS::CCheckBoxControl> fullScreen;
    ZQ::THolder<ZQ::HGENS::CSliderControl> music;
    ZQ::THolder<ZQ::HGENS::CSliderControl> sound;
    ZQ::THolder<ZQ::HGENS::CSliderControl> ambient;
    ZQ::THolder<ZQ::HGENS::CCheckBoxControl> tutorial;

private:
    // The profile of the player current at construction; null once that player is gone.
    CPlayerProfile* Profile() const;
    void SetVariable(int key, float value);

    std::wstring m_profileName;
    bool m_changed = false;
};

// A volume variable as a slider position: truncated and held to 0..100, NaN as 0.
int VolumePosition(float value);
