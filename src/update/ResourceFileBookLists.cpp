// The book's reading of the package name map, the local file list and the resource list.
#include <filesystem>

#include "base/Error.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/Logger.h"
#include "core/ProfilerWatcher.h"
#include "scene/Preferences.h"
#include "update/InvalidResListException.h"
#include "update/NameMapConfig.h"
#include "update/ResListText.h"
#include "update/ResourceBytes.h"
#include "update/ResourceFileBook.h"
#include "update/UpdateSettings.h"

namespace fs = std::filesystem;

namespace QVGame {

// The name map is read before the resource list, because a list taken from the package is found
// through its scrambled name. Only package files are marked afterwards: earlier Update marks are
// gone until a scan of the update directory restores them.
void ResourceFileBook::Initialize() {
    if (!publish_) return;
    std::error_code ec;
    // A missing update directory is treated as a fresh start, and every stored preference goes
    // with it, including language, texture format and build time.
    if (!fs::is_directory(updatePath_, ec)) {
        Engine::Preferences::DeleteAll();
        Engine::Preferences::Save();
        fs::create_directories(updatePath_);
    }
    fs::create_directories(updatePath_ + LUA_PACK_FOLDER_NAME);
    exist_.clear();
    if (!ReadNameMap()) ReadLocalFileList();
    files_.clear();
    ReadResourceList(2, false, "Deserialize server_res_list only for package 1");
}

// With KeepServerResList set and the lines cached, the maps stay as they are and nothing is read.
// Otherwise the cached lines are dropped first, so that Initialize reads the list file again.
void ResourceFileBook::Restart() {
    ForceUseIOFullPath = true;
    scanCallback_ = nullptr;
    if (KeepServerResList && lines_) return;
    lines_.reset();
    Initialize();
}

// Clearing the callback does not stop a running scan: it still applies its marks but then calls
// nobody.
void ResourceFileBook::Destroy() {
    ForceUseIOFullPath = true;
    KeepServerResList = false;
    lines_.reset();
    scanCallback_ = nullptr;
    files_.clear();
    exist_.clear();
}

// The entries are cleared before the read, so if the list cannot be loaded the book is left with
// no listed files. Without forceReload the cached lines are parsed again, this time to their end.
void ResourceFileBook::LoadAllResourceMap(bool forceReload) {
    if (!publish_) return;
    files_.clear();
    ReadResourceList(0, forceReload, "Deserialize server_res_list for all packages");
}

void ResourceFileBook::ReloadResourceMap() {
    LoadAllResourceMap(false);
}

// Returns whether the package has a name map; false sends Initialize to the local file list.
bool ResourceFileBook::ReadNameMap() {
    nameMap_.clear();
    nameMapPresent_ = false;
    confusedAndEncoded_ = false;
    const std::string name = NameMapConfig::FileName(UpdateSettings::Get().packageName());
    ProfilerWatcher::Begin("Deserialize " + name);
    // Read with noConfuse, as the map itself supplies the scrambled names and the data key. Its
    // own scrambling is undone below with the separate configKey.
    auto bytes =
        name.empty() ? std::vector<uint8_t>() : ResourceBytes::LoadLocalAssetData(name, true);
    if (!bytes.empty()) {
        NameMapConfig::Scramble(bytes, UpdateSettings::Get().configKey);
        std::string text = qv::AsText(bytes);
        if (!text.empty()) {
            nameMapPresent_ = true;
            NameMapConfig config;
            try {
                config = NameMapConfig::Parse(text);
            } catch (const Engine::FormatError&) {
                // The profiler section is closed before the error goes on. A damaged map therefore
                // ends the launch step instead of falling back to the local file list.
                ProfilerWatcher::End();
                throw;
            }
            confusedAndEncoded_ = config.encoded;
            dataKey_ = config.dataKey;
            nameMap_ = std::move(config.names);
            for (auto& present : config.present) exist_.emplace(present, EExistLocation::Local);
            if (config.keepLine >= 0)
                Logger::LogWarning(qv::FormatN("keep files begin at {0}, now count {1}",
                                               config.keepLine, config.namesBeforeKeep));
            Logger::LogWarning(qv::FormatN("{0} file(s) in m_confuseMap.", nameMap_.size()));
        }
    }
    ProfilerWatcher::EndAndPrint(qv::LogType::Log);
    return nameMapPresent_;
}

// Used when the package has no name map. Each non-blank line is a path marked Local; a repeated
// line changes nothing.
void ResourceFileBook::ReadLocalFileList() {
    ProfilerWatcher::Begin("Deserialize " + FileListName);
    std::string text = ResourceBytes::LoadLocalAssetString(FileListName, false);
    if (text.empty()) {
        ProfilerWatcher::End();
        throw Engine::IoError(qv::FormatN("Can't load {0}, it is required!", FileListName));
    }
    for (auto& line : ResListText::SplitLines(text)) {
        size_t a = line.find_first_not_of(" \t\r\v\f");
        if (a == std::string::npos) continue;
        // For "  S/a.lua " the first kept index is 2 and the last is 8, so 8 - 2 + 1 = 7
        // characters remain.
        exist_.emplace(line.substr(a, line.find_last_not_of(" \t\r\v\f") - a + 1),
                       EExistLocation::Local);
    }
    Logger::Log(qv::FormatN("{0} file(s) in local path.", exist_.size()));
    ProfilerWatcher::EndAndPrint(qv::LogType::Log);
}

// Adds to files_ without clearing it, which is the callers' task. A path listed twice keeps its
// later entry.
void ResourceFileBook::ReadResourceList(int stopAtEmptyLine, bool forceReload,
                                        const std::string& label) {
    ProfilerWatcher::Begin(label);
    if (!lines_ || forceReload) {
        std::string zipFile;
        std::string text = LoadServerResListContent(UpdateSettings::Get().language(), zipFile);
        if (text.empty()) {
            // After a failed forced reload the old lines must not linger, or the next unforced
            // read would quietly use them.
            lines_.reset();
            ProfilerWatcher::End();
            throw InvalidResListException("Can't load server_res_list, it is required!");
        }
        lines_ = ResListText::SplitLines(text);
    }
    int empty = 0;
    ResListText::Line line;
    try {
        for (const std::string& text : *lines_) {
            if (text.empty()) {
                // Empty lines are counted over the whole text and need not be adjacent. With a
                // limit of 2, the lines a, empty, b, empty, c yield a and b. A limit of 0 reads
                // everything.
                if (stopAtEmptyLine > 0 && ++empty == stopAtEmptyLine) break;
                continue;
            }
            auto kind = ResListText::Parse(text, line);
            if (kind == ResListText::Kind::Invalid) Logger::LogWarning("invalid line: " + text);
            if (kind != ResListText::Kind::Entry) continue;
            files_[line.path] = ResInfo{line.md5, line.md5Path, EResType(line.resType), line.size};
        }
    } catch (const Engine::FormatError&) {
        // The cached lines would fail the same way at the next read: read the file again then.
        lines_.reset();
        ProfilerWatcher::End();
        throw;
    }
    Logger::Log(qv::FormatN("{0} file(s) exist in game.", files_.size()));
    ProfilerWatcher::EndAndPrint(qv::LogType::Warning);
}

}  // namespace QVGame
