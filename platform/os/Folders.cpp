/*
 * Finds the per-user data and cache folders from the XDG environment variables or the home folder,
 * creates chains of folders, and moves files to unused names. HomeFolder prefers an absolute $HOME
 * and falls back to the password database. Both folder lookups build on it and strip trailing
 * slashes. CreateFolders passes each slash-ended prefix to CreateFolder, which also accepts a
 * directory that is already there. RenameToFreeName asks the kernel not to replace an existing
 * file, and falls back to a look-then-rename where the file system cannot refuse.
 */
#include "platform/os/Folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/Log.h"

namespace ZQ::Platform {

namespace {

// Returns an empty string when neither source gives an absolute path, and callers read empty as
// "no home".
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // If the strings of the entry do not fit in this buffer, getpwuid_r fails with ERANGE and the
    // result is empty.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

}  // namespace

// False for an empty path. A failed mkdir still counts as success when the name is taken by a
// directory; a plain file of that name gives false.
bool CreateFolder(const std::string& path, unsigned mode) {
    if (path.empty()) return false;
    if (mkdir(path.c_str(), mode_t(mode)) == 0) return true;
    struct stat info {};
    // errno is tested before stat runs, because stat may overwrite it.
    return errno == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The search starts at index 1 so the leading '/' of an absolute path gives no empty prefix:
// "/home/a/b" creates "/home", then "/home/a", then "/home/a/b".
bool CreateFolders(const std::string& path, unsigned mode) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (!CreateFolder(path.substr(0, slash), mode)) return false;
    return CreateFolder(path, mode);
}

// An unreadable path (EACCES) gives false, so callers never treat it as absent.
bool IsPathMissing(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// With tries = 3 the names are base, base.2 and base.3. With tries of 0 or less the loop is
// skipped and the call fails with the log line.
bool RenameToFreeName(const std::string& from, const std::string& base, int tries, std::string& taken) {
    for (int i = 1; i <= tries; ++i) {
        const std::string to = i == 1 ? base : base + "." + std::to_string(i);
        int result = renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        // A file system that cannot refuse to replace: look first (the game alone renames there).
        if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
            if (IsPathMissing(to))
                result = std::rename(from.c_str(), to.c_str());
            else
                errno = EEXIST;
        }
        if (result == 0) {
            taken = to;
            return true;
        }
        // Any error other than a taken name stops the search at once.
        if (errno != EEXIST) {
            Log("Can't rename \"%s\" to \"%s\" (error %d)", from.c_str(), to.c_str(), errno);
            return false;
        }
    }
    // The count is tries - 1 because the first attempt is base itself.
    Log("Can't rename \"%s\": \"%s\" and the %d names after it are taken", from.c_str(), base.c_str(),
        tries - 1);
    return false;
}

// $XDG_DATA_HOME counts only when it is absolute. A home of "/" is rejected, so the result is
// never "/.local/share".
bool GetUserDataFolder(std::string& folder) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        folder = xdg;
    } else {
        std::string home = HomeFolder();
        folder = home.empty() || home == "/" ? std::string() : home + "/.local/share";
    }
    // This keeps a lone "/" (size 1); the check below then rejects it. For example, "/d//" becomes
    // "/d".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // Every load and save asks again: a folder that cannot be made is named once.
    static CRepeatedFailure reported;
    // Mode 0700 applies to every part that is missing, the parents included.
    if (!folder.empty() && folder != "/" && CreateFolders(folder, 0700)) {
        reported.Clear();
        return true;
    }
    if (reported.IsNew(folder))
        Log("No per-user data folder ('%s'); using the working folder", folder.c_str());
    folder = ".";
    return false;
}

// The same lookup as the data folder, but nothing is created. The result is false when only an
// empty path or "/" is left.
bool GetUserCacheFolder(std::string& folder) {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') {
        folder = xdg;
    } else {
        const std::string home = HomeFolder();
        folder = home.empty() || home == "/" ? std::string() : home + "/.cache";
    }
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return !folder.empty() && folder != "/";
}

// readlink writes no terminating NUL. A result that fills the whole buffer may be cut off, so it
// is refused. "/opt/g/bin/game" gives "/opt/g/bin/".
std::string GetExecutableFolder() {
    std::vector<char> buffer(4096);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || size_t(n) >= buffer.size()) return {};
    std::string path(buffer.data(), size_t(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace ZQ::Platform
