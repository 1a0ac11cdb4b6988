/*
 * Wraps single-file operations of the system and the base library, and converts between project
 * paths and full paths. Most operations first ask whether the source is a file and return quietly
 * if not; later failures raise, while the text writers and the MD5 turn them into a logged message
 * and a plain result. Both kinds of move share one helper that decides about replacing and about
 * crossing file systems. The path conversions depend on the data path, the one piece of shared
 * state, which is read and set under a lock.
 */
#include "core/XFileTools.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "base/Digest.h"
#include "base/Error.h"
#include "base/File.h"
#include "base/Log.h"
#include "base/Path.h"

namespace QVGame {
namespace {

namespace fs = std::filesystem;

// The length of "Assets", the folder that project paths begin with.
constexpr size_t kAssetsLength = 6;

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    throw Engine::IoError(what + " " + path + ": " + std::strerror(err));
}

// stat follows links, so a link counts as what it points to. A stat that fails for whatever reason
// counts as no file, and anything other than a directory counts as one.
bool IsFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Renames a file; across file systems it copies and then deletes the source.
void MoveFile(const std::string& src, const std::string& dst, bool replace) {
    // rename replaces an existing file without asking, so this test has to come first.
    if (!replace && ::access(dst.c_str(), F_OK) == 0)
        Fail("cannot move " + src + " to", dst, EEXIST);
    if (::rename(src.c_str(), dst.c_str()) == 0) return;
    if (errno != EXDEV) Fail("cannot move " + src + " to", dst, errno);
    // The source is deleted only after the copy, so a copy that raises leaves it in place.
    qv::CopyFileAtomic(src, dst, replace);
    if (::unlink(src.c_str()) != 0) Fail("cannot delete", src, errno);
}

std::mutex g_dataPathLock;
// Callers hold g_dataPathLock. The default is built from the working directory at the first call,
// so changing directory later does not alter it.
std::string& DataPathSetting() {
    static std::string path = (fs::current_path() / "Assets").string();
    return path;
}

}  // namespace

bool XFileTools::Exists(const std::string& path) {
    return IsFile(path);
}

bool XFileTools::WriteAllText(const std::string& path, const std::string& content) {
    try {
        qv::WriteTextFileAtomic(path, content);
        return true;
    } catch (const std::exception&) {
        qv::LogWarning("error Write " + path);
        return false;
    }
}

bool XFileTools::AppendAllText(const std::string& path, const std::string& content) {
    try {
        qv::AppendFile(path, qv::AsBytes(content));
        return true;
    } catch (const std::exception&) {
        qv::LogWarning("error WriteAppend " + path);
        return false;
    }
}

std::string XFileTools::ReadAllText(const std::string& fullPath) {
    return qv::ReadTextFile(fullPath);
}

void XFileTools::Move(const std::string& srcPath, const std::string& destPath, bool isMoveMeta) {
    if (!IsFile(srcPath)) return;
    MoveFile(srcPath, destPath, false);
    // The side file becomes the source of the next call, so "a", "a.meta" and "a.meta.meta" follow
    // one another until one is missing. The file itself goes first and stays moved if a side file
    // raises.
    if (isMoveMeta && IsFile(srcPath + ".meta")) Move(srcPath + ".meta", destPath + ".meta", true);
}

void XFileTools::MoveEx(const std::string& srcPath, const std::string& destPath) {
    if (!IsFile(srcPath)) return;
    // Deleting the destination first would delete the source when both name one file.
    std::error_code ec;
    // A missing destination gives false, whatever ec holds, so the move goes on.
    if (fs::equivalent(srcPath, destPath, ec)) return;
    // rename replaces the destination in one step, so no moment passes without either file.
    MoveFile(srcPath, destPath, true);
}

void XFileTools::Create(const std::string& path) {
    if (path.empty()) return;
    // O_EXCL makes the test and the creation one step: a path that exists fails with EEXIST, keeps
    // its contents and counts as done.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    if (errno != EEXIST) Fail("cannot create", path, errno);
}

void XFileTools::Delete(const std::string& path) {
    if (!IsFile(path)) return;
    // ENOENT means the file vanished after the test, so there is nothing left to delete.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) Fail("cannot delete", path, errno);
}

void XFileTools::Copy(const std::string& srcPath, const std::string& dstPath, bool overwrite) {
    if (!IsFile(srcPath)) return;
    qv::CopyFileAtomic(srcPath, dstPath, overwrite);
}

// The prefix is cut by length, not compared. With the data path "/g/Assets", "Assets/a.png" leaves
// "/a.png" and gives "/g/Assets/a.png".
std::string XFileTools::GetFileFullPath(const std::string& assetPath) {
    if (assetPath.empty()) return "";
    const std::string rest =
        assetPath.size() > kAssetsLength ? assetPath.substr(kAssetsLength) : "";
    return DataPath() + rest;
}

std::string XFileTools::GetFileRelativePath(const std::string& fullPath) {
    if (fullPath.empty()) return "";
    const std::string data = DataPath();
    // Keeps the data path's last six characters in the result: "/g/Assets" has nine, so start is 3
    // and "/g/Assets/a.png" becomes "Assets/a.png".
    const size_t start = data.size() >= kAssetsLength ? data.size() - kAssetsLength : 0;
    if (fullPath.size() < start)
        throw Engine::IoError("cannot make a project path of " + fullPath +
                              ": it is shorter than the data path");
    return fullPath.substr(start);
}

std::string XFileTools::GetFolderPath(const std::string& filePath) {
    if (!IsFile(filePath)) return "";
    const std::string path = qv::ToLowerAscii(qv::ToSlash(filePath));
    const size_t cut = path.rfind('/');
    if (cut == std::string::npos)
        throw Engine::IoError("cannot take the folder of " + filePath + ": it has no separator");
    return path.substr(0, cut);
}

std::string XFileTools::GetMD5(const std::string& fileName) {
    try {
        return qv::Md5FileHex(fileName);
    } catch (const std::exception& e) {
        qv::LogInfo(e.what());
        return "";
    }
}

// Returns a copy made under the lock, so a later SetDataPath does not change the caller's text.
std::string XFileTools::DataPath() {
    std::lock_guard g(g_dataPathLock);
    return DataPathSetting();
}

void XFileTools::SetDataPath(const std::string& path) {
    std::lock_guard g(g_dataPathLock);
    DataPathSetting() = path;
}

}  // namespace QVGame
