/*
 * Keeps one playlist per screen name in a table built on first use, and drives the music player
 * from it. SelectPlaylist switches the current list when the top screen changes: it fades out the
 * old track and moves the new list's index on. UpdateMusicPlaylist adds frame time to the shared
 * elapsed clock, starts a fade-out near a track's end and steps to the next track when the current
 * one runs out. All calls share the table's currentName, elapsed clock and per-list index, and
 * every play or stop goes through Music().
 */
#include "game/MusicPlaylist.h"

namespace {

// Clears the table first, so InitMusicPlaylists also drops the current selection, the elapsed time
// and any list that GetPlaylist added.
void FillBuiltInPlaylists(CMusicPlaylistTable& table) {
    table.playlists.clear();
    table.currentName.clear();
    table.elapsed = 0.0f;
    // A single empty track: SelectPlaylist fades the old music out over only 200 ms for this
    // screen and starts nothing.
    table.playlists["NewspaperScreen"] = {0, {{"", 2000}}};
    // The last track is the initial index of a list, so that the first selection plays track 0.
    const CMusicPlaylist floorplan{1, {{"floorplan", 886350}, {"floorplan_1", 936620}}};
    // The six screens get equal copies, so moving between them hits the equality check in
    // SelectPlaylist and the floor plan music keeps playing.
    for (const char* name : {"TableScreen", "ComicsScreen", "LoadingScreen", "MainMenuScreen",
                             "SortBluePrintScreen", "DecorBluePrintScreen"})
        table.playlists[name] = floorplan;
    // Index 5 is the last entry, so the first selection lands on sort_0; each empty 5000 ms entry
    // puts a gap between named tracks.
    table.playlists["SortScreen"] = {
        5, {{"sort_0", 335937}, {"", 5000}, {"sort_1", 516894}, {"", 5000}, {"sort_2", 519141}, {"", 5000}}};
    table.playlists["SellScreen"] = {
        5,
        {{"sale_0", 319975}, {"", 30000}, {"sale_1", 309650}, {"", 30000}, {"sale_2", 312085}, {"", 30000}}};
    table.playlists["MiniScreen"] = {0, {{"minig", 31137}}};
    table.playlists["DecorScreen"] = {0, {{"decor_0", 56575}}};
}

ZQ::THolder<ZQ::IMusic> Music() {
    CMusicPlaylistTable& table = MusicPlaylistTable();
    // A table player that tests false falls back to the music singleton.
    return table.music ? table.music : ZQ::GetMusic();
}

// The current playlist when it has a track to play, else null.
CMusicPlaylist* CurrentPlaylist() {
    CMusicPlaylistTable& table = MusicPlaylistTable();
    if (table.currentName.empty()) return nullptr;
    auto found = table.playlists.find(table.currentName);
    if (found == table.playlists.end() || found->second.tracks.empty()) return nullptr;
    return &found->second;
}

const CPlaylistTrack& CurrentTrack(const CMusicPlaylist& playlist) {
    // An out-of-range index falls back to track 0; callers reach this only through
    // CurrentPlaylist, which rejects empty lists.
    return playlist.tracks[playlist.index < playlist.tracks.size() ? playlist.index : 0];
}

uint32_t NextIndex(const CMusicPlaylist& playlist, uint32_t index) {
    // Wraps after the last track, e.g. with 6 tracks index 5 gives 0.
    return index + 1 < playlist.tracks.size() ? index + 1 : 0;
}

}  // namespace

CMusicPlaylistTable& MusicPlaylistTable() {
    // Function-local static: built with the built-in lists on the first call only.
    static CMusicPlaylistTable table = [] {
        CMusicPlaylistTable t;
        FillBuiltInPlaylists(t);
        return t;
    }();
    return table;
}

void InitMusicPlaylists() {
    FillBuiltInPlaylists(MusicPlaylistTable());
}

CMusicPlaylist& GetPlaylist(const std::string& screenName) {
    return MusicPlaylistTable().playlists[screenName];
}

void StopPlaylistTrack(float fadeMs) {
    CMusicPlaylist* playlist = CurrentPlaylist();
    if (!playlist) return;
    Music()->Stop(CurrentTrack(*playlist).name, true, fadeMs);
}

void PlayPlaylistTrack(float fadeMs) {
    // The clock restarts even when there is no playlist to play.
    MusicPlaylistTable().elapsed = 0.0f;
    CMusicPlaylist* playlist = CurrentPlaylist();
    if (!playlist) return;
    Music()->Play(CurrentTrack(*playlist).name, true, fadeMs);
}

void SelectPlaylist(const std::string& screenName) {
    if (screenName.empty()) return;
    CMusicPlaylistTable& table = MusicPlaylistTable();
    CMusicPlaylist& playlist = GetPlaylist(screenName);
    // A screen without music leaves the music as it is.
    if (playlist.tracks.empty()) return;
    if (screenName == table.currentName) return;
    if (const CMusicPlaylist* current = CurrentPlaylist()) {
        if (*current == playlist) return;
        const bool silentOnly = playlist.tracks.size() == 1 && playlist.tracks[0].name.empty();
        StopPlaylistTrack(silentOnly ? 200.0f : 2000.0f);
    }
    table.currentName = screenName;
    // From the sort list at index 5, NextIndex gives 0 (sort_0) and that is kept. At index 0 it
    // gives 1, an empty pause, so it steps once more to 2 (sort_1).
    if (playlist.tracks.size() >= 2) {
        playlist.index = NextIndex(playlist, playlist.index);
        if (playlist.tracks[playlist.index].name.empty())
            playlist.index = NextIndex(playlist, playlist.index);
    } else {
        playlist.index = 0;
    }
    // Tests track 0, not the chosen index: a list whose first track is silence only stops the old
    // music.
    if (!playlist.tracks[0].name.empty()) PlayPlaylistTrack(2000.0f);
}

void UpdateMusicPlaylist(float ms) {
    CMusicPlaylist* playlist = CurrentPlaylist();
    if (!playlist) return;
    CMusicPlaylistTable& table = MusicPlaylistTable();
    table.elapsed += ms;
    const float duration = CurrentTrack(*playlist).duration;
    const bool several = playlist->tracks.size() >= 2;
    // The fade-out starts 2000 ms before the end; the window is two frames wide, and a second
    // call on the next frame goes on with the same fade.
    const float fadeStart = duration - 2000.0f;
    // Example: sort_0 lasts 335937 ms, so fadeStart is 333937. With 16 ms frames the stop fires
    // while elapsed is in [333921, 333953).
    if (several && fadeStart > table.elapsed - ms && fadeStart <= table.elapsed + ms)
        StopPlaylistTrack(2000.0f);
    if (table.elapsed >= duration) {
        table.elapsed = 0.0f;
        // A single-track list only has its clock reset; no new Play call is made.
        if (several) {
            playlist->index = NextIndex(*playlist, playlist->index);
            PlayPlaylistTrack(2000.0f);
        }
    }
}
