#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/base/RefCount.h"
#include "framework/sound/Music.h"

// Background music by screen: a playlist per screen name, selected when the top screen changes
// and advanced by a clock of its own every frame.

struct CPlaylistTrack {
    std::string name;       // empty: silence
    float duration = 0.0f;  // ms

    bool operator==(const CPlaylistTrack&) const = default;
};

struct CMusicPlaylist {
    uint32_t index = 0;
    std::vector<CPlaylistTrack> tracks;

    // The index does not count: two screens with the same tracks share the music.
    bool operator==(const CMusicPlaylist& other) const { return tracks == other.tracks; }
};

struct CMusicPlaylistTable {
    std::map<std::string, CMusicPlaylist> playlists;
    std::string currentName;  // screen of the current playlist; empty for none
    float elapsed = 0.0f;     // ms of the current track
    // The player the playlists drive; empty means the music singleton.
    ZQ::THolder<ZQ::IMusic> music;
};

// Made with its built-in playlists on first use.
CMusicPlaylistTable& MusicPlaylistTable();
// Back to the built-in playlists, no current playlist, nothing elapsed.
void InitMusicPlaylists();

// The screen's playlist, added empty when the name has none.
CMusicPlaylist& GetPlaylist(const std::string& screenName);
// With the top screen's name after every change of screen.
void SelectPlaylist(const std::string& screenName);
// Once per frame with the frame time as measured, before clamping and speed.
void UpdateMusicPlaylist(float ms);
void StopPlaylistTrack(float fadeMs);
void PlayPlaylistTrack(float fadeMs);
