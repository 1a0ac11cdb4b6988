#pragma once
#include "base/Annotate.h"
#include "core/Logger.h"

namespace QVGame {

// Logger's callbacks and the engine hook that feeds them. The first change installs the hook
// (once per process; it stays), so the engine's messages from every thread reach the callbacks
// from then on, mapped to levels: error, warning and exception to theirs, the rest to Info.
// The list is replaced as a whole on each change, never edited in place: a delivery keeps the
// list it began with and holds that list's lock, so messages reach the callbacks one at a time,
// and a callback that adds or removes callbacks (the file's own, when it switches itself off)
// never waits on the delivery it runs in.
class QV_HIDDEN QV_NOSLOT LogCallbacks {
public:
    static void Add(const Logger::LogCallback& callback);
    // Removes the last occurrence.
    static void Remove(const Logger::LogCallback& callback);
};

}  // namespace QVGame
