/*
 * Hands each failure to an installed handler or, without one, writes it to a text file of its own.
 * The handler sits in one process-wide slot behind a mutex, which SetCrashReporter fills and
 * ReportCrash copies from. Errors derived from std::exception, raised by the handler or by the
 * file writer, end in the log and do not reach the code that reported.
 */
#include "base/CrashReport.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "base/Log.h"
#include "base/Paths.h"

namespace qv {
namespace {

struct Reporter {
    std::mutex lock;
    CrashReporter installed;
};

Reporter& registry() {
    static Reporter* r = new Reporter;  // a failure may be reported as late as exit
    return *r;
}
// Atomic because several threads may be building a name at once.
std::atomic<int> g_sequence{0};

// Named by local time and a sequence number, so reports of one millisecond stay apart.
std::string ReportName() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    // localtime_r fills our own struct, where localtime would share one static buffer between
    // threads.
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    // The remainder is the part below one second; 7 ms is padded to 007, so names of one second
    // sort by millisecond.
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    char name[64];
    std::snprintf(name, sizeof name, "%s_%03d_%d.txt", stamp, int(ms), g_sequence++);
    return name;
}

}  // namespace

// Written beside its target and renamed, so a reader never sees half a report.
void WriteCrashReportFile(const CrashReport& report) {
    namespace fs = std::filesystem;
    fs::path folder = CrashReportFolder();
    fs::create_directories(folder);
    fs::path target = folder / ReportName();
    fs::path temp = target;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << report.type << ": " << report.message << '\n' << report.stack;
        // Flushed here so that a full disk shows in the stream state before the rename; the
        // destructor would swallow that error.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    fs::rename(temp, target);
}

void SetCrashReporter(CrashReporter reporter) {
    std::lock_guard g(registry().lock);
    registry().installed = std::move(reporter);
}

void ReportCrash(const CrashReport& report) {
    // The copy is called outside the lock: a reporter that itself calls SetCrashReporter would
    // otherwise deadlock on the mutex.
    CrashReporter installed;
    {
        std::lock_guard g(registry().lock);
        installed = registry().installed;
    }
    try {
        if (installed)
            installed(report);
        else
            WriteCrashReportFile(report);
    } catch (const std::exception& e) {
        EchoLog(LogType::Error, std::string("crash report failed: ") + e.what());
    }
}

std::string CrashReportFolder() {
    return Paths::PersistentData() + "/crashes/";
}

}  // namespace qv
