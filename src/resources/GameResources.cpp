/*
 * Answers lookups from a table that Init copies in. The typed methods go through the template
 * Load, and that one through the untyped Load, which does the search.
 */
#include "resources/GameResources.h"

#include <optional>

#include "assets/AudioClip.h"
#include "base/Path.h"
#include "graphics/Material.h"
#include "graphics/Texture2D.h"
#include "scene/Node.h"

namespace QVGame {

namespace {

// No value means that there is no table at all; an empty table is another state, with the same
// null answers.
std::optional<GameResources::Table> s_table;

}  // namespace

void GameResources::Init(const Table& dict) {
    s_table = dict;
}

void GameResources::Clear() {
    s_table.reset();
}

Engine::Object* GameResources::Load(const std::string& assetPath, const Engine::TypeInfo* type) {
    (void)type;
    if (!s_table) return nullptr;
    // Only the query is lower-cased, so the keys given to Init must be lower case already:
    // "UI/Icon.PNG" finds "ui/icon.png".
    auto it = s_table->find(qv::ToLowerAscii(assetPath));
    return it == s_table->end() ? nullptr : it->second.Get();
}

Engine::Node* GameResources::LoadTemplate(const std::string& assetPath) {
    return Load<Engine::Node>(assetPath);
}

Engine::Texture2D* GameResources::LoadTexture(const std::string& assetPath) {
    return Load<Engine::Texture2D>(assetPath);
}

Engine::Material* GameResources::LoadMaterial(const std::string& assetPath) {
    return Load<Engine::Material>(assetPath);
}

Engine::AudioClip* GameResources::LoadAudio(const std::string& assetPath) {
    return Load<Engine::AudioClip>(assetPath);
}

}  // namespace QVGame
