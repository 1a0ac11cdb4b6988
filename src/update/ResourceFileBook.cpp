/*
 * Turns an asset path into the place and name of its file. In phone mode the path is looked up in
 * the resource list for its storage path, which is then sought in the update directory, by disk
 * check or by recorded mark, and after that in the package under its mapped name. On a desktop
 * development build the loose folders are searched instead, and list, marks and name map stay out
 * of it. The list and the marks must be loaded before lookups mean anything: until then a path
 * counts as unlisted. Add and Remove keep the marks in step as files enter and leave the update
 * directory.
 */
#include "update/ResourceFileBook.h"

#include "core/PackKey.h"
#include "scene/Application.h"

#include <filesystem>

#include "base/Format.h"
#include "base/Path.h"
#include "base/Paths.h"
#include "core/Logger.h"
#include "core/XStringTools.h"
#include "scene/Preferences.h"
#include "update/NameMapConfig.h"
#include "update/PackageFiles.h"
#include "update/ResListText.h"
#include "update/ResourceBytes.h"
#include "update/UpdateSettings.h"

namespace fs = std::filesystem;

namespace QVGame {
namespace {

// The error_code overload makes a missing or unreadable path a plain false instead of an
// exception.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

// The paths come first because UpdateFreeDiskSize measures the disk that holds updatePath_.
ResourceFileBook::ResourceFileBook() {
    UseStorePaths(PackageFiles::Root(), qv::Paths::PersistentData());
    publish_ = IsInMobile();
    UpdateFreeDiskSize();
}

ResourceFileBook* ResourceFileBook::instance() {
    return XSingleton<ResourceFileBook>::Instance();
}

bool ResourceFileBook::isPublishVer() const {
    return publish_;
}

void ResourceFileBook::isPublishVer(bool value) {
    publish_ = value;
}

bool ResourceFileBook::isConfusedAndEncoded() const {
    return confusedAndEncoded_;
}

bool ResourceFileBook::IsInMobile() {
    return !IsInPC();
}

// Desktop development is the client started on a loose game folder.
bool ResourceFileBook::IsInPC() {
    return !Engine::Application::looseGamePath().empty();
}

// Both roots are stored with a closing slash, since lookups append relative paths directly:
// "/data/up" becomes "/data/up/", and "S/a" then gives "/data/up/S/a". Marks and list entries
// already loaded are left as they are, so they describe the former folders until they are read
// again.
void ResourceFileBook::UseStorePaths(const std::string& localPath, const std::string& updatePath) {
    localPath_ = WithSlash(localPath);
    updatePath_ = WithSlash(updatePath);
    Logger::Log("m_localPath: " + localPath_);
    Logger::Log("m_updatePath: " + updatePath_);
    UpdateSettings::Get().setFileSaveRoot(updatePath_);
}

std::string ResourceFileBook::GetUpdateStorePath() const {
    return updatePath_;
}

std::string ResourceFileBook::GetLocalStorePath() const {
    return localPath_;
}

// An empty folder stays empty here, where WithSlash would turn it into the file system root "/".
std::string ResourceFileBook::GetProductPath() const {
    const std::string loose = Engine::Application::looseGamePath();
    return loose.empty() || loose.back() == '/' ? loose : loose + "/";
}

std::string ResourceFileBook::GetLocalCachePath() const {
    return "";
}

std::string ResourceFileBook::GetLocalUIPath() const {
    return "";
}

// A negative figure means the space is unknown; the value held by the settings is then left as it
// was.
void ResourceFileBook::UpdateFreeDiskSize() {
    int64_t free = UpdateSettings::Get().freeDiskSpace(updatePath_);
    Logger::Log(qv::FormatN("The disk of {0} has {1} bytes free space. ({2}M)", updatePath_, free,
                            float(free) / 1024 / 1024));
    if (free >= 0)
        UpdateSettings::Get().setFreeDiskSize(free);
    else
        Logger::LogWarning("free disk space unknown: " + updatePath_);
}

// Language "EN" with format "astc" gives "en_astc". Through GetSupportTextureFormat the call may
// also store a preference.
std::string ResourceFileBook::GetServerResListName(const std::string& language) {
    return qv::ToLowerAscii(language) + "_" + qv::ToLowerAscii(GetSupportTextureFormat());
}

// The first answer is stored and returned from then on, even if the device test would now differ.
// The list name depends on it, so it holds until the preference is deleted, as CheckVersion does.
std::string ResourceFileBook::GetSupportTextureFormat() {
    if (Engine::Preferences::HasKey(TEXTURE_FORMAT_KEY))
        return Engine::Preferences::GetString(TEXTURE_FORMAT_KEY);
    std::string format = UpdateSettings::Get().supportsAstc() ? "astc" : "etc";
    Engine::Preferences::SetString(TEXTURE_FORMAT_KEY, format);
    return format;
}

// zipFile is filled in before the read, so a caller can name the list even when the returned text
// is empty.
std::string ResourceFileBook::LoadServerResListContent(const std::string& language,
                                                       std::string& zipFile) {
    zipFile = RES_LIST_FOLDER_NAME + GetServerResListName(language);
    Logger::Log("resList = " + zipFile);
    return ResourceBytes::LoadAssetStringFromEncryptedZip(zipFile, PackKey::Get());
}

// The extension is added before the map is searched, because uncompressed files are mapped with
// it: "ab/c" is looked up as "ab/c.respack". A name without a mapping is returned as built,
// extension included.
std::string ResourceFileBook::PackageName(const std::string& key, const ResInfo* info) const {
    std::string name = key;
    if (info && info->resType == EResType::UNCOMPRESS_RES) name += UNCOMPRESS_EXT;
    auto it = nameMap_.find(name);
    return it == nameMap_.end() ? name : it->second;
}

EExistLocation ResourceFileBook::LocateStored(const std::string& md5Path, EResType resType,
                                              std::string& fullPath) {
    // Files in the update directory carry the bare storage path, with neither the extension nor
    // the scrambled name.
    if (IsFile(updatePath_ + md5Path)) {
        fullPath = updatePath_ + md5Path;
        return EExistLocation::Update;
    }
    // PackageName reads nothing but the type, so an entry with only that field set is enough.
    ResInfo info;
    info.resType = resType;
    fullPath = PackageName(md5Path, &info);
    return PackageFiles::Exists(fullPath) ? EExistLocation::Local : EExistLocation::Server;
}

// Asks the disk and the package rather than the marks, so it also finds files no scan has
// recorded. An unlisted path is tried as its own storage path; if that fails the answer is None,
// since only a listed file can be on the server. On Server or None in phone mode, fullPath still
// holds the package name that was tried.
EExistLocation ResourceFileBook::GetAssetFullPathFully(const std::string& assetPath,
                                                       std::string& fullPath) {
    if (!publish_) return DesktopLookup(assetPath, fullPath);
    auto it = files_.find(assetPath);
    const ResInfo* info = it == files_.end() ? nullptr : &it->second;
    auto found = LocateStored(info ? info->md5Path : assetPath,
                              info ? info->resType : EResType::NORMAL_RES, fullPath);
    return found == EExistLocation::Server && !info ? EExistLocation::None : found;
}

// With ForceUseIOFullPath off, the marks alone decide and the disk is not touched. A file written
// to the update directory is then invisible until Add or a scan records it. Here fullPath is
// cleared on Server and None.
EExistLocation ResourceFileBook::GetAssetFullPath(const std::string& assetPath,
                                                  std::string& fullPath) {
    if (!publish_ || ForceUseIOFullPath) return GetAssetFullPathFully(assetPath, fullPath);
    auto it = files_.find(assetPath);
    const ResInfo* info = it == files_.end() ? nullptr : &it->second;
    const std::string& key = info ? info->md5Path : assetPath;
    auto mark = Mark(key);
    if (mark == EExistLocation::Update || mark == EExistLocation::LocalAndUpdate) {
        fullPath = updatePath_ + key;
        return EExistLocation::Update;
    }
    if (mark == EExistLocation::Local) {
        fullPath = PackageName(key, info);
        return EExistLocation::Local;
    }
    fullPath.clear();
    return info ? EExistLocation::Server : EExistLocation::None;
}

// The first hit wins. With branch "Dev" and trunk "Main" the order is the update directory,
// dev/update/, dev/, main/update/, main/, and last the local root itself.
EExistLocation ResourceFileBook::DesktopLookup(const std::string& assetPath,
                                               std::string& fullPath) const {
    auto found = [&](const std::string& path, bool check) {
        if (!IsFile(path)) return false;
        fullPath = path;
        if (check) DoFilePathCaseCheck(path);
        return true;
    };
    if (found(updatePath_ + assetPath, false)) return EExistLocation::Update;
    const std::string branch = qv::ToLowerAscii(UpdateSettings::Get().branch());
    const std::string trunk = qv::ToLowerAscii(UpdateSettings::Get().trunk());
    // A trunk equal to the branch is replaced by an empty name, which the loop skips, so the same
    // folders are not searched twice.
    for (const std::string& folder : {branch, trunk == branch ? std::string() : trunk}) {
        if (folder.empty()) continue;
        if (found(localPath_ + folder + "/update/" + assetPath, true) ||
            found(localPath_ + folder + "/" + assetPath, true))
            return EExistLocation::Local;
    }
    if (found(localPath_ + assetPath, false)) return EExistLocation::Local;
    fullPath.clear();
    return EExistLocation::None;
}

std::optional<EExistLocation> ResourceFileBook::Mark(const std::string& key) const {
    auto it = exist_.find(key);
    if (it == exist_.end()) return std::nullopt;
    return it->second;
}

std::string ResourceFileBook::GetFileMd5Path(const std::string& assetPath) {
    auto it = files_.find(assetPath);
    return it == files_.end() ? std::string() : it->second.md5Path;
}

// Size -1 tells an unlisted file from a listed one of size 0.
std::string ResourceFileBook::GetFileMd5PathAndSize(const std::string& assetPath, std::string& md5,
                                                    int32_t& size) {
    auto it = files_.find(assetPath);
    if (it == files_.end()) {
        md5.clear();
        size = -1;
        return "";
    }
    md5 = it->second.md5;
    size = it->second.size;
    return it->second.md5Path;
}

EResType ResourceFileBook::GetResType(const std::string& assetPath) {
    auto it = files_.find(assetPath);
    return it == files_.end() ? EResType::NORMAL_RES : it->second.resType;
}

// True only for a file already on the device. Marks may be kept under the path itself or under its
// storage path, so both are tried; a listed file without a mark is still on the server and gives
// false.
bool ResourceFileBook::IsResourceExist(const std::string& assetPath) {
    if (!publish_) {
        std::string full;
        auto where = GetAssetFullPath(assetPath, full);
        return where != EExistLocation::None && where != EExistLocation::Server;
    }
    if (Mark(assetPath)) return true;
    auto it = files_.find(assetPath);
    return it != files_.end() && Mark(it->second.md5Path).has_value();
}

// Being listed is enough here, so a file that has yet to be downloaded counts as existing.
bool ResourceFileBook::IsResourceExistGame(const std::string& assetPath) {
    if (!publish_) {
        std::string full;
        return GetAssetFullPath(assetPath, full) != EExistLocation::None;
    }
    return files_.count(assetPath) || Mark(assetPath).has_value();
}

std::string ResourceFileBook::GetFileConfusedPath(const std::string& md5Path) {
    auto it = nameMap_.find(md5Path);
    return it == nameMap_.end() ? md5Path : it->second;
}

// Takes a storage path or an asset path: the first is found in the name map directly, the second
// through its list entry.
bool ResourceFileBook::IsFileConfused(const std::string& md5Path) {
    if (!nameMapPresent_) return false;
    if (nameMap_.count(md5Path)) return true;
    auto it = files_.find(md5Path);
    return it != files_.end() && nameMap_.count(it->second.md5Path);
}

// An unreadable file and an empty one both give false, whatever the target. The texts are compared
// exactly, letter case included.
bool ResourceFileBook::CompareMd5(const std::string& relativePath, const std::string& targetMd5) {
    auto bytes = ResourceBytes::LoadAssetData(relativePath);
    if (bytes.empty()) return false;
    return targetMd5 == XStringTools::ToMD5(bytes);
}

void ResourceFileBook::Add(const std::string& assetPath) {
    // An unknown key is inserted here with the enum's zero value, so that value must not be Local
    // or LocalAndUpdate, or a new download would be recorded as also in the package.
    auto& mark = exist_[assetPath];
    mark = mark == EExistLocation::Local || mark == EExistLocation::LocalAndUpdate
               ? EExistLocation::LocalAndUpdate
               : EExistLocation::Update;
}

void ResourceFileBook::Remove(const std::string& assetPath) {
    auto it = exist_.find(assetPath);
    if (it == exist_.end() || it->second == EExistLocation::Local) return;
    if (it->second == EExistLocation::LocalAndUpdate)
        it->second = EExistLocation::Local;
    else
        exist_.erase(it);
}

void ResourceFileBook::ConfusedDecode(std::vector<uint8_t>& bytes) {
    if (confusedAndEncoded_) ConfusedDecodeWithKey(bytes, dataKey_);
}

void ResourceFileBook::ConfusedDecodeWithKey(std::vector<uint8_t>& bytes, int32_t key) {
    // The cast keeps the key's bits: -1 becomes 4294967295.
    NameMapConfig::Scramble(bytes, uint32_t(key));
}

std::string ResourceFileBook::GetMd5RelativePath(const std::string& fileName,
                                                 const std::string& md5,
                                                 const std::string& resType) {
    return ResListText::Md5Path(fileName, md5, resType);
}

// Lists the parent folder, finds the entry that matches when case is ignored, and compares its
// real spelling with the one asked for. "ui/Main.lua" gives false when the disk holds "main.lua".
// Only the last part is checked, as the folder part is taken from the request. A missing file or
// unreadable folder gives false.
bool ResourceFileBook::FilePathCaseValid(const std::string& filePath) {
    const std::string wanted = qv::ToSlash(filePath);
    const fs::path path(wanted);
    std::error_code ec;
    for (auto it =
             fs::directory_iterator(path.parent_path().empty() ? "." : path.parent_path(), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (qv::ToLowerAscii(it->path().filename().string()) !=
            qv::ToLowerAscii(path.filename().string()))
            continue;
        return qv::ToSlash((path.parent_path() / it->path().filename()).string()) == wanted;
    }
    return false;
}

void ResourceFileBook::DoFilePathCaseCheck(const std::string& filePath) {
    (void)filePath;
}

}  // namespace QVGame
