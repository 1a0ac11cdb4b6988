/*
 * Fixes one log path per process and appends text to that file under a lock. Write gets the name
 * from Path, which builds it once for whichever caller comes first, and opens the stream when none
 * is open. Path does not take _fileLocker, so Write can call it while holding that lock.
 */
#include "core/LogFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Paths.h"

namespace QVGame {
namespace {

std::once_flag g_pathOnce;
const std::string* g_path = nullptr;  // never freed: workers may still log at exit

std::mutex _fileLocker;
std::FILE* _fileStream = nullptr;

std::tm LocalNow(int* millisecond) {
    using namespace std::chrono;
    // One reading of the clock serves both results, so the millisecond belongs to the second in
    // the returned tm.
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    if (millisecond)
        *millisecond = int(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return local;
}

void FixPath() {
    namespace fs = std::filesystem;
    int ms = 0;
    std::tm local = LocalNow(&ms);
    fs::path folder = fs::absolute(fs::path(qv::Paths::PersistentData()) / "logs/runtime/");
    // A folder that cannot be made shows up as the failure of the first open, which the
    // logger counts like any other failed write.
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    g_path = new std::string((folder / LogFile::FileName(local, ms)).string());
}

[[noreturn]] void Fail(const char* what, const std::string& path, int error) {
    throw Engine::IoError(std::string(what) + " " + path + ": " + std::strerror(error));
}

}  // namespace

std::string LogFile::Path() {
    std::call_once(g_pathOnce, FixPath);
    return *g_path;
}

bool LogFile::Exists() {
    std::error_code ec;
    return std::filesystem::is_regular_file(Path(), ec);
}

void LogFile::Write(const std::string& text) {
    std::lock_guard g(_fileLocker);
    std::string path = Path();
    if (!_fileStream) {
        // On failure the stream stays null, so the next Write tries to open the file again.
        _fileStream = std::fopen(path.c_str(), "ab");
        if (!_fileStream) Fail("Cannot open", path, errno);
    }
    // Cleared so that an older errno is not reported as the reason; EIO stands in when the failed
    // call sets none.
    errno = 0;
    size_t written = std::fwrite(text.data(), 1, text.size(), _fileStream);
    if (std::fflush(_fileStream) != 0 || written != text.size()) {
        int error = errno ? errno : EIO;
        // The stream stays open after a failed write; clearing its error flag lets the next Write
        // start afresh.
        std::clearerr(_fileStream);
        Fail("Cannot write", path, error);
    }
}

void LogFile::Close() {
    std::lock_guard g(_fileLocker);
    if (_fileStream) std::fclose(_fileStream);
    _fileStream = nullptr;
}

std::string LogFile::FileName(const std::tm& local, int millisecond) {
    // tm counts years from 1900 and months from 0, so 126 and 2 give 2026 and 3.
    return qv::FormatN("{0}{1}{2}_{3:00}_{4:00}_{5:00}_{6}.txt", local.tm_year + 1900,
                       local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                       millisecond);
}

std::string LogFile::TimeStamp() {
    std::tm local = LocalNow(nullptr);
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    return qv::FormatN("[{0}]", clock);
}

}  // namespace QVGame
