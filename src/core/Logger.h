#pragma once
#include <exception>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "base/CallSite.h"
#include "base/Callback.h"
#include "core/LogLevel.h"

namespace QVGame {

// The framework's one way to log, for C++ and Lua. A message below logLevel is dropped before
// anything is formatted; an accepted one is queued for the console (which passes it to the
// host's native log) and, with isLogFile on, appended to the runtime log file. Logger's own
// messages never go to the engine's log, so they reach the file once.
//
// The engine's messages, from any thread, reach the log callbacks once the first callback has
// been added or removed; switching the file on adds the file's own. The level filter does not
// apply to them. A failing file write never reaches the code that logged: after 5 in a row the
// file switches itself off.
//
// Format arguments are a list of texts (a Lua table of strings), placed by "{0}", "{1}"...; a
// bad format raises Engine::FormatError. Errors name their caller: C++ callers fill `site` by
// default, the Lua binding fills it with the script's file and line.
class Logger {
public:
    using LogCallback = Engine::Callback<void(const std::string& condition,
                                              const std::string& stackTrace, LogLevel level)>;

    QV_PROPERTY static LogLevel logLevel();
    QV_PROPERTY static void logLevel(LogLevel value);
    QV_PROPERTY static bool isLogFile();
    QV_PROPERTY static void isLogFile(bool value);
    QV_PROPERTY static bool isDebugBuild();

    static void Log(const std::string& text);
    // Formats only when arguments are given.
    static void LogFormat(const std::string& format, const std::vector<std::string>& arguments);
    static void LogWarning(const std::string& text);
    static void LogWarningFormat(const std::string& format,
                                 const std::vector<std::string>& arguments);
    // "[ERROR] text\nfile:line【function】" of the caller.
    static void LogError(const std::string& text, Engine::CallSite site = Engine::CallSite::Here());
    // Always formats, even without arguments.
    static void LogErrorFormat(const std::string& format, const std::vector<std::string>& arguments,
                               Engine::CallSite site = Engine::CallSite::Here());
    // Logs at Error when `level` passes the filter. A file under "/Assets/" is shown from
    // "Assets/"; a site without a file as "Unknown file".
    QV_HIDDEN static void LogErrorWithStack(const std::string& text, LogLevel level,
                                            const Engine::CallSite& site);
    // Hands the exception to the crash reporter (whatever the level), then logs its type,
    // message, inner exception, the native stack here and the caller.
    QV_HIDDEN static void LogException(const std::exception& exception,
                                       Engine::CallSite site = Engine::CallSite::Here());

    // For worker threads. They log only inside the engine's editor, which this engine does
    // not have, so outside tools they do nothing at all (not even the crash report).
    static void LogConsole_MultiThread(const std::string& format,
                                       const std::vector<std::string>& arguments);
    QV_HIDDEN static void LogException_MultiThread(
        const std::exception& exception, Engine::CallSite site = Engine::CallSite::Here());

    // Appends the text unchanged, whatever the switch; failures raise Engine::IoError.
    static void LogToFile(const std::string& text);
    // The file's full path, fixed at its first use for the rest of the process.
    static std::string GetLogPath();
    static bool HasLogFile();
    // Closes the file; a later write reopens it.
    static void Close();
    static void ClearConsole();

    // Callbacks run on the thread that logged, one message at a time. They may add or remove
    // callbacks (the file's own switches itself off from inside one).
    QV_HIDDEN static void AddLogCallback(const LogCallback& callback);
    QV_HIDDEN static void RemoveLogCallback(const LogCallback& callback);
};

}  // namespace QVGame
