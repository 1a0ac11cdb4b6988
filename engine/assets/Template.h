#pragma once
// Node trees as text: every node with its transform, and every component of an exported class
// with its stored fields, read and written through the generated type tables, so a class needs
// no code of its own to be stored. References to nodes and components inside the tree are kept
// as paths from the root. Loading gives an inert template; an unknown class or field, or a
// reference that points nowhere, raises Engine::FormatError naming the source and the name.
//
// A reference to an asset is {"asset": path} (same bundle) or {"asset": path, "bundle": name}.
// Loading hands it to the resolver, which may bind it at once or later (once that bundle is
// open); without a resolver it stays null. Data assets are one object of a bound class:
// {"class": "Engine.X", "fields": {...}}, loaded the same way.
#include <functional>
#include <string>

#include "base/Ref.h"
#include "reflect/Type.h"
#include "scene/Node.h"

namespace qv {

// Sets one stored reference; re-finds its storage from the holder each time, so it stays safe
// while the holder lives, whatever happened to its lists. False when the field is gone or the
// object has the wrong type.
struct AssetLink {
    Engine::Ref<Engine::RefCounted> holder;
    const Engine::TypeInfo* want = nullptr;  // the field's class, or null when not exported
    std::function<bool(Engine::RefCounted*)> set;
};

class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    // bundle is "" for the bundle being read. `field` names the field, for messages.
    virtual void Resolve(const std::string& bundle, const std::string& path,
                         const std::string& field, AssetLink link) = 0;
};

class Template {
public:
    static std::string Save(Engine::Node* root);
    static Engine::Ref<Engine::Node> Load(const std::string& text, const std::string& source,
                                          AssetResolver* resolver = nullptr);
    // A data asset. The class must be a bound object class that is no component.
    static Engine::Ref<Engine::Object> LoadData(const std::string& text, const std::string& source,
                                                AssetResolver* resolver = nullptr);
};

}  // namespace qv
