#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

namespace ZQ::TestSupport {

// What a kill, a crash or a player may leave under a name the game writes through: a named pipe
// nobody reads (a plain open for writing waits on it for ever), links to a file of the player's
// and to a device, a folder with something in it.
enum class EPlanted { Pipe, LinkToFile, LinkToDevice, Folder };

struct CPlantedKind {
    EPlanted kind;
    const char* name;
};
inline constexpr CPlantedKind kPlantedKinds[] = {{EPlanted::Pipe, "named pipe"},
                                                 {EPlanted::LinkToFile, "link to a file of the player's"},
                                                 {EPlanted::LinkToDevice, "link to /dev/zero"},
                                                 {EPlanted::Folder, "folder"}};

// One such entry at a path, and what it reaches: `outside` is the player's file a link points at
// (or the file inside the folder). Made again by each Plant.
class CPlantedEntry {
public:
    static constexpr const char* kOutsideBytes = "a file of the player's, not the game's";

    CPlantedEntry(std::filesystem::path at, std::filesystem::path outside)
        : m_at(std::move(at)), m_outside(std::move(outside)) {}

    // False when the file system would not make it.
    bool Plant(EPlanted kind) {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::remove_all(m_at, error);
        fs::create_directories(m_at.parent_path(), error);
        m_kind = kind;
        switch (kind) {
            case EPlanted::Pipe:
                return mkfifo(m_at.c_str(), 0600) == 0;
            case EPlanted::LinkToFile:
                fs::create_directories(m_outside.parent_path(), error);
                std::ofstream(m_outside, std::ios::binary | std::ios::trunc) << kOutsideBytes;
                fs::create_symlink(m_outside, m_at, error);
                return !error;
            case EPlanted::LinkToDevice:
                fs::create_symlink("/dev/zero", m_at, error);
                return !error;
            case EPlanted::Folder:
                fs::create_directories(m_at / "inside", error);
                std::ofstream(m_at / "inside" / "kept", std::ios::binary) << kOutsideBytes;
                return !error;
        }
        return false;
    }

    // What a write beside the entry or in its place must leave as it was: the file a link points
    // at, a folder and what it holds. Empty when all is well, else what is wrong.
    std::string Untouched() const {
        namespace fs = std::filesystem;
        auto bytes = [](const fs::path& path) {
            std::ifstream in(path, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        };
        if (m_kind == EPlanted::LinkToFile && bytes(m_outside) != kOutsideBytes)
            return "the file the link points at was written";
        std::error_code error;
        if (m_kind == EPlanted::Folder && (!fs::is_directory(fs::symlink_status(m_at, error)) ||
                                           bytes(m_at / "inside" / "kept") != kOutsideBytes))
            return "the folder or what it holds changed";
        return {};
    }

    const std::filesystem::path& At() const { return m_at; }

private:
    std::filesystem::path m_at;
    std::filesystem::path m_outside;
    EPlanted m_kind = EPlanted::Pipe;
};

}  // namespace ZQ::TestSupport
