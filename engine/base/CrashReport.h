#pragma once
#include <functional>
#include <string>

namespace qv {

// One failure handed to the crash-reporting service: the exception's type and message and the
// native stack where it was reported.
struct CrashReport {
    std::string type;
    std::string message;
    std::string stack;
};

using CrashReporter = std::function<void(const CrashReport& report)>;

// The platform layer installs the host's reporter here; an empty one restores the default,
// which writes each report to its own file in "crashes/" of the persistent data directory
// (made on the first report). Reporting never throws: a failing reporter is echoed to
// standard error. Safe on any thread; the reporter runs on the reporting thread.
void SetCrashReporter(CrashReporter reporter);
void ReportCrash(const CrashReport& report);

// What the default reporter does: writes the report to a new file in that folder.
void WriteCrashReportFile(const CrashReport& report);

// The default reporter's folder: "<persistent data>/crashes/".
std::string CrashReportFolder();

}  // namespace qv
