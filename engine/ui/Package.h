#pragma once
// A UI package: a JSON description of sprites on atlas pages, images (with nine-slice grids),
// sounds and components (trees of panels, images, texts, loaders and buttons), added from a
// bundle or through a resource function, and named by its "name". Items are reached by
// "ui://<package>/<item>" or by package and item name. Description format:
//   {"name": "Common", "atlases": ["Common_atlas0"],
//    "sprites": {"<id>": {"atlas": 0, "rect": [x, y, w, h], "rotated": false}},
//    "items": [{"id": "<id>", "name": "icon", "type": "image", "scale9": [x, y, w, h]},
//              {"id": "c1", "name": "Panel", "type": "component", "size": [w, h],
//               "children": [{"type": "image" | "text" | "loader" | "button" | "component",
//                             "name": .., "xy": [x, y], "size": [w, h], "src": "<item id>",
//                             "text": .., "fontSize": .., "html": false,
//                             "color": [r, g, b, a], "url": ..,
//                             "clipping": false}],
//               "props": [{"target": "a.b", "id": 0, "value": ".."}]},
//              {"id": "s1", "name": "click", "type": "sound", "file": "click.ogg"}]}
// Sprite rectangles are in atlas pixels, y down; a rotated sprite is stored a quarter turn
// round, its rectangle as stored. A sound's file lies in the package's folder and may not climb
// out of it. Damage raises FormatError naming the package.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assets/AudioClip.h"
#include "base/Callback.h"
#include "reflect/Type.h"
#include "scene/Object.h"
#include "ui/Panel.h"
#include "ui/UiTexture.h"

namespace Engine {
class AssetBundle;
}

namespace UI {

class Package : public Engine::Object {
public:
    // (name, extension, type wanted) -> the asset; the description is asked for as a TextAsset
    // with the extension ".json", atlas pages as textures with ".png".
    using ResourceFunction = Engine::Callback<Engine::Ref<Engine::Object>(
        const std::string&, const std::string&, const Engine::TypeInfo*)>;

    ~Package() override;
    QV_PROPERTY std::string id() const;
    QV_PROPERTY std::string assetPath() const;

    // The package already added under the path, or the one read from it.
    static Package* AddPackage(const std::string& assetPath, const ResourceFunction& load);
    // From a bundle: the text asset "<bundle name>_ui" (or the first one ending in "_ui") and
    // the atlas pages by name.
    static Package* AddPackage(Engine::AssetBundle* bundle);
    // From a description and its atlas pages in order (tests, scripts).
    static Package* AddPackageFromText(const std::string& json,
                                       const std::vector<Engine::Ref<Engine::Texture>>& atlases);
    static Package* GetByName(const std::string& name);
    static void RemovePackage(const std::string& name);
    static void RemoveAllPackages();
    static std::vector<Engine::Ref<Package>> GetPackages();

    Element* CreateObject(const std::string& itemName);
    static Element* CreateObject(const std::string& packageName, const std::string& itemName);
    // The texture of an image or sprite item, shared by all its users; none when missing.
    UiTexture* GetTexture(const std::string& itemName);
    static UiTexture* GetItemTexture(const std::string& url);
    static std::string GetItemURL(const std::string& packageName, const std::string& itemName);
    // Sound items: their file names, with the package's folder before them for a package read
    // through a resource function (the names the function is asked for).
    std::vector<std::string> GetSoundFiles() const;
    // The clip of a sound item, asked for once it is there: through the resource function
    // (the file's name without and with its extension) or from the bundle by file name. None
    // for a missing item or one that is no sound, and while the clip cannot be had.
    Engine::AudioClip* GetSound(const std::string& itemName);

    // Custom properties whose target child is missing go here: (component, path, value).
    QV_HIDDEN static void SetCustomPropertyHook(
        std::function<void(Panel*, const std::string&, const std::string&)> hook);

private:
    struct Item;
    Package();
    void Parse(const std::string& json, const std::vector<Engine::Ref<Engine::Texture>>& atlases);
    const Item* Find(const std::string& nameOrId) const;
    Element* Build(const Item& item, int depth);
    Element* BuildChild(const void* node, int depth);
    std::string id_, path_, folder_;
    ResourceFunction load_;
    Engine::Ref<Engine::AssetBundle> bundle_;
    std::map<std::string, Engine::Ref<Engine::AudioClip>> sounds_;
    std::vector<Engine::Ref<UiTexture>> atlases_;
    std::vector<Item> items_;
    std::map<std::string, Engine::Ref<UiTexture>> textures_;
    std::map<std::string, size_t> byName_;
};

}  // namespace UI
