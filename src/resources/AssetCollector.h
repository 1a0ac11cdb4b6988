#pragma once
// The record of every bundle and file path that the loaders start to load while the preference
// "EnableCollectingAssets" is 1, each with the text Lua's provider gives at that moment, written
// on request to "file_list_<time>.txt" in the update directory: one line per path in recording
// order, then two tabs and the text when there is one. The preference is read at the first
// record and again after ClearCollection. Main thread only.
#include <string>

#include "base/Callback.h"

namespace QVGame {

class AssetCollector {
public:
    static void Collecting(const std::string& assetBundlePath);
    static void SetLuaInfoProvider(Engine::Callback<std::string()> provider);
    // Writes every path recorded so far (nothing when none was); the record stays.
    static void EndCollecting();
    static void ClearCollection();
};

}  // namespace QVGame
