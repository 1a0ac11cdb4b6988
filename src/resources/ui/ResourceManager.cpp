/*
 * Connects the UI toolkit to the game's loaders and, on desktop, to loose files. Initialize
 * installs the loader factory and the property hooks. AddPackageInPc gives the package a resource
 * function that reads files through GetUIFullPath, but takes Ogg clips from m_stringAudioDict.
 * That table is filled asynchronously by preloadOggInPc, so an Ogg sound is available only once
 * its request has ended.
 */
#include "resources/ui/ResourceManager.h"

#include <filesystem>

#include "assets/AudioClipRequest.h"
#include "assets/TextAsset.h"
#include "base/File.h"
#include "core/GameManager.h"
#include "core/Logger.h"
#include "core/ProfilerWatcher.h"
#include "graphics/Texture2D.h"
#include "platform/WavUtil.h"
#include "resources/ui/AtlasLoader.h"
#include "resources/ui/UIPropertyManager.h"
#include "update/ResourceFileBook.h"

namespace QVGame {
namespace {

// Without a GameManager both this and Trunk give "Base", so GetUIFullPath then builds the same
// path twice.
std::string Branch() {
    auto* g = GameManager::instance();
    return g ? g->branch() : "Base";
}
std::string Trunk() {
    auto* g = GameManager::instance();
    return g ? g->trunk() : "Base";
}
bool Silent() {
    auto* g = GameManager::instance();
    return g && g->isSilent();
}

}  // namespace

ResourceManager::ResourceManager() = default;

ResourceManager* ResourceManager::instance() {
    static ResourceManager* s = [] {
        auto* m = new ResourceManager();
        // This extra reference keeps the count above zero when temporary Refs, such as the one
        // each sound request holds, are released.
        m->AddRef();  // lives for the process
        return m;
    }();
    return s;
}

void ResourceManager::Initialize() {
    ProfilerWatcher::Begin("ResourceManager.Initialize()");
    UI::Loader::SetFactory([] { return ResourceManager::CreateCustomLoader(); });
    // Called for its side effect: the first use installs the hooks, and the returned pointer is
    // not needed.
    UIPropertyManager::instance();  // packages hand it the properties they cannot place
    ProfilerWatcher::EndAndPrint(qv::LogType::Log);
}

UI::Loader* ResourceManager::CreateCustomLoader() {
    return new AtlasLoader();
}

void ResourceManager::Destroy() {}

bool ResourceManager::inEditor() const {
    return false;
}

Engine::Object* ResourceManager::EditorInstantiateResource(const std::string& path) {
    (void)path;
    return nullptr;
}

std::string ResourceManager::GetUIFullPath(const std::string& uiPath) const {
    const std::string root =
        ResourceFileBook::instance() ? ResourceFileBook::instance()->GetLocalUIPath() : "";
    const std::string candidate = root + Branch() + "/" + uiPath;
    // The error_code form makes a failed check count as a missing file instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(candidate, ec)) return candidate;
    // The trunk path is returned without a check, so callers must be ready for a file that does
    // not exist, as the reader in AddPackageInPc is.
    return root + Trunk() + "/" + uiPath;
}

UI::Package* ResourceManager::AddPackageInPc(const std::string& assetPath) {
    if (!ResourceFileBook::IsInPC()) return nullptr;
    // Gives nullopt for a missing file or a directory, which the resource function turns into a
    // null resource.
    auto read = [this](const std::string& path) -> std::optional<std::vector<uint8_t>> {
        const std::string full = GetUIFullPath(path);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(full, ec)) return std::nullopt;
        return qv::ReadFile(full);
    };
    // Chooses by the requested type and returns null for whatever it cannot supply. It keeps a
    // plain `this`, which relies on the instance living for the process.
    UI::Package::ResourceFunction load =
        [this, read](const std::string& name, const std::string& ext,
                     const Engine::TypeInfo* type) -> Engine::Ref<Engine::Object> {
        const std::string stem = std::filesystem::path(name).stem().string();
        if (type == Engine::TypeOf<Engine::TextAsset>()) {
            auto bytes = read(name + ext);
            if (!bytes) return nullptr;
            Engine::Ref<Engine::TextAsset> t(new Engine::TextAsset());
            t->SetBytes(std::move(*bytes));
            return Engine::Ref<Engine::Object>(t.Raw());
        }
        // Stands after the text branch on purpose: in silent mode a package still gets its text
        // data, but no textures or sounds.
        if (Silent()) return nullptr;
        if (type == Engine::TypeOf<Engine::Texture2D>()) {
            auto bytes = read(name + ext);
            Engine::Ref<Engine::Texture2D> t(new Engine::Texture2D(16, 16));
            if (!bytes || !t->LoadImage(*bytes)) return nullptr;
            t->name(stem);
            return Engine::Ref<Engine::Object>(t.Raw());
        }
        if (type == Engine::TypeOf<Engine::AudioClip>() && ext == ".ogg") {
            // The key must equal the item file name that preloadOggInPc stores under. A clip that
            // is not there yet is not loaded here; the request falls through to the null at the
            // end.
            auto it = m_stringAudioDict.find(name + ext);
            if (it != m_stringAudioDict.end() && it->second) {
                it->second->name(stem);
                return Engine::Ref<Engine::Object>(it->second.Raw());
            }
        }
        if (type == Engine::TypeOf<Engine::AudioClip>() && ext == ".wav") {
            // Wav data is converted on the spot from the file's bytes, so unlike Ogg it needs no
            // preload.
            auto bytes = read(name + ext);
            if (!bytes) return nullptr;
            Engine::Ref<Engine::AudioClip> clip = WavUtil::ToAudioClip(*bytes, 0, "wav");
            if (clip) clip->name(stem);
            return Engine::Ref<Engine::Object>(clip.Raw());
        }
        return nullptr;
    };
    return UI::Package::AddPackage(assetPath, load);
}

void ResourceManager::preloadOggInPc(UI::Package* package) {
    if (!ResourceFileBook::IsInPC()) return;
    m_stringAudioDict.clear();
    // Raised before the null check, so a call with a null package also voids pending requests. A
    // request begun under 1 that ends when the counter is 2 stores nothing.
    const uint64_t generation = ++m_audioGeneration;
    if (!package) return;
    for (const std::string& file : package->GetSoundFiles()) {
        // Names without an extension are skipped, and the comparison is case-sensitive, so ".OGG"
        // is skipped too.
        const auto dot = file.find_last_of('.');
        if (dot == std::string::npos || file.substr(dot) != ".ogg") continue;
        auto request = Engine::AudioClipRequest::Get("file://" + GetUIFullPath(file),
                                                     Engine::AudioType::Unknown);
        // Holds the manager for as long as the callback exists, since the callback reads its
        // counter and writes its table.
        Engine::Ref<ResourceManager> keep(this);
        request->completed.Add([keep, file, generation](Engine::AsyncOperation* op) {
            auto* r = static_cast<Engine::AudioClipRequest*>(op);
            // Checked before the generation, so a failure is logged even for a request that a
            // later call has replaced.
            if (!r->error().empty()) return Logger::LogWarning(r->error());
            if (generation != keep->m_audioGeneration) return;
            keep->m_stringAudioDict[file] = r->audioClip();
        });
    }
}

bool ResourceManager::IsUIPackageLoaded(const std::string& assetPath) const {
    return UI::Package::GetByName(assetPath) != nullptr;
}

void ResourceManager::AddSourceLoadFailedCallback(
    const UISourceLoadFailedLuaCallbackForLua& callback) {
    m_uiSourceLoadFailedLuaCallback.Add(callback);
}

void ResourceManager::CleanSourceLoadFailedCallback() {
    m_uiSourceLoadFailedLuaCallback.Clear();
}

void ResourceManager::UISourceLoadFailedCallback(const std::string& packageName,
                                                 const std::string& fileName) {
    m_uiSourceLoadFailedLuaCallback.Invoke(packageName, fileName);
}

}  // namespace QVGame
