// The font bundles of the loading facade.
#include "base/Format.h"
#include "core/Logger.h"
#include "core/ProfilerWatcher.h"
#include "resources/ResourceLoader.h"
#include "ui/Font.h"

namespace QVGame {
namespace {

// No bundle gives an empty list, so callers need only test for emptiness.
std::vector<Engine::Ref<Engine::Object>> FontsOf(Engine::AssetBundle* bundle) {
    return bundle ? bundle->LoadAllAssets(Engine::TypeOf<UI::Font>())
                  : std::vector<Engine::Ref<Engine::Object>>{};
}

}  // namespace

void ResourceLoader::LoadFontBundle(const std::string& fontAbPath) {
    // One loader is kept per path, so repeated loads take no further reference and a single
    // UnloadFontBundle undoes them.
    if (m_fontLoaders.count(fontAbPath)) return;
    ProfilerWatcher::Begin("LoadAssetBundleSync: " + fontAbPath);
    // The callback holds nothing of the facade: the facade holds the loader.
    AssetBundleLoader* loader = LoadAssetBundleSync(
        fontAbPath, [](Engine::Object* o) { RegisterFont(o); }, nullptr, false, "", 0);
    ProfilerWatcher::EndAndPrint(qv::LogType::Log);
    if (loader) m_fontLoaders[fontAbPath] = loader;
}

void ResourceLoader::LoadFontBundleAsync(const std::string& fontAbPath) {
    if (m_fontLoaders.count(fontAbPath)) return;
    AssetBundleLoader* loader = LoadAssetBundleAsync(
        fontAbPath, [](Engine::Object* o) { RegisterFont(o); }, nullptr, false, nullptr, 0);
    // Listed as soon as the loader exists, even if the bundle is still loading, so a second call
    // meanwhile starts nothing. The font is registered when the callback comes.
    if (loader) m_fontLoaders[fontAbPath] = loader;
}

void ResourceLoader::RegisterFont(Engine::Object* result) {
    // A null result fails the cast too, so it ends in the same error.
    auto* bundle = dynamic_cast<Engine::AssetBundle*>(result);
    if (!bundle) {
        Logger::LogError("加载font assetBundle失败！");
        return;
    }
    ProfilerWatcher::Begin("RegisterFont: " + bundle->name());
    auto fonts = FontsOf(bundle);
    if (fonts.empty()) {
        Logger::LogError(qv::FormatN("{0}不包含字体", bundle->name()));
    } else {
        auto* font = static_cast<UI::Font*>(fonts.front().Raw());
        // The old font of that name must go first; in the reverse order this call would remove the
        // new one. Of three fonts in a bundle the first is registered and the others are only
        // reported.
        UI::Font::UnregisterFont(font->name(), true);
        UI::Font::RegisterFont(font, font->name());
        Logger::Log(qv::FormatN("注册动态字体：{0}", font->name()));
        if (fonts.size() > 1) Logger::LogError("一个ab不能包含多个字体！");
    }
    ProfilerWatcher::EndAndPrint(qv::LogType::Log);
}

void ResourceLoader::UnregisterFontOf(AssetBundleLoader* loader) {
    if (!loader) return;
    // The name to remove is read from the bundle again, as none is stored, so the bundle must
    // still be loaded.
    auto fonts = FontsOf(loader->assetBundle());
    if (fonts.empty()) return;
    UI::Font::UnregisterFont(fonts.front()->name(), true);
    if (fonts.size() > 1) Logger::LogError("一个ab不能包含多个字体！");
}

void ResourceLoader::UnloadFontBundle(const std::string& fontAbPath) {
    auto it = m_fontLoaders.find(fontAbPath);
    if (it == m_fontLoaders.end()) return;
    // This reference keeps the loader alive once its map entry is erased. The font is unregistered
    // before DestroyLoader, while the bundle can still be asked for it.
    Engine::Ref<AssetBundleLoader> loader = it->second;
    m_fontLoaders.erase(it);
    UnregisterFontOf(loader.Raw());
    DestroyLoader(loader.Raw());
}

}  // namespace QVGame
