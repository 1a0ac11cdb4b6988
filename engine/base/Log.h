#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "base/Annotate.h"

namespace qv {

// The engine's own log, the one the host's console shows. The framework's logger hooks it.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

using LogHandler =
    std::function<void(const std::string& message, const std::string& stack, LogType type)>;

// Logs from any thread. Errors and exceptions carry the native stack.
void Log(LogType type, std::string_view message);
inline void LogInfo(std::string_view m) {
    Log(LogType::Log, m);
}
inline void LogWarning(std::string_view m) {
    Log(LogType::Warning, m);
}
inline void LogError(std::string_view m) {
    Log(LogType::Error, m);
}

// A threaded handler runs on the thread that logged; the others only see messages logged on
// the main thread. Handlers may add or remove handlers; a removed one is not called again.
int AddLogHandler(LogHandler handler, bool threaded);
void RemoveLogHandler(int id);

// Whether messages are echoed to standard error (on by default).
void SetLogEcho(bool on);
// Prints the message to standard error as Log does, when echo is on; no handler sees it.
void EchoLog(LogType type, std::string_view message);

// The host's own log (the phone's system log). The platform layer installs the writer; until
// then nothing is written there. The writer runs on the calling thread, whichever it is.
using NativeLogWriter = std::function<void(LogType type, const std::string& message)>;
void SetNativeLogWriter(NativeLogWriter writer);
// False, and nothing written, when no writer is installed.
bool WriteNativeLog(LogType type, const std::string& message);

// The native call stack below the caller, one frame a line.
std::string StackTrace(int skip = 1);

}  // namespace qv
