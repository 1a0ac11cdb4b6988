#include "resources/ResourceLoader.h"

#include "ui/Package.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "base/Error.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/Path.h"
#include "core/GameManager.h"
#include "core/Logger.h"
#include "core/ProfilerWatcher.h"
#include "graphics/Graphics.h"
#include "graphics/RenderTexture.h"
#include "graphics/Shader.h"
#include "graphics/Texture2D.h"
#include "models/gpuskinning/GPUSkinningPlayerMonoManager.h"
#include "net/WebRequest.h"
#include "render/shader/ShaderManager.h"
#include "resources/AssetCollector.h"
#include "resources/GameResources.h"
#include "resources/loaders/LoaderCache.h"
#include "update/DownloadHelper.h"
#include "update/DownloadManager.h"
#include "update/HttpClient.h"
#include "update/PackageFiles.h"
#include "update/ResourceBytes.h"
#include "update/ResourceFileBook.h"

namespace QVGame {

namespace {

Engine::Ref<ResourceLoader> s_instance;

// Callers waiting for the image of a full path, in the order they came.
std::map<std::string, std::vector<LoadTextureCallback>>& TexturesInFlight() {
    static std::map<std::string, std::vector<LoadTextureCallback>> waiting;
    return waiting;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

ResourceLoader::ResourceLoader() {}

ResourceLoader::~ResourceLoader() {}

ResourceLoader* ResourceLoader::instance() {
    return s_instance.Get();
}

void ResourceLoader::Awake() {
    s_instance = this;
}

void ResourceLoader::OnDestroyed() {
    for (auto& [path, fonts] : m_fontLoaders) DestroyLoader(fonts.Raw());
    m_fontLoaders.clear();
    if (s_instance.Raw() == this) s_instance = nullptr;
}

void ResourceLoader::Update() {
    AssetBundleLoader::runningLoaderCount = 0;
    LoaderCache::CheckGcCollect();
}

namespace {

Engine::Ref<LoaderArgs> BundleArgs(bool ignoreDependence, const PathProvider& provider,
                                   const std::string& key, int32_t taskPriority) {
    Engine::Ref<LoaderArgs> args(new LoaderArgs);
    args->ignoreDependence = ignoreDependence;
    args->pathProvider = provider;
    args->xxteaKey = key;
    args->taskPriority = taskPriority;
    return args;
}

Engine::Ref<LoaderArgs> AssetArgs(CustomLoaderCollection* customLoader,
                                  const Engine::TypeInfo* type, bool loadAll,
                                  Engine::Transform* parent) {
    Engine::Ref<LoaderArgs> args(new LoaderArgs);
    args->customLoader = customLoader;
    args->type = type;
    args->loadAll = loadAll;
    args->parent = parent;
    return args;
}

}  // namespace

AssetBundleLoader* ResourceLoader::LoadAssetBundleAsync(
    const std::string& assetBundlePath, const LoadAssetCallback& callback,
    const StartDownloadCallback& startDownloadCallback, bool ignoreDependence,
    const PathProvider& pathProvider, int32_t taskPriority) {
    auto args = BundleArgs(ignoreDependence, pathProvider, "", taskPriority);
    return BaseLoader::Load<AssetBundleLoader>(assetBundlePath, "", callback, startDownloadCallback,
                                               ELoadMode::Async, false, args.Raw());
}

AssetBundleLoader* ResourceLoader::LoadAssetBundleSync(
    const std::string& assetBundlePath, const LoadAssetCallback& callback,
    const StartDownloadCallback& startDownloadCallback, bool ignoreDependence,
    const std::string& xxteaKey, int32_t taskPriority) {
    auto args = BundleArgs(ignoreDependence, nullptr, xxteaKey, taskPriority);
    return BaseLoader::Load<AssetBundleLoader>(assetBundlePath, "", callback, startDownloadCallback,
                                               ELoadMode::Sync, false, args.Raw());
}

AssetLoader* ResourceLoader::LoadAssetAsync(const std::string& assetBundlePath,
                                            const std::string& assetName,
                                            const LoadAssetCallback& callback,
                                            const StartDownloadCallback& startDownloadCallback,
                                            CustomLoaderCollection* customLoader,
                                            const Engine::TypeInfo* type, bool loadAll) {
    auto args = AssetArgs(customLoader, type, loadAll, nullptr);
    return BaseLoader::Load<AssetLoader>(assetBundlePath, assetName, callback,
                                         startDownloadCallback, ELoadMode::Async, false,
                                         args.Raw());
}

AssetLoader* ResourceLoader::LoadAssetSync(const std::string& assetBundlePath,
                                           const std::string& assetName,
                                           const LoadAssetCallback& callback,
                                           const StartDownloadCallback& startDownloadCallback,
                                           CustomLoaderCollection* customLoader,
                                           const Engine::TypeInfo* type, bool loadAll) {
    auto args = AssetArgs(customLoader, type, loadAll, nullptr);
    return BaseLoader::Load<AssetLoader>(assetBundlePath, assetName, callback,
                                         startDownloadCallback, ELoadMode::Sync, false, args.Raw());
}

InstanceAssetLoader* ResourceLoader::LoadInstanceAssetAsync(
    const std::string& assetBundlePath, const std::string& assetName,
    const LoadAssetCallback& callback, const StartDownloadCallback& startDownloadCallback,
    const Engine::TypeInfo* type, Engine::Transform* parent, bool loadAll) {
    auto args = AssetArgs(nullptr, type, loadAll, parent);
    return BaseLoader::Load<InstanceAssetLoader>(assetBundlePath, assetName, callback,
                                                 startDownloadCallback, ELoadMode::Async, true,
                                                 args.Raw());
}

InstanceAssetLoader* ResourceLoader::LoadInstanceAssetSync(
    const std::string& assetBundlePath, const std::string& assetName,
    const LoadAssetCallback& callback, const StartDownloadCallback& startDownloadCallback,
    const Engine::TypeInfo* type, Engine::Transform* parent, bool loadAll) {
    auto args = AssetArgs(nullptr, type, loadAll, parent);
    return BaseLoader::Load<InstanceAssetLoader>(assetBundlePath, assetName, callback,
                                                 startDownloadCallback, ELoadMode::Sync, true,
                                                 args.Raw());
}

template <class T, class Result>
void ResourceLoader::LoadOnce(T* created, const Engine::Callback<void(Result)>& callback) {
    if (!created) {
        callback(Result{});
        return;
    }
    Engine::Ref<T> loader(created);
    // Released even when the callback raises: the loader would otherwise stay held for ever.
    loader->AddCallback(Engine::Callback<void(Result)>([callback, created](Result result) {
        Engine::Ref<T> keep(created);
        struct ReleaseAfter {
            T* loader;
            ~ReleaseAfter() { DestroyLoader(loader); }
        } release{created};
        callback(std::move(result));
    }));
}

void ResourceLoader::LoadAssetBundleSyncEX(const std::string& assetBundlePath,
                                           const LoadAssetCallback& callback,
                                           const StartDownloadCallback& startDownloadCallback,
                                           bool ignoreDependence) {
    if (!callback.target()) return;
    LoadOnce(LoadAssetBundleSync(assetBundlePath, nullptr, startDownloadCallback, ignoreDependence,
                                 "", 0),
             callback);
}

void ResourceLoader::LoadAssetSyncEX(const std::string& assetBundlePath,
                                     const std::string& assetName,
                                     const LoadAssetCallback& callback,
                                     const StartDownloadCallback& startDownloadCallback,
                                     CustomLoaderCollection* customLoader,
                                     const Engine::TypeInfo* type, bool loadAll) {
    if (!callback.target()) return;
    LoadOnce(LoadAssetSync(assetBundlePath, assetName, nullptr, startDownloadCallback, customLoader,
                           type, loadAll),
             callback);
}

Engine::AssetBundle* ResourceLoader::LoadAssetBundle(const std::string& assetBundlePath) {
    return AssetBundleLoader::DoLoadAssetBundle(assetBundlePath);
}

void ResourceLoader::UnloadAssetBundle(Engine::AssetBundle* bundle) {
    AssetBundleLoader::UnloadAssetBundle(bundle);
}

void ResourceLoader::LoadGameResourcesBundle() {
    if (m_gameResourcesLoader) return;
    m_gameResourcesLoader =
        LoadAssetBundleSync("gameresources", LoadAssetCallback([](Engine::Object* result) {
                                auto* bundle = dynamic_cast<Engine::AssetBundle*>(result);
                                if (!bundle) {
                                    Logger::LogError("gameresources加载失败");
                                    return;
                                }
                                GameResources::Table table;
                                for (const auto& name : bundle->GetAllAssetNames())
                                    if (auto* asset = bundle->LoadAsset(name))
                                        table[qv::ToLowerAscii(name)] = asset;
                                GameResources::Init(table);
                                ShaderManager::InitGlobalSamplers();
                            }),
                            nullptr, false, "", 0);
}

BinaryAssetLoader* ResourceLoader::LoadBinary(const std::string& assetName,
                                              const LoadBinaryAssetCallback& callback,
                                              const StartDownloadCallback& startDownloadCallback,
                                              int32_t taskPriority, ELoadMode mode) {
    Engine::Ref<LoaderArgs> args(new LoaderArgs);
    args->taskPriority = taskPriority;
    auto* loader = BaseLoader::Load<BinaryAssetLoader>(
        "", assetName, nullptr, startDownloadCallback, mode, false, args.Raw());
    if (loader) loader->AddCallback(callback);
    return loader;
}

BinaryAssetLoader* ResourceLoader::LoadBinaryAssetAsync(
    const std::string& assetName, const LoadBinaryAssetCallback& callback,
    const StartDownloadCallback& startDownloadCallback, int32_t taskPriority) {
    return LoadBinary(assetName, callback, startDownloadCallback, taskPriority, ELoadMode::Async);
}

BinaryAssetLoader* ResourceLoader::LoadBinaryAssetSync(
    const std::string& assetName, const LoadBinaryAssetCallback& callback,
    const StartDownloadCallback& startDownloadCallback, int32_t taskPriority) {
    return LoadBinary(assetName, callback, startDownloadCallback, taskPriority, ELoadMode::Sync);
}

void ResourceLoader::LoadBinaryAssetSyncEX(const std::string& assetName,
                                           const LoadBinaryAssetCallback& callback,
                                           const StartDownloadCallback& startDownloadCallback) {
    if (!callback.target()) return;
    LoadOnce(LoadBinaryAssetSync(assetName, nullptr, startDownloadCallback, 0), callback);
}

void ResourceLoader::DestroyLoader(BaseLoader* loader) {
    if (loader) loader->Release();
}

void ResourceLoader::ForceDestroyLoader(BaseLoader* loader) {
    if (loader) loader->ForceDispose();
}

std::optional<std::vector<uint8_t>> ResourceLoader::LoadBinaryAssetData(
    const std::string& relativePath) {
    return BinaryAssetLoader::LoadAssetData(relativePath);
}

std::optional<std::string> ResourceLoader::LoadAssetString(const std::string& relativePath) {
    return BinaryAssetLoader::LoadAssetString(relativePath);
}

std::optional<std::vector<uint8_t>> ResourceLoader::LoadAssetDataFromZip(
    const std::string& zipPath, const std::string& fileName) {
    return BinaryAssetLoader::LoadAssetDataFromZip(zipPath, fileName);
}

std::optional<std::string> ResourceLoader::LoadAssetStringFromZip(const std::string& zipPath,
                                                                  const std::string& fileName) {
    return BinaryAssetLoader::LoadAssetStringFromZip(zipPath, fileName);
}

std::optional<std::vector<uint8_t>> ResourceLoader::LoadAssetDataFromEncryptedZip(
    const std::string& zipPath, const std::string& xxteaKey) {
    return BinaryAssetLoader::LoadAssetDataFromEncryptedZip(zipPath, xxteaKey);
}

std::optional<std::string> ResourceLoader::LoadAssetStringFromEncryptedZip(
    const std::string& zipPath, const std::string& xxteaKey) {
    return BinaryAssetLoader::LoadAssetStringFromEncryptedZip(zipPath, xxteaKey);
}

Engine::Ref<Engine::Texture2D> ResourceLoader::LoadAssetTexture2D(const std::string& relativePath) {
    return BinaryAssetLoader::DecodeDataAsTexture2D(LoadBinaryAssetData(relativePath));
}

Engine::Ref<Engine::Texture2D> ResourceLoader::LoadAssetTexture2DWitlFullPath(
    const std::string& fullPath) {
    if (!IsFile(fullPath)) return nullptr;
    try {
        return BinaryAssetLoader::DecodeDataAsTexture2D(qv::ReadFile(fullPath));
    } catch (const std::exception& e) {
        Logger::LogException(e);
        return nullptr;
    }
}

bool ResourceLoader::IsLocalAssetExist(const std::string& relativePath, bool noConfuse) {
    auto* book = ResourceFileBook::instance();
    if (!book->isPublishVer()) {
        // Desktop development: the loose UI folders, trunk then branch.
        const std::string root = book->GetLocalUIPath();
        if (auto* game = GameManager::instance())
            for (const std::string& folder : {game->trunk(), game->branch()})
                if (IsFile(root + folder + "/" + relativePath)) return true;
        return false;
    }
    return ResourceBytes::IsLocalAssetExist(relativePath, noConfuse);
}

std::optional<std::vector<uint8_t>> ResourceLoader::LoadLocalAssetData(
    const std::string& relativePath, bool noConfuse) {
    auto* book = ResourceFileBook::instance();
    if (!qv::CleanRelativePath(relativePath)) return std::nullopt;
    auto bytes =
        PackageFiles::Read(noConfuse ? relativePath : book->GetFileConfusedPath(relativePath));
    if (bytes && !noConfuse) book->ConfusedDecode(*bytes);
    return bytes;
}

std::optional<std::string> ResourceLoader::LoadLocalAssetString(
    const std::string& relativePath, const std::optional<std::vector<uint8_t>>& bytes,
    bool noConfuse) {
    auto data = bytes ? bytes : LoadLocalAssetData(relativePath, noConfuse);
    if (!data) {
        Logger::LogWarning(relativePath + "不存在，或加载错误");
        return std::nullopt;
    }
    return BinaryAssetLoader::DecodeDataAsUtf8String(data);
}

Engine::Ref<Engine::Texture2D> ResourceLoader::LoadLocalTexture(
    const std::string& relativePath, const std::optional<std::vector<uint8_t>>& bytes,
    bool noConfuse) {
    return BinaryAssetLoader::DecodeDataAsTexture2D(
        bytes ? bytes : LoadLocalAssetData(relativePath, noConfuse));
}

bool ResourceLoader::LoadLocalTextureAsync(const std::string& relativePath,
                                           const LoadTextureCallback& callback, bool noConfuse) {
    if (!callback.target() || relativePath.empty()) return false;
    std::string url = relativePath;
    if (!url.starts_with("file://")) {
        auto* book = ResourceFileBook::instance();
        const std::string name = noConfuse ? relativePath : book->GetFileConfusedPath(relativePath);
        const std::string& root = PackageFiles::Root();
        url = "file://" + (root.empty() ? std::filesystem::current_path().string() : root) + "/" +
              name;
    }
    // Keyed by the url plus a serial: each call is a request of its own.
    static uint64_t serial = 0;
    const std::string key = "\n" + std::to_string(++serial);
    TexturesInFlight()[key].push_back(callback);
    auto* host = instance();
    if (!host) {
        Logger::LogError("No ResourceLoader for the texture request " + url);
        TexturesInFlight().erase(key);
        return false;
    }
    host->StartRoutine(TextureRequest(url, key, !noConfuse));
    return true;
}

bool ResourceLoader::LoadLocalTextureAsyncWithFullPath(const std::string& fullPath,
                                                       const LoadTextureCallback& callback) {
    auto& waiting = TexturesInFlight();
    if (auto it = waiting.find(fullPath); it != waiting.end()) {
        it->second.push_back(callback);
        return true;
    }
    waiting[fullPath].push_back(callback);
    if (auto* host = instance()) {
        host->StartRoutine(TextureRequest("file://" + fullPath, fullPath, false));
    } else {
        Logger::LogError("No ResourceLoader for the texture request " + fullPath);
        waiting.erase(fullPath);
    }
    return true;
}

Engine::Routine ResourceLoader::TextureRequest(std::string url, std::string key, bool decode) {
    Engine::Ref<Engine::WebRequest> request = url.starts_with("file://")
                                                  ? Engine::WebRequest::GetLocalFile(url)
                                                  : Engine::WebRequest::Get(url);
    request->Send();
    while (!request->isDone()) {
        Engine::WaitFrame frame;
        co_await frame;
    }
    Engine::Ref<Engine::Texture2D> texture;
    if (request->isHttpError() || request->isNetworkError()) {
        Logger::LogError(qv::FormatN("downloading {0} failed: {1}",
                                     key.starts_with("\n") ? url : key, request->error()));
    } else {
        auto bytes = request->data();
        if (decode) ResourceFileBook::instance()->ConfusedDecode(bytes);
        texture = BinaryAssetLoader::DecodeDataAsTexture2D(bytes);
    }
    auto node = TexturesInFlight().extract(key);
    if (node.empty()) co_return;
    for (auto& callback : node.mapped()) {
        try {
            callback(texture.Get());
        } catch (const std::exception& e) {
            Logger::LogException(e);
        }
    }
}

namespace {

// The bilinear sample of (u, v) in 0..1, texel centres at half steps, edges clamped.
Engine::Color Bilinear(const std::vector<uint8_t>& px, int w, int h, float u, float v) {
    const float x = std::clamp(u * float(w) - 0.5f, 0.0f, float(w - 1));
    const float y = std::clamp(v * float(h) - 0.5f, 0.0f, float(h - 1));
    const int x0 = int(x), y0 = int(y), x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const float fx = x - float(x0), fy = y - float(y0);
    float c[4];
    for (int k = 0; k < 4; ++k) {
        auto at = [&](int xx, int yy) {
            return float(px[(size_t(yy) * size_t(w) + size_t(xx)) * 4 + size_t(k)]);
        };
        const float top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
        const float bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
        c[k] = (top * (1 - fy) + bottom * fy) / 255.0f;
    }
    return Engine::Color(c[0], c[1], c[2], c[3]);
}

// PNG or JPG of RGBA8 pixels stored bottom row first.
std::vector<uint8_t> Encode(const std::vector<uint8_t>& bottomFirst, int w, int h, bool png,
                            int quality) {
    std::vector<uint8_t> topFirst(bottomFirst.size());
    const size_t row = size_t(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(topFirst.data() + size_t(y) * row, bottomFirst.data() + size_t(h - 1 - y) * row,
                    row);
    std::vector<uint8_t> out;
    auto sink = [](void* context, void* data, int size) {
        auto* b = static_cast<uint8_t*>(data);
        static_cast<std::vector<uint8_t>*>(context)->insert(
            static_cast<std::vector<uint8_t>*>(context)->end(), b, b + size);
    };
    const int ok = png ? stbi_write_png_to_func(sink, &out, w, h, 4, topFirst.data(), int(row))
                       : stbi_write_jpg_to_func(sink, &out, w, h, 4, topFirst.data(),
                                                std::clamp(quality, 1, 100));
    if (!ok) out.clear();
    return out;
}

}  // namespace

bool ResourceLoader::CompressTextureAndSave(const std::string& inputPath,
                                            const std::string& outputPath, int64_t maxFileSize,
                                            int maxTexSize, int quality, bool useRT,
                                            const std::string& outputTexFormat) {
    Engine::Ref<Engine::Texture2D> made;
    const bool ok = CompressTextureAndSave_2(inputPath, outputPath, maxFileSize, maxTexSize,
                                             quality, useRT, outputTexFormat, made);
    if (made) Engine::Object::Destroy(made.Get());
    return ok;
}

Engine::Ref<Engine::Texture2D> ResourceLoader::ResizeTexture(Engine::Texture2D* source,
                                                             int newWidth, int newHeight,
                                                             Engine::FilterMode filter) {
    if (!source) throw Engine::ArgumentError("ResourceLoader.ResizeTexture: no source texture");
    newWidth = std::clamp(newWidth, 1, 8192);
    newHeight = std::clamp(newHeight, 1, 8192);
    source->filterMode(filter);
    Engine::RenderTexture* target = Engine::RenderTexture::GetTemporary(newWidth, newHeight, 0);
    target->filterMode(filter);
    Engine::RenderTexture::active(target);
    Engine::Graphics::Blit(source, target);
    Engine::Ref<Engine::Texture2D> made(new Engine::Texture2D(newWidth, newHeight));
    made->LoadRawTextureData(Engine::Graphics::ReadPixels(target, 0, 0, newWidth, newHeight));
    made->Apply();
    Engine::RenderTexture::active(nullptr);  // reset to none, as the scaling leaves it
    Engine::RenderTexture::ReleaseTemporary(target);
    return made;
}

bool ResourceLoader::CompressTextureAndSave_2(const std::string& inputPath,
                                              const std::string& outputPath, int64_t maxFileSize,
                                              int maxTexSize, int quality, bool useRT,
                                              const std::string& outputTexFormat,
                                              Engine::Ref<Engine::Texture2D>& newTexture) {
    newTexture = nullptr;
    const auto started = std::chrono::steady_clock::now();
    std::error_code ec;
    if (!IsFile(inputPath)) {
        Logger::LogError(inputPath + " does not exsit");
        return false;
    }
    if (int64_t(std::filesystem::file_size(inputPath, ec)) >= maxFileSize) {
        Logger::LogError(inputPath + " is too large!");
        return false;
    }
    std::vector<uint8_t> data;
    try {
        data = qv::ReadFile(inputPath);
    } catch (const std::exception& e) {
        Logger::LogError(e.what());
    }
    Logger::Log(
        qv::FormatN("data len = {0}B, {1}M", data.size(), float(data.size()) / 1024.0f / 1024.0f));
    if (data.empty()) {
        Logger::LogError("can't load image");
        return false;
    }
    Engine::Ref<Engine::Texture2D> decoded(new Engine::Texture2D(2, 2));
    if (!decoded->LoadImage(data)) {
        Logger::LogError(inputPath + ": the data is no PNG or JPG image");
        Engine::Object::Destroy(decoded.Get());
        return false;
    }
    const int w = decoded->width(), h = decoded->height(), s = std::max(w, h);
    Engine::Ref<Engine::Texture2D> result = decoded;
    if (maxTexSize > 0 && maxTexSize < s) {
        const int nw = std::max(1, int(std::ceil(float(maxTexSize) / float(s) * float(w))));
        const int nh = std::max(1, int(std::ceil(float(maxTexSize) / float(s) * float(h))));
        if (useRT) {
            result = ResizeTexture(decoded.Raw(), nw, nh, Engine::FilterMode::Trilinear);
        } else {
            const auto px = decoded->GetRawTextureData();
            result = new Engine::Texture2D(nw, nh);
            for (int y = 0; y < nh; ++y)
                for (int x = 0; x < nw; ++x)
                    result->SetPixel(x, y,
                                     Bilinear(px, w, h, (float(x) + 0.5f) / float(nw),
                                              (float(y) + 0.5f) / float(nh)));
            result->Apply();
        }
        Engine::Object::Destroy(decoded.Get());
    }
    const bool png = outputTexFormat == "png";
    const auto encoded =
        Encode(result->GetRawTextureData(), result->width(), result->height(), png, quality);
    newTexture = result;
    if (encoded.empty()) {
        Logger::LogError("can't generate newData!");
        return false;
    }
    Logger::Log(qv::FormatN("new texture size: {0},{1}, format: {2}, and data len = {3}B, {4}M",
                            result->width(), result->height(), "RGBA32", encoded.size(),
                            float(encoded.size()) / 1024.0f / 1024.0f));
    try {
        qv::WriteFileAtomic(outputPath, qv::ByteView(encoded));
    } catch (const std::exception& e) {
        Logger::LogError(e.what());
        return false;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    Logger::Log(qv::FormatN("Compressing {0} costs {1}ms", inputPath, ms));
    return true;
}

CustomLoaderCollection* ResourceLoader::GetAudioClipCustomLoaderCollection() {
    return nullptr;
}

void ResourceLoader::Initialize() {
    ProfilerWatcher::Begin("AssetBundleLoader.PreloadDependencies()");
    AssetBundleLoader::PreloadDependencies();
    ProfilerWatcher::EndAndPrint(qv::LogType::Log);
    LoadShaderBundle();
    // The client's own shaders stand in until Lua registers those of the bundle (and for good
    // in a loose game, which has no bundle): AddAll keeps names that are taken.
    if (!ShaderManager::hasInited()) ShaderManager::AddAll(Engine::Shader::GetBuiltinShaders());
    GPUSkinningPlayerMonoManager::RegisterResourceLoaderFunc(&LoadGpuSkinningAsset);
}

// The bone textures of GPU-skinned models: the loader is released as soon as it has answered,
// so the raw bytes are not kept once the texture is made.
void ResourceLoader::LoadGpuSkinningAsset(std::string bundlePath, std::string assetPath,
                                          const Engine::TypeInfo* type,
                                          Engine::Callback<void(Engine::Object*)> completion) {
    struct Pending {
        BaseLoader* loader = nullptr;
        bool answered = false;
    };
    auto pending = std::make_shared<Pending>();
    LoadAssetCallback done = [pending, completion](Engine::Object* asset) {
        if (completion) completion(asset);
        pending->answered = true;
        if (BaseLoader* loader = std::exchange(pending->loader, nullptr)) DestroyLoader(loader);
    };
    BaseLoader* loader = LoadAssetAsync(bundlePath, assetPath, done, nullptr, nullptr, type, true);
    if (pending->answered)
        DestroyLoader(loader);
    else
        pending->loader = loader;
}

void ResourceLoader::Restart() {
    Initialize();
}

void ResourceLoader::Clear() {
    UI::Package::RemoveAllPackages();
    if (auto* http = HttpClient::instance()) http->ClearAllTask();
    if (auto* downloads = DownloadManager::instance()) downloads->ClearAllTask(false);
    DownloadHelper::Clear();
    AssetCollector::ClearCollection();
    AssetBundleLoader::ClearDependences();
    GameResources::Clear();
    if (auto loader = std::move(m_gameResourcesLoader)) loader->ForceDispose();
    m_gameResourcesLoader = nullptr;
    ShaderManager::Clear();
    ReleaseShaderBundle();
    for (auto& [path, fonts] : m_fontLoaders) {
        UnregisterFontOf(fonts.Raw());
        DestroyLoader(fonts.Raw());
    }
    m_fontLoaders.clear();
    LoaderCache::ClearCaches();
}

void ResourceLoader::ForceCollectAssets() {
    LoaderCache::ForceGcCollect();
}

}  // namespace QVGame
