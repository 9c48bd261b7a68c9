#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace ZQ::TestSupport {

// A new folder of its own below $TMPDIR (else /tmp), removed with everything in it when the object
// goes, so that test runs of two builds at once never share a file.
class CTempFolder {
public:
    explicit CTempFolder(const std::string& prefix = "quillory") {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
        if (mkdtemp(pattern.data())) m_path = pattern;
        EXPECT_FALSE(m_path.empty()) << "can't make a folder like " << pattern;
    }
    ~CTempFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Makes a folder the working folder for its lifetime; the engine's loader reads from there when no
// pack is attached.
class CWorkingFolder {
public:
    explicit CWorkingFolder(const std::filesystem::path& path) : m_old(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~CWorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(m_old, ignored);
    }
    CWorkingFolder(const CWorkingFolder&) = delete;
    CWorkingFolder& operator=(const CWorkingFolder&) = delete;

private:
    std::filesystem::path m_old;
};

}  // namespace ZQ::TestSupport
