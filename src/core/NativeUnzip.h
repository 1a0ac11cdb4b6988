#pragma once
// The native unzip of the update steps: one for the whole process, run on a worker while the
// main thread polls its status. Entry names that would leave the output folder fail the unzip
// before anything is written for them.
//
// Start resets the status before it queues the worker, so the first poll in the same frame
// never reads "finished" from an earlier unzip. Workers are stopped between entries and joined
// by StopAll (called at exit, and by the process's own teardown).
#include <atomic>
#include <cstdint>
#include <string>

#include "base/Annotate.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT NativeUnzip {
public:
    // Error codes of the status (besides 0, success).
    static constexpr int32_t NotFinished = -1;
    static constexpr int32_t CannotOpen = 1;
    static constexpr int32_t Damaged = 2;
    static constexpr int32_t EntryOutsideFolder = 3;
    static constexpr int32_t WriteFailed = 4;
    static constexpr int32_t Stopped = 5;
    static constexpr int32_t Busy = 6;  // refused: another unzip was running

    struct Status {
        int32_t finished = 0;
        int32_t error = NotFinished;
        uint64_t current = 0;  // entries done
        uint64_t count = 0;
    };

    // Resets the status and starts a worker; false (logged) while another unzip runs.
    static bool Start(const std::string& zipPath, const std::string& outputFolder);
    // Unzips on the calling thread, resetting the status first; true on success.
    static bool Run(const std::string& zipPath, const std::string& outputFolder);
    static void Reset();
    static Status status();
    static bool running();
    // Asks a running worker to stop after its current entry and joins it.
    static void StopAll();
};

}  // namespace QVGame
