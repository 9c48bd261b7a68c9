#pragma once

#include <string>

namespace ZQ::Platform {

// The per-user application-data folder, in place of the Windows one: $XDG_DATA_HOME (when
// absolute), else ~/.local/share; the missing parts are created with mode 0700. When no folder
// can be determined or created the result is false and folder is "." (the working folder), so a
// caller appending "/" + name never writes to the file-system root.
bool GetUserDataFolder(std::string& folder);

// The per-user cache folder: $XDG_CACHE_HOME (when absolute), else ~/.cache; not created here.
// False when there is none.
bool GetUserCacheFolder(std::string& folder);

// The folder holding the running executable, with a trailing '/'; empty when unknown.
std::string GetExecutableFolder();

// Creates one folder; true when it exists afterwards (an existing folder is fine).
bool CreateFolder(const std::string& path, unsigned mode = 0777);

// Creates a folder and every missing parent with the given mode.
bool CreateFolders(const std::string& path, unsigned mode = 0777);

// True only when the system says nothing is there: a file it cannot even look at may exist.
bool IsPathMissing(const std::string& path);

// Moves a file to the first free name of base, base + ".2", base + ".3", … (tries names at most),
// never replacing what is there already; true with the name it took in taken.
bool RenameToFreeName(const std::string& from, const std::string& base, int tries, std::string& taken);

}  // namespace ZQ::Platform
