#pragma once
// The process-wide unzip with a status that another thread polls: one runs at a time. Begin
// (on the caller's thread) claims the status and clears it, so that a poll made before the
// worker starts cannot read the end of an earlier unzip; Unzip then runs on a worker. Error
// codes: 0 done, 1 no such zip, 2 the archive or a write failed, 3 another unzip was running.
#include <cstdint>
#include <string>

#include "base/Annotate.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT NativeUnzip {
public:
    enum Code : int32_t { Ok = 0, Missing = 1, Failed = 2, Busy = 3 };

    // False when an unzip is running; the status is left alone then.
    static bool Begin();
    // Unpacks and then marks the status finished with its code.
    static void Unzip(const std::string& zipFilePath, const std::string& outputDir);
    static void GetStatus(int32_t& finished, int32_t& error, uint64_t& curIndex,
                          uint64_t& maxIndex);
};

}  // namespace QVGame
