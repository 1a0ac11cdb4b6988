/*
 * Filters messages by level, words them and sends them to the console and the runtime log file.
 * The public log methods test the level and pass the finished text to Emit, which queues it for
 * the console and calls FileHandler directly. The engine's messages reach the same FileHandler by
 * another way, as a callback that isLogFile adds and removes. Both ways share the switch and the
 * error count, so failed writes from either add up.
 */
#include "core/Logger.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "base/CrashReport.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/ConsoleWindow.h"
#include "core/LogCallbacks.h"
#include "core/LogFile.h"

namespace QVGame {
namespace {

constexpr int kMaxFileErrors = 5;

// Written from whichever thread logged: the engine's messages come from any of them.
std::atomic<LogLevel> g_logLevel{LogLevel::Warning};
std::atomic<bool> _isLogFile{false};
std::atomic<int> errorCount{0};

std::mutex g_switchLock;  // keeps the switch and the file's callback in step

// This engine has no editor: the desktop build is the client itself.
bool IsEditor() {
    static const bool s_isEditor = false;
    return s_isEditor;
}

qv::LogType TypeOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return qv::LogType::Warning;
        case LogLevel::Error:
            return qv::LogType::Error;
        case LogLevel::Exception:
            return qv::LogType::Exception;
        default:
            return qv::LogType::Log;
    }
}

bool Accepts(LogLevel level) {
    // Relies on the numeric order of LogLevel: at the default Warning (2), Info (1) is dropped and
    // Error (3) passes; at None (5) even Exception (4) is dropped.
    return level >= g_logLevel.load(std::memory_order_relaxed);
}

std::vector<qv::FormatArg> Arguments(const std::vector<std::string>& texts) {
    return {texts.begin(), texts.end()};
}

void FileHandler(const std::string& text, const std::string& stack, LogLevel level) {
    // Emit calls this whatever the switch says, and a delivery already under way may still hold a
    // callback list from before the switch-off, so the switch is tested here.
    if (!_isLogFile.load()) return;
    // From Warning up, the entry starts on a fresh line after a blank one and is followed by its
    // stack; Info takes a single line.
    std::string line = level >= LogLevel::Warning
                           ? qv::FormatN("\n{0} {1}\n{2}\n", LogFile::TimeStamp(), text, stack)
                           : qv::FormatN("{0} {1}\n", LogFile::TimeStamp(), text);
    try {
        Logger::LogToFile(line);
        // Only failures in a row count: four failures and then one success bring the count back to
        // 0.
        errorCount = 0;
        return;
    } catch (const std::exception& e) {
        try {
            // A second, shorter attempt that records why the first failed. Even when it succeeds,
            // the message counts as a failure.
            Logger::LogToFile(qv::FormatN("LogFileError: {0}, {1}\n", text, e.what()));
        } catch (const std::exception&) {
            // Counted below all the same; nothing leaves the handler.
        }
    }
    // The fifth failure in a row makes the count 5 and turns the file off. This takes
    // g_switchLock, so the handler must not be called with that lock held.
    if (++errorCount >= kMaxFileErrors) Logger::isLogFile(false);
}

const Logger::LogCallback& FileCallback() {
    // One shared object, so that the callback removed at switch-off compares equal to the one
    // added; it is never freed, since logging may go on during exit.
    static const Logger::LogCallback* callback = new Logger::LogCallback(FileHandler);
    return *callback;
}

// The stack-trace text that Logger's own messages carry into the file: none.
const std::string logToFileTrace;

void Emit(LogLevel level, const std::string& text) {
    ConsoleWindow::Push(text, TypeOf(level));
    FileHandler(text, logToFileTrace, level);
}

std::string TypeName(const std::exception& e) {
    int status = 0;
    // The demangler allocates the name with malloc, so it is copied into a string and then
    // released with free, which accepts null when demangling failed.
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(e).name();
    std::free(name);
    // std::throw_with_nested wraps the thrown type; the report names the one the code threw.
    const std::string wrapper = "std::_Nested_exception<";
    // For example, "std::_Nested_exception<std::runtime_error>" loses the 23 characters of the
    // wrapper and the closing bracket, which leaves "std::runtime_error".
    if (out.starts_with(wrapper) && out.ends_with(">"))
        out = out.substr(wrapper.size(), out.size() - wrapper.size() - 1);
    return out;
}

std::string InnerMessage(const std::exception& e) {
    auto* nested = dynamic_cast<const std::nested_exception*>(&e);
    // Empty for an exception thrown without nesting, and for one that was nested while no other
    // exception was being handled.
    if (!nested || !nested->nested_ptr()) return {};
    try {
        std::rethrow_exception(nested->nested_ptr());
    } catch (const std::exception& inner) {
        // Goes one level deep: an exception nested inside the inner one is not listed.
        return qv::FormatN("InnerException: {0}\n", inner.what());
    }
}

}  // namespace

LogLevel Logger::logLevel() {
    return g_logLevel.load();
}
void Logger::logLevel(LogLevel value) {
    g_logLevel = value;
}
bool Logger::isLogFile() {
    return _isLogFile.load();
}

void Logger::isLogFile(bool value) {
    std::lock_guard g(g_switchLock);
    // Setting the value it already has changes nothing, so the callback is never added twice and
    // each removal matches one addition.
    if (_isLogFile.exchange(value) == value) return;
    if (value) {
        // A fresh start: failures before the last switch-off are not held against it.
        errorCount = 0;
        AddLogCallback(FileCallback());
    } else {
        RemoveLogCallback(FileCallback());
    }
}

bool Logger::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void Logger::Log(const std::string& text) {
    if (Accepts(LogLevel::Info)) Emit(LogLevel::Info, text);
}

void Logger::LogFormat(const std::string& format, const std::vector<std::string>& arguments) {
    if (!Accepts(LogLevel::Info)) return;
    // Without arguments the format goes out as it is, so stray braces in a plain text cannot raise
    // FormatError.
    Emit(LogLevel::Info, arguments.empty() ? format : qv::Format(format, Arguments(arguments)));
}

void Logger::LogWarning(const std::string& text) {
    if (Accepts(LogLevel::Warning)) Emit(LogLevel::Warning, text);
}

void Logger::LogWarningFormat(const std::string& format,
                              const std::vector<std::string>& arguments) {
    if (!Accepts(LogLevel::Warning)) return;
    Emit(LogLevel::Warning, arguments.empty() ? format : qv::Format(format, Arguments(arguments)));
}

void Logger::LogError(const std::string& text, Engine::CallSite site) {
    LogErrorWithStack(text, LogLevel::Error, site);
}

void Logger::LogErrorFormat(const std::string& format, const std::vector<std::string>& arguments,
                            Engine::CallSite site) {
    // Tested before formatting, so a dropped message costs no formatting and its format is not
    // checked; LogErrorWithStack tests the level again.
    if (!Accepts(LogLevel::Error)) return;
    LogErrorWithStack(qv::Format(format, Arguments(arguments)), LogLevel::Error, site);
}

void Logger::LogErrorWithStack(const std::string& text, LogLevel level,
                               const Engine::CallSite& site) {
    if (!Accepts(level)) return;
    // "/a/Assets/b.lua" has "/Assets/" at position 2, so the text from position 3, "Assets/b.lua",
    // is shown. A path without that part is shown whole.
    std::string file = site.file;
    if (file.empty())
        file = "Unknown file";
    else if (auto at = file.find("/Assets/"); at != std::string::npos)
        file = file.substr(at + 1);
    Emit(LogLevel::Error,
         qv::FormatN("[ERROR] {0}\n{1}:{2}【{3}】", text, file, site.line, site.function));
}

void Logger::LogException(const std::exception& exception, Engine::CallSite site) {
    // Taken once, so the crash report and the log entry show the same stack.
    std::string stack = qv::StackTrace(2);
    qv::ReportCrash({TypeName(exception), exception.what(), stack});
    if (logLevel() == LogLevel::None) return;
    std::string text = qv::FormatN("{0}: {1}", TypeName(exception), exception.what()) + "\n" +
                       InnerMessage(exception) + stack;
    Emit(LogLevel::Exception,
         qv::FormatN("{0}\n{1}:{2}\n{3}", text, site.file, site.line, site.function));
}

void Logger::LogConsole_MultiThread(const std::string& format,
                                    const std::vector<std::string>& arguments) {
    if (IsEditor()) LogFormat(format, arguments);
}

void Logger::LogException_MultiThread(const std::exception& exception, Engine::CallSite site) {
    if (IsEditor()) LogException(exception, site);
}

void Logger::LogToFile(const std::string& text) {
    LogFile::Write(text);
}
std::string Logger::GetLogPath() {
    return LogFile::Path();
}
bool Logger::HasLogFile() {
    return LogFile::Exists();
}
void Logger::Close() {
    LogFile::Close();
}
void Logger::ClearConsole() {}

void Logger::AddLogCallback(const LogCallback& callback) {
    LogCallbacks::Add(callback);
}
void Logger::RemoveLogCallback(const LogCallback& callback) {
    LogCallbacks::Remove(callback);
}

}  // namespace QVGame
