#pragma once
// The record of every file the client may need and of where it lies: in the package, in the
// update directory (which wins), or only on the download server. It reads the server resource
// list (package 1 at launch, the rest when asked), the package's name map or else its local
// file list, and answers the loaders: where a file is, its full path, its storage path and
// size. One book per process, made on first use; main thread only, except that the scan and
// unzip steps run their work on the shared thread pool and apply it in routines.
//
// In phone mode (isPublishVer) the list, the existence map and the name map are used; on a
// desktop development build lookups search the loose development folders instead.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Annotate.h"
#include "base/Callback.h"
#include "base/Ref.h"
#include "core/XSingleton.h"
#include "update/EExistLocation.h"
#include "update/EResType.h"

namespace QVGame {

class ResourceFileBook : public Engine::RefCounted {
public:
    struct ResInfo {
        std::string md5;
        std::string md5Path;
        EResType resType = EResType::NORMAL_RES;
        int32_t size = 0;
    };

    static inline const std::string DELETE_UNUSE_FILES_KEY = "ToDeleteUnuseFiles";
    static inline const std::string GAME_ASSETS_FOLDER_NAME = "GameAssets/";
    static inline const std::string RES_LIST_FOLDER_NAME = "ResList/";
    static inline const std::string LUA_PACK_FOLDER_NAME = "S/";
    static inline const std::string UNCOMPRESS_EXT = ".respack";
    static inline const std::string BUILD_TIME_KEY = "client_build_time";
    static inline const std::string CLIENT_LANGUAGE_KEY = "language";
    static inline const std::string TEXTURE_FORMAT_KEY = "texture_format";

    bool ForceUseIOFullPath = true;
    bool KeepServerResList = false;
    std::string FileListName = "AssetOptimize/ttttt";

    QV_PROPERTY static ResourceFileBook* instance();
    QV_PROPERTY bool isPublishVer() const;
    QV_PROPERTY void isPublishVer(bool value);
    QV_PROPERTY bool isConfusedAndEncoded() const;
    static bool IsInMobile();
    static bool IsInPC();

    // Launch step 1. Raises when neither a name map nor a local file list is in the package, or
    // when the resource list cannot be read (InvalidResListException).
    void Initialize();
    void Restart();
    void Destroy();
    // Raises as Initialize does; a type or size that is no number raises Engine::FormatError,
    // keeping the entries read before it.
    void LoadAllResourceMap(bool forceReload);
    void ReloadResourceMap();
    QV_HIDDEN std::string GetServerResListName(const std::string& language);
    std::string GetSupportTextureFormat();
    // "" when the list cannot be read.
    QV_HIDDEN std::string LoadServerResListContent(const std::string& language,
                                                   QV_OUT std::string& zipFile);

    // Never LocalAndUpdate: a file in both places is Update.
    EExistLocation GetAssetFullPath(const std::string& assetPath, QV_OUT std::string& fullPath);
    EExistLocation GetAssetFullPathFully(const std::string& assetPath,
                                         QV_OUT std::string& fullPath);
    // A storage path looked up as a listed file of that type would be: the update directory's
    // file, else the package name (".respack" for UNCOMPRESS_RES, then scrambled).
    QV_HIDDEN EExistLocation LocateStored(const std::string& md5Path, EResType resType,
                                          std::string& fullPath);
    // "" when unlisted.
    std::string GetFileMd5Path(const std::string& assetPath);
    // "" with md5 "" and size -1 when unlisted.
    std::string GetFileMd5PathAndSize(const std::string& assetPath, QV_OUT std::string& md5,
                                      QV_OUT int32_t& size);
    EResType GetResType(const std::string& assetPath);
    bool IsResourceExist(const std::string& assetPath);
    bool IsResourceExistGame(const std::string& assetPath);
    std::string GetFileConfusedPath(const std::string& md5Path);
    bool IsFileConfused(const std::string& md5Path);
    bool CompareMd5(const std::string& relativePath, const std::string& targetMd5);
    // The file is now in the update directory: Local becomes LocalAndUpdate, a LocalAndUpdate
    // mark stays, anything else becomes Update.
    void Add(const std::string& assetPath);
    // The file left the update directory: LocalAndUpdate becomes Local, Update is dropped, and
    // a Local mark (the package still holds the file) stays.
    void Remove(const std::string& assetPath);
    // Unscrambles package bytes with the data key when the package is encoded.
    void ConfusedDecode(std::vector<uint8_t>& bytes);
    static void ConfusedDecodeWithKey(std::vector<uint8_t>& bytes, int32_t key);
    QV_HIDDEN static std::string GetMd5RelativePath(const std::string& fileName,
                                                    const std::string& md5,
                                                    const std::string& resType);
    void UpdateFreeDiskSize();
    std::string GetUpdateStorePath() const;
    std::string GetLocalStorePath() const;
    std::string GetProductPath() const;
    std::string GetLocalCachePath() const;
    std::string GetLocalUIPath() const;
    static void DoFilePathCaseCheck(const std::string& filePath);
    // Points the book at other folders (the app after reading its options, and tests).
    QV_HIDDEN void UseStorePaths(const std::string& localPath, const std::string& updatePath);
    QV_HIDDEN std::optional<EExistLocation> Mark(const std::string& key) const;

    // Version, language and update-directory steps.
    QV_HIDDEN void CheckVersion();
    void RecordVersion();
    void QuickFixClient();
    void ScanUpdateResList();
    void ScanUpdateResListAsync(Engine::Callback<void()> callback);
    void UnzipFileAsync(const std::string& inputFilePath, const std::string& outputFolder,
                        Engine::Callback<void(int64_t, int64_t)> onUnzipUpdate,
                        Engine::Callback<void(std::string)> onResult);
    void UnzipFileAsync2(const std::string& inputFilePath, const std::string& outputFolder,
                         Engine::Callback<void(int64_t, int64_t)> onUnzipUpdate,
                         Engine::Callback<void(std::string)> onResult);
    void DeleteUnuseFiles(const std::string& reserveFileList);

private:
    ResourceFileBook();
    template <class T>
    friend class XSingleton;

    void CheckLaunchResource(const std::string& curLanguange, bool deleteAllIfAnyMissing);
    static bool FilePathCaseValid(const std::string& filePath);
    bool ReadNameMap();
    void ReadLocalFileList();
    void ReadResourceList(int stopAtEmptyLine, bool forceReload, const std::string& label);
    std::string PackageName(const std::string& key, const ResInfo* info) const;
    EExistLocation DesktopLookup(const std::string& assetPath, std::string& fullPath) const;
    void DeleteDefaultLanguageList();

    bool publish_ = true;
    bool confusedAndEncoded_ = false;
    bool nameMapPresent_ = false;
    int32_t dataKey_ = 0;
    std::string localPath_, updatePath_;
    std::unordered_map<std::string, ResInfo> files_;
    std::unordered_map<std::string, EExistLocation> exist_;
    std::map<std::string, std::string> nameMap_;
    std::optional<std::vector<std::string>> lines_;
    Engine::Callback<void()> scanCallback_;
};

}  // namespace QVGame
