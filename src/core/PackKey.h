#pragma once
// The XXTEA key of the script packs and of the server resource list: a setting with a
// development default, which the game's configuration replaces before the first pack is read.
// Never logged. Main thread.
#include <string>

#include "base/Annotate.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT PackKey {
public:
    static const std::string& Get();
    static void Set(const std::string& key);
    // Back to the development default.
    static void Reset();
};

}  // namespace QVGame
