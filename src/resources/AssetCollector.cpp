/*
 * Keeps a process-wide list of loaded paths and writes it out as text. Collecting fills the list
 * once the preference allows it, EndCollecting turns it into a file without emptying it, and
 * ClearCollection puts all the state back to its beginning.
 */
#include "resources/AssetCollector.h"

#include <ctime>
#include <filesystem>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/File.h"
#include "base/Format.h"
#include "core/Logger.h"
#include "scene/Preferences.h"
#include "update/ResourceFileBook.h"

namespace QVGame {

namespace {

// Paths in recording order, each with its first info text.
struct Record {
    std::vector<std::pair<std::string, std::string>> entries;
    // Serves only to find repeats; the vector above keeps the order.
    std::unordered_set<std::string> paths;
};

std::unique_ptr<Record> _assetInfoDict;
Engine::Callback<std::string()> _luaInfoProvider;
bool enableCollecting = false;
bool _hasCheckedCollecting = false;

std::string Two(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

void AssetCollector::Collecting(const std::string& assetBundlePath) {
    if (!_hasCheckedCollecting) {
        enableCollecting = Engine::Preferences::GetInt("EnableCollectingAssets", 0) == 1;
        _hasCheckedCollecting = true;
    }
    if (!enableCollecting) return;
    if (!_assetInfoDict) _assetInfoDict = std::make_unique<Record>();
    // A repeated path stops here, before the provider is asked, so it keeps the text of its first
    // load. The path is in the set before the provider runs, so a provider that loads the same
    // path again does not recurse.
    if (!_assetInfoDict->paths.insert(assetBundlePath).second) return;
    std::string info;
    try {
        if (_luaInfoProvider) info = _luaInfoProvider();
    } catch (const std::exception& e) {
        // The path is still recorded; the load goes on.
        Logger::LogError(std::string("AssetCollector info provider failed: ") + e.what());
    }
    _assetInfoDict->entries.emplace_back(assetBundlePath, std::move(info));
}

void AssetCollector::SetLuaInfoProvider(Engine::Callback<std::string()> provider) {
    _luaInfoProvider = std::move(provider);
}

void AssetCollector::EndCollecting() {
    if (!_assetInfoDict) return;
    std::string text;
    for (auto& [path, info] : _assetInfoDict->entries) {
        text += path;
        if (!info.empty()) text += "\t\t" + info;
        text += "\n";
    }
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    // Only the time parts are padded: month 3 and day 7 are written as 37, while hour 9 becomes
    // 09.
    const std::string name =
        qv::FormatN("file_list_{0}{1}{2}_{3}_{4}_{5}.txt", t.tm_year + 1900, t.tm_mon + 1,
                    t.tm_mday, Two(t.tm_hour), Two(t.tm_min), Two(t.tm_sec));
    const std::string dir = ResourceFileBook::instance()->GetUpdateStorePath();
    // The name is appended as it is, so the directory has to end in a separator for the file to
    // land inside it.
    const std::string fullPath = dir + name;
    try {
        std::filesystem::create_directories(dir);
        qv::WriteFileAtomic(fullPath, qv::AsBytes(text));
    } catch (const std::exception& e) {
        Logger::LogError(e.what());
        // The record is untouched by a failed write, so a later call can write it again.
        return;
    }
    Logger::LogWarning("EndCollecting()，文件保存在 " + fullPath);
}

void AssetCollector::ClearCollection() {
    _assetInfoDict.reset();
    // The provider goes too, so it has to be set again before paths get a text.
    _luaInfoProvider = nullptr;
    enableCollecting = false;
    _hasCheckedCollecting = false;
}

}  // namespace QVGame
