// The settings file "Setting" in the per-user save folder: four int32 values of the manager,
// then whatever the subscribers of the settings events write (the players' save data).
#include <algorithm>
#include <string>
#include <string_view>

#include "framework/base/StringUtil.h"
#include "framework/properties/GameProperties.h"
#include "framework/streams/DataFileStreams.h"
#include "framework/streams/StreamEncoding.h"
#include "gui/manager/GameManager.h"
#include "platform/Log.h"
#include "platform/os/Folders.h"

namespace ZQ::HGENS {

namespace {

constexpr const char* kSettingNames[4] = {"SoundVolume", "MusicVolume", "CustomCursor", "FullScreen"};
constexpr int kSettingDefaults[4] = {50, 50, 0, 1};
constexpr int kSettingsBytes = 16;
// Far more than a save holds: a profile takes about a hundred bytes for each level played and
// thirty-five for each item placed, so a hundred players through two hundred levels with forty
// items in each stay below 32 MiB. A larger file is damage, kept aside without being read.
constexpr int64_t kMaxSettingBytes = 64ll << 20;
// Each damaged start keeps its file: "Setting.damaged", "Setting.damaged.2", … up to this many.
constexpr int kKeptDamagedFiles = 100;

// Volumes 0..100, the two flags 0 or 1, whatever the file held.
int ClampSetting(int index, int value) {
    if (index < 2) return std::clamp(value, 0, 100);
    return value != 0 ? 1 : 0;
}

// The title as a folder name: without the characters a Windows file name cannot hold.
std::string SaveFolderName(const std::string& title) {
    std::string name;
    for (char c : title)
        if (std::string_view("\\/:*?\"<>|").find(c) == std::string_view::npos) name += c;
    return name;
}

}  // namespace

std::wstring CGameManager::GetSavePath(const std::wstring& fileName) {
    const char* title = m_context.hge->System_GetStateString(HGE_TITLE);
    return SavePathFor(title ? title : "", fileName);
}

std::wstring CGameManager::SavePathFor(const std::string& title, const std::wstring& fileName) {
    std::string folder;
    // Without a save folder the file goes to the working folder, never to the root.
    if (Platform::GetUserDataFolder(folder)) {
        const std::string saveFolder = folder + "/" + SaveFolderName(title);
        // Every load and save asks again: a folder that cannot be made is named once, until it
        // can be or another one cannot.
        static Platform::CRepeatedFailure reported;
        if (Platform::CreateFolder(saveFolder)) {
            reported.Clear();
            return Utf8ToWide(saveFolder) + L"/" + fileName;
        }
        if (reported.IsNew(saveFolder))
            Platform::Log("Can't create the save folder \"%s\"; the game saves in the working folder",
                          saveFolder.c_str());
    }
    return L"./" + fileName;
}

void CGameManager::SaveSettings() {
    if (m_settingFileUnreadable) {
        Platform::Log("The setting file could not be read in this run; it is not saved over");
        return;
    }
    THolder<IDataOutputStream> out = CreateDataOutputStream(EWrittenPermissions::KeptFromOld);
    if (!out->OpenW(GetSavePath(L"Setting"))) {
        Platform::Log("Cant't Save Setting");
        return;
    }
    THolder<CGameProperties> properties = GetGameProperties();
    for (int i = 0; i < 3; ++i)
        WriteBigEndianInt32(properties->GetInt(kSettingNames[i]), *out);
    WriteBigEndianInt32(m_context.hge->System_GetStateBool(HGE_WINDOWED) ? 0 : 1, *out);
    FireSettingsSaving(out);
    // The file is replaced only when every byte reached the disk; otherwise the old one stays.
    if (!out->Close()) Platform::Log("Cant't Save Setting");
}

void CGameManager::LoadSettings() {
    m_settingFileUnreadable = false;
    if (!ReadSettingsFile()) DefaultSettings();
    m_context.hge->System_SetStateBool(HGE_WINDOWED, GetGameProperties()->GetInt("FullScreen") == 0);
}

bool CGameManager::ReadSettingsFile() {
    const std::wstring path = GetSavePath(L"Setting");
    THolder<IDataInputStream> in = CreateDataInputStream();
    if (!in->OpenW(path)) {
        if (!Platform::IsPathMissing(WideToUtf8(path))) KeepUnreadableFile(path);
        return false;
    }
    if (in->Remaining() > kMaxSettingBytes) {
        Platform::Log("Setting file of %lld bytes, more than a save holds; using the default settings",
                      static_cast<long long>(in->Remaining()));
        KeepDamagedFile(path);
        return false;
    }
    if (in->Remaining() < kSettingsBytes) {
        Platform::Log("Setting file too short; using the default settings");
        KeepDamagedFile(path);
        return false;
    }
    THolder<CGameProperties> properties = GetGameProperties();
    for (int i = 0; i < 4; ++i)
        properties->SetInt(kSettingNames[i], ClampSetting(i, ReadInt32(*in)));
    FireSettingsLoaded(in);
    if (in->Failed()) {
        Platform::Log("Setting file damaged; using the default settings");
        KeepDamagedFile(path);
        return false;
    }
    return true;
}

// The next save replaces the file, so it is moved aside first for the player to get back; moved,
// not copied, as a damaged file may be of any size. Where it cannot be moved it stays the only
// copy, and nothing in this run saves over it.
void CGameManager::KeepDamagedFile(const std::wstring& path) {
    const std::string from = WideToUtf8(path);
    std::string kept;
    if (Platform::RenameToFreeName(from, from + ".damaged", kKeptDamagedFiles, kept)) {
        Platform::Log("Damaged setting file kept as \"%s\"", kept.c_str());
        return;
    }
    Platform::Log(
        "Can't keep the damaged setting file \"%s\" aside; using the default settings and leaving the "
        "file as it is",
        from.c_str());
    m_settingFileUnreadable = true;
}

// A file that is there but cannot be read (no permission, a failing disk) may hold every player:
// the run goes on with the defaults, and no save of it replaces the file.
void CGameManager::KeepUnreadableFile(const std::wstring& path) {
    Platform::Log(
        "Can't read the setting file \"%s\"; using the default settings and leaving the file as it is",
        WideToUtf8(path).c_str());
    m_settingFileUnreadable = true;
}

void CGameManager::DefaultSettings() {
    THolder<CGameProperties> properties = GetGameProperties();
    for (int i = 0; i < 4; ++i)
        properties->SetInt(kSettingNames[i], kSettingDefaults[i]);
    FireSettingsDefaulted();
}

}  // namespace ZQ::HGENS
