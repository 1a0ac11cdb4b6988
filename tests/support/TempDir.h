#pragma once
// A fresh directory for one test, removed with everything in it when the test ends.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/File.h"

namespace qvtest {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvtest-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // The path of name inside the directory.
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file below the directory, making its folders; returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        const std::string p = *this / name;
        std::filesystem::create_directories(std::filesystem::path(p).parent_path());
        qv::WriteTextFileAtomic(p, text);
        return p;
    }

private:
    std::string path_;
};

}  // namespace qvtest
