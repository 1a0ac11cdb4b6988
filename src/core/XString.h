#pragma once
// A keyed character substitution that scripts use to disguise names and other texts. Each key
// pairs its characters from both ends (key[i] becomes key[L-1-i]); with distinct characters the
// substitution is its own inverse, so a second pass restores the text. Only characters with
// codes 0 to 254 have an entry: any other, or text that is not UTF-8, raises
// Engine::ArgumentError and gives no result.
//
// The two keys are settings with development defaults. The game's configuration may replace
// them before scripts run (texts scrambled under one pair of keys come back only under the
// same pair); they are never logged. The tables are built on first use: main thread only.
#include <string>

#include "base/Annotate.h"

namespace QVGame {

class XString {
public:
    static std::string Name(const std::string& str);
    static std::string String(const std::string& str);
    // Empty slots for a script patch to fill.
    static std::string GenKey(const std::string& key);
    static void GenKey();

    // Replaces both keys and drops the tables built from the old ones. A key with a character
    // outside 0 to 254 raises Engine::ArgumentError and changes nothing.
    QV_HIDDEN static void SetKeys(const std::string& nameKey, const std::string& stringKey);
    // Back to the development defaults.
    QV_HIDDEN static void ResetKeys();
};

}  // namespace QVGame
