/*
 * Sets up sound tests against the sample pack with the audio device opened on a name that matches
 * no device, so its channels are silent and move only when a test calls Advance. CSoundFixture
 * installs a CRecordingChannels as the sound channels for each test and restores the previous ones
 * afterwards. The recorder passes each call on to the engine's channels and keeps, in order, the
 * plays, volumes, pitches and the pause, resume and stop calls for the tests to read back. The
 * fixture also pins the sound and music volumes to 70 and 80, then puts the saved values back.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/EngineRef.h"
#include "framework/model/TextTable.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "framework/sound/SoundChannels.h"
#include "platform/audio/AudioDevice.h"

namespace ZQ::HGENS::SoundTest {

// Forwards every call to the engine and writes down what the engine cannot report back.
class CRecordingChannels : public ISoundChannels {
public:
    // One StreamPlay call as it was made, together with the channel the engine returned for it.
    struct CPlay {
        HSTREAM stream;
        bool loop;
        int volume;
        HCHANNEL channel;
        bool previousStillPlaying;  // the channel of the last play of this stream was still playing
    };

    // Looks back from the newest play for the last one of the same stream and checks its channel
    // before the engine call, so the answer reflects the state the new play met.
    HCHANNEL StreamPlay(HSTREAM stream, bool loop, int volume) override {
        bool previous = false;
        for (auto it = plays.rbegin(); it != plays.rend(); ++it) {
            if (it->stream != stream) continue;
            previous = Engine().IsPlaying(it->channel);
            break;
        }
        const HCHANNEL channel = Engine().StreamPlay(stream, loop, volume);
        plays.push_back({stream, loop, volume, channel, previous});
        return channel;
    }
    void SetVolume(HCHANNEL channel, int volume) override {
        volumes.push_back({channel, volume});
        Engine().SetVolume(channel, volume);
    }
    void SetPitch(HCHANNEL channel, float pitch) override {
        pitches.push_back({channel, pitch});
        Engine().SetPitch(channel, pitch);
    }
    void Pause(HCHANNEL channel) override {
        Note("pause", channel);
        Engine().Pause(channel);
    }
    void Resume(HCHANNEL channel) override {
        Note("resume", channel);
        Engine().Resume(channel);
    }
    void Stop(HCHANNEL channel) override {
        Note("stop", channel);
        Engine().Stop(channel);
    }
    void StopAll() override {
        calls.push_back("stop all");
        Engine().StopAll();
    }
    bool IsPlaying(HCHANNEL channel) override { return Engine().IsPlaying(channel); }

    // The volumes set on one channel, in order.
    std::vector<int> VolumesOf(HCHANNEL channel) const {
        std::vector<int> result;
        for (const auto& [c, v] : volumes)
            if (c == channel) result.push_back(v);
        return result;
    }
    std::vector<float> PitchesOf(HCHANNEL channel) const {
        std::vector<float> result;
        for (const auto& [c, p] : pitches)
            if (c == channel) result.push_back(p);
        return result;
    }
    // Matches whole entries, so "pause 3" is not counted for channel 31; each match adds 1 through
    // the bool.
    int Count(const std::string& what, HCHANNEL channel) const {
        int n = 0;
        for (const std::string& call : calls)
            n += call == what + " " + std::to_string(channel);
        return n;
    }

    std::vector<CPlay> plays;
    std::vector<std::pair<HCHANNEL, int>> volumes;
    std::vector<std::pair<HCHANNEL, float>> pitches;
    std::vector<std::string> calls;  // "pause 3", "resume 3", "stop 3", "stop all"

private:
    // Each forwarded call goes to GetEngineSoundChannels, while the fixture installs this recorder
    // through SetSoundChannels.
    static ISoundChannels& Engine() { return GetEngineSoundChannels(); }
    void Note(const char* what, HCHANNEL channel) {
        calls.push_back(std::string(what) + " " + std::to_string(channel));
    }
};

// The sample pack's sounds on the device's silent channels, which keep time by the frames the
// test runs, so every run is the same; the calls go through a recorder.
class CSoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::CAudioDevice::Get().Reopen("no such sound device");
        // The pack must be attached before Load, which reads the declared sound names from it.
        ASSERT_TRUE(m_hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat"));
        ASSERT_TRUE(CResource::Instance()->Load());  // the declared sound names
        // SetSoundChannels hands back the channels it replaces, and TearDown puts them back.
        m_previous = SetSoundChannels(&channels);
        THolder<CGameProperties> properties = GetGameProperties();
        m_savedSound = properties->GetValue("SoundVolume");
        m_savedMusic = properties->GetValue("MusicVolume");
        // 70 is the volume the sound tests expect on each play unless a test changes the property.
        properties->SetInt("SoundVolume", 70);
        properties->SetInt("MusicVolume", 80);
    }
    void TearDown() override {
        // Undoes SetUp in reverse order: channels, volumes, loaded resources and text, packs, then
        // the device reopened with nullptr.
        SetSoundChannels(m_previous);
        THolder<CGameProperties> properties = GetGameProperties();
        properties->GetValue("SoundVolume") = m_savedSound;
        properties->GetValue("MusicVolume") = m_savedMusic;
        CResource::Instance()->UnloadAll();
        GetTextTable().Clear();
        m_hge->Resource_RemoveAllPacks();
        Platform::CAudioDevice::Get().Reopen(nullptr);
    }

    // Lets the silent channels play dt ms.
    static void Advance(float dt) { Platform::CAudioDevice::Get().Update(dt / 1000.0f); }
    // Asks the engine directly, bypassing the recorder.
    static bool IsPlaying(HCHANNEL channel) { return GetEngineSoundChannels().IsPlaying(channel); }

    CRecordingChannels channels;

private:
    CEngineRef m_hge;
    ISoundChannels* m_previous = nullptr;
    std::wstring m_savedSound;
    std::wstring m_savedMusic;
};

}  // namespace ZQ::HGENS::SoundTest
