#pragma once
// The always-loaded assets of the "gameresources" bundle, by lower-cased asset path. Empty
// before Init and after Clear: every lookup then gives null. Main thread only.
#include <map>
#include <string>

#include "base/Annotate.h"
#include "base/Ref.h"
#include "reflect/Type.h"
#include "scene/Object.h"

namespace Engine {
class AudioClip;
class Material;
class Node;
class Texture2D;
}  // namespace Engine

namespace QVGame {

class GameResources {
public:
    using Table = std::map<std::string, Engine::Ref<Engine::Object>>;

    static void Init(const Table& dict);
    static void Clear();
    // The type is not checked.
    static Engine::Object* Load(const std::string& assetPath, const Engine::TypeInfo* type);
    // Null when absent or of another type.
    template <class T>
    QV_HIDDEN static T* Load(const std::string& assetPath) {
        return dynamic_cast<T*>(Load(assetPath, nullptr));
    }
    static Engine::Node* LoadTemplate(const std::string& assetPath);
    static Engine::Texture2D* LoadTexture(const std::string& assetPath);
    static Engine::Material* LoadMaterial(const std::string& assetPath);
    static Engine::AudioClip* LoadAudio(const std::string& assetPath);
};

}  // namespace QVGame
