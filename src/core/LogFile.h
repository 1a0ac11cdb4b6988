#pragma once
#include <ctime>
#include <string>

#include "base/Annotate.h"

namespace QVGame {

// The runtime log file of this process: "<persistent data>/logs/runtime/<local time>.txt".
// The name is fixed at the first use of the path, which also makes the folder; the file is
// opened for appending at the first write after start or Close, so a Close followed by a write
// reopens the same file. Every write is flushed at once. Safe on any thread: one lock guards
// opening, writing and closing. Failures raise Engine::IoError naming the path and the reason.
class QV_HIDDEN QV_NOSLOT LogFile {
public:
    static std::string Path();
    static bool Exists();
    static void Write(const std::string& text);
    static void Close();

    // "{year}{month}{day}_{hh}_{mm}_{ss}_{millisecond}.txt", month, day and millisecond
    // without leading zeros: 5 March 2026, 08:04:09.042 gives "202635_08_04_09_42.txt".
    static std::string FileName(const std::tm& local, int millisecond);
    // "[HH:mm:ss]" of the local time now, the prefix of every line.
    static std::string TimeStamp();
};

}  // namespace QVGame
