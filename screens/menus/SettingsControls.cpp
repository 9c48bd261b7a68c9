/*
 * The settings controls read their start values from one profile's number variables. Each control
 * event applies the setting to the engine, the game properties or the sound system, writes it back
 * to that profile and marks a change. The profile is looked up by name on every access, so once
 * that player is deleted, reads give 0 and writes go nowhere but still mark the change. Owners
 * call Create, then Bind; they call SyncFullScreenCheckBox each active frame and SaveIfChanged
 * when they go.
 */
#include "screens/menus/SettingsControls.h"

#include <algorithm>

#include "framework/base/EngineRef.h"
#include "framework/properties/GameProperties.h"
#include "framework/sound/GameSound.h"
#include "framework/sound/Music.h"
#include "game/GameData.h"
#include "game/GameUtils.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"

namespace {

constexpr const char* kVolumeSample = "VolumeSample";
constexpr float kSampleDelayMs = 100.0f;

// A null control, or one that is not a slider, reads as 0.
int SliderValue(const ZQ::HGENS::TControlPtr& control) {
    auto* slider = dynamic_cast<ZQ::HGENS::CSliderControl*>(control.Get());
    return slider ? slider->GetValue() : 0;
}

bool IsChecked(const ZQ::HGENS::TControlPtr& control) {
    auto* box = dynamic_cast<ZQ::HGENS::CCheckBoxControl*>(control.Get());
    return box && box->Checked;
}

bool IsWindowed() {
    ZQ::HGENS::CEngineRef hge;
    return hge->System_GetStateBool(HGE_WINDOWED);
}

}  // namespace

int VolumePosition(float value) {
    // The negated test also catches NaN. Examples: 37.9 gives 37, 150 gives 100, and -5 or NaN
    // gives 0.
    if (!(value > 0.0f)) return 0;
    return static_cast<int>(std::min(value, 100.0f));
}

CSettingsControls::CSettingsControls() : m_profileName(GetCurrentProfile().name) {}

CSettingsControls::~CSettingsControls() = default;

// The profile is held by name, not by pointer, and found again in the map on each call.
CPlayerProfile* CSettingsControls::Profile() const {
    auto it = PlayersRecord.profiles.find(m_profileName);
    return it == PlayersRecord.profiles.end() ? nullptr : &it->second;
}

void CSettingsControls::SetVariable(int key, float value) {
    // The change is marked even when the profile is gone, so SaveIfChanged still writes.
    m_changed = true;
    if (CPlayerProfile* profile = Profile()) profile->numberVars[key] = value;
}

void CSettingsControls::Create(ZQ::IScreen& screen) {
    CPlayerProfile* profile = Profile();
    // A missing profile gives every control 0: boxes unchecked and sliders at the left end.
    auto variable = [profile](int key) { return profile ? profile->numberVars[key] : 0.0f; };
    fullScreen = screen.CreateCheckBox("full_screen", variable(NUMVAR_FULL_SCREEN) != 0.0f);
    music = screen.CreateSlider("music", VolumePosition(variable(NUMVAR_MUSIC_VOLUME)), 0, 100, true);
    sound = screen.CreateSlider("sound", VolumePosition(variable(NUMVAR_SOUND_VOLUME)), 0, 100, true);
    ambient = screen.CreateSlider("ambient", VolumePosition(variable(NUMVAR_AMBIENT_VOLUME)), 0, 100, true);
    tutorial = screen.CreateCheckBox("tutorial", variable(NUMVAR_TUTORIALS) != 0.0f);
}

void CSettingsControls::Bind() {
    if (fullScreen) fullScreen->CheckedChangedEvent.Subscribe(this, &CSettingsControls::OnFullScreenChanged);
    if (tutorial) tutorial->CheckedChangedEvent.Subscribe(this, &CSettingsControls::OnTutorialChanged);
    if (music) music->ValueChangedEvent.Subscribe(this, &CSettingsControls::OnMusicVolumeChanged);
    if (sound) sound->ValueChangedEvent.Subscribe(this, &CSettingsControls::OnSoundVolumeChanged);
    if (ambient) ambient->ValueChangedEvent.Subscribe(this, &CSettingsControls::OnAmbientVolumeChanged);
    // After each slider's own handler: the sample sounds at the volume just written.
    for (const ZQ::THolder<ZQ::HGENS::CSliderControl>& slider : {music, sound, ambient})
        if (slider) slider->ValueChangedEvent.Subscribe(this, &CSettingsControls::PlayVolumeSample);
}

void CSettingsControls::SyncFullScreenCheckBox() {
    if (!fullScreen) return;
    const bool fullScreenNow = !IsWindowed();
    // It returns early when the box already matches, so a steady window mode costs nothing per
    // frame.
    if (fullScreen->Checked == fullScreenNow) return;
    fullScreen->Checked = fullScreenNow;
    fullScreen->RefreshLook();
    fullScreen->OnCheckedChanged(fullScreen);
    SetVariable(NUMVAR_FULL_SCREEN, fullScreenNow ? 1.0f : 0.0f);
}

void CSettingsControls::SaveIfChanged() {
    if (!m_changed) return;
    // The flag is cleared before saving, so a second call writes nothing until another change.
    m_changed = false;
    // Never makes a manager: the owner may go while the game shuts down.
    if (ZQ::THolder<ZQ::IGameManager> manager = ZQ::FindGameManager()) manager->SaveSettings();
}

void CSettingsControls::OnFullScreenChanged(ZQ::HGENS::TControlPtr control) {
    const bool checked = IsChecked(control);
    ZQ::HGENS::CEngineRef hge;
    // The engine flag is the inverse of the box: checked means not windowed.
    hge->System_SetStateBool(HGE_WINDOWED, !checked);
    SetVariable(NUMVAR_FULL_SCREEN, checked ? 1.0f : 0.0f);
}

void CSettingsControls::OnTutorialChanged(ZQ::HGENS::TControlPtr control) {
    SetVariable(NUMVAR_TUTORIALS, IsChecked(control) ? 1.0f : 0.0f);
}

void CSettingsControls::OnMusicVolumeChanged(ZQ::HGENS::TControlPtr control) {
    const int volume = SliderValue(control);
    // The volume goes to the game property and to the profile before ApplyVolume runs, so both
    // stores hold the new value when it does.
    ZQ::GetGameProperties()->SetInt("MusicVolume", volume);
    SetVariable(NUMVAR_MUSIC_VOLUME, static_cast<float>(volume));
    ZQ::GetMusic()->ApplyVolume();
}

void CSettingsControls::OnSoundVolumeChanged(ZQ::HGENS::TControlPtr control) {
    const int volume = SliderValue(control);
    ZQ::GetGameProperties()->SetInt("SoundVolume", volume);
    // Only the stores change here; the sample played after this handler is what the player hears.
    SetVariable(NUMVAR_SOUND_VOLUME, static_cast<float>(volume));
}

void CSettingsControls::OnAmbientVolumeChanged(ZQ::HGENS::TControlPtr control) {
    const int volume = SliderValue(control);
    SetVariable(NUMVAR_AMBIENT_VOLUME, static_cast<float>(volume));
    std::string ambientSound;
    // Ambient volume has no game property; with an empty "AmbientSound" name only the profile
    // changes.
    ToNarrowString(ambientSound, ZQ::GetGameProperties()->GetString("AmbientSound"));
    if (!ambientSound.empty()) ZQ::HGENS::CGameSound::Instance()->SetVolume(ambientSound, volume);
}

void CSettingsControls::PlayVolumeSample(ZQ::HGENS::TControlPtr control) {
    // Rescheduled on every change of a drag: it sounds once, shortly after the cursor rests.
    ZQ::THolder<ZQ::HGENS::CGameSound> sound = ZQ::HGENS::CGameSound::Instance();
    // Stopping first means each new value replaces the pending sample rather than stacking one per
    // step.
    sound->Stop(kVolumeSample);
    sound->Play(kVolumeSample, 1, kSampleDelayMs, 0.0f, 0.0f, SliderValue(control));
}
