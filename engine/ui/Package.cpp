/*
 * Reads UI packages from JSON descriptions and builds elements from their items. Both AddPackage
 * overloads fetch the description and its atlas pages, then go through AddPackageFromText, which
 * parses them and enters the package in a registry by name. After that, textures and items are
 * looked up by name or id, sounds are loaded on first request, and CreateObject builds an element
 * tree recursively. RemovePackage disposes the package's textures, including those that elements
 * still show.
 */
#include "ui/Package.h"

#include <nlohmann/json.hpp>

#include "assets/AssetBundle.h"
#include "assets/AudioClip.h"
#include "assets/TextAsset.h"
#include "base/Error.h"
#include "base/Path.h"
#include "graphics/Texture2D.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Loader.h"
#include "ui/Text.h"

namespace UI {
namespace {

using Json = nlohmann::json;

std::map<std::string, Engine::Ref<Package>>& Packages() {
    static std::map<std::string, Engine::Ref<Package>> p;
    return p;
}

std::function<void(Panel*, const std::string&, const std::string&)>& PropertyHook() {
    static std::function<void(Panel*, const std::string&, const std::string&)> h;
    return h;
}

Rect RectOf(const Json& j) {
    if (!j.is_array() || j.size() != 4) throw Engine::FormatError("a rectangle needs 4 numbers");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

}  // namespace

// One entry of the description. body keeps a copy of the entry's JSON, because Build reads the
// size, children and props from it long after Parse has dropped the document.
struct Package::Item {
    std::string id, name, type, file;
    Json body;
    bool hasGrid = false;
    Rect grid;
};

Package::Package() = default;
Package::~Package() = default;

std::string Package::id() const {
    return id_;
}
std::string Package::assetPath() const {
    return path_;
}

void Package::SetCustomPropertyHook(
    std::function<void(Panel*, const std::string&, const std::string&)> hook) {
    PropertyHook() = std::move(hook);
}

// Fills the package in a fixed order: pages first, since sprites refer to them by index, then
// sprites, then items. Any JSON or format error comes out as a FormatError that names the package,
// with an empty name if the error came before the name was read.
void Package::Parse(const std::string& text,
                    const std::vector<Engine::Ref<Engine::Texture>>& atlases) {
    Json j;
    try {
        j = Json::parse(text);
        id_ = j.at("name").get<std::string>();
        for (auto& t : atlases) {
            Engine::Ref<UiTexture> page(new UiTexture(t.Raw()));
            // The texture belongs to the caller and may even be the shared white one, so disposing
            // the page must not destroy it.
            page->destroyMethod(DestroyMethod::None);
            atlases_.push_back(page);
        }
        if (j.contains("sprites"))
            for (auto& [sid, s] : j["sprites"].items()) {
                const int page = s.value("atlas", 0);
                // With two pages only 0 and 1 pass; the check comes before the index is cast to an
                // unsigned type.
                if (page < 0 || page >= int(atlases_.size()))
                    throw Engine::FormatError("sprite '" + sid + "' names a missing atlas page");
                textures_[sid] = new UiTexture(atlases_[size_t(page)].Raw(), RectOf(s.at("rect")),
                                               s.value("rotated", false));
            }
        for (auto& i : j.at("items")) {
            Item item;
            item.id = i.at("id").get<std::string>();
            item.name = i.value("name", item.id);
            item.type = i.value("type", "image");
            item.file = i.value("file", "");
            // GetSound and GetSoundFiles append this path to the package's folder, so it has to be
            // a relative one that stays below it.
            if (item.type == "sound" && !item.file.empty() && !qv::IsCleanRelativePath(item.file))
                throw Engine::FormatError("sound '" + item.id + "' has a file outside the package");
            if (i.contains("scale9")) {
                item.grid = RectOf(i["scale9"]);
                item.hasGrid = true;
            }
            item.body = i;
            // The item's index is the list's size before the push. Name and id both lead to it,
            // and a later item with the same key takes the key over.
            byName_[item.name] = items_.size();
            byName_[item.id] = items_.size();
            items_.push_back(std::move(item));
        }
    } catch (const Json::exception& e) {
        throw Engine::FormatError("UI package '" + id_ + "': " + e.what());
    } catch (const Engine::FormatError& e) {
        throw Engine::FormatError("UI package '" + id_ + "': " + e.what());
    }
}

Package* Package::AddPackageFromText(const std::string& json,
                                     const std::vector<Engine::Ref<Engine::Texture>>& atlases) {
    Engine::Ref<Package> p(new Package());
    // Parsing comes before the registry entry, so a description that throws leaves the registry as
    // it was.
    p->Parse(json, atlases);
    p->name(p->id_);
    // Without a path of its own the package goes by its name; the AddPackage overloads overwrite
    // this afterwards.
    p->path_ = p->id_;
    Packages()[p->id_] = p;
    return p.Raw();
}

Package* Package::AddPackage(const std::string& assetPath, const ResourceFunction& load) {
    // A path that was added before returns the existing package without calling load again.
    for (auto& [n, p] : Packages())
        if (p && p->path_ == assetPath) return p.Raw();
    Engine::Ref<Engine::Object> desc =
        load(assetPath, ".json", Engine::TypeOf<Engine::TextAsset>());
    auto* text = dynamic_cast<Engine::TextAsset*>(desc.Raw());
    if (!text) return nullptr;
    // This first parse only finds the atlas names and does not throw: bad JSON gives a value that
    // is no object, hence no pages, and Parse then reports the error.
    const Json j = Json::parse(text->text(), nullptr, false);
    std::vector<Engine::Ref<Engine::Texture>> pages;
    // Keeps the trailing slash: "ui/main/main_ui" gives "ui/main/". Without a slash, npos + 1
    // wraps to 0 and the folder is empty.
    const std::string dir = assetPath.substr(0, assetPath.find_last_of('/') + 1);
    if (j.is_object() && j.contains("atlases") && j["atlases"].is_array())
        for (auto& a : j["atlases"]) {
            if (!a.is_string()) continue;
            Engine::Ref<Engine::Object> o =
                load(dir + a.get<std::string>(), ".png", Engine::TypeOf<Engine::Texture2D>());
            auto* t = dynamic_cast<Engine::Texture*>(o.Raw());
            // A page that cannot be read shows white, so that the layout still stands.
            pages.emplace_back(t ? t : Engine::Texture2D::whiteTexture());
        }
    Package* p = AddPackageFromText(text->text(), pages);
    p->path_ = assetPath;
    p->folder_ = dir;
    // Kept for GetSound, which loads each clip on demand through the same function.
    p->load_ = load;
    return p;
}

Package* Package::AddPackage(Engine::AssetBundle* bundle) {
    if (!bundle) return nullptr;
    std::string descName;
    for (auto& n : bundle->GetAllAssetNames()) {
        const auto slash = n.find_last_of('/');
        const std::string bare = n.substr(slash == std::string::npos ? 0 : slash + 1);
        // The suffix has 8 characters and something must stand before it: "main_ui.json" matches,
        // a bare "_ui.json" does not. If several names match, the last one wins.
        if (bare.size() > 8 && bare.compare(bare.size() - 8, 8, "_ui.json") == 0) descName = n;
    }
    auto* text = dynamic_cast<Engine::TextAsset*>(bundle->LoadAsset(descName));
    if (!text) return nullptr;
    const Json j = Json::parse(text->text(), nullptr, false);
    std::vector<Engine::Ref<Engine::Texture>> pages;
    if (j.is_object() && j.contains("atlases") && j["atlases"].is_array())
        for (auto& a : j["atlases"]) {
            // An entry that is no string still gets a white page, so the pages after it keep the
            // indices that sprites use.
            auto* t = a.is_string()
                          ? dynamic_cast<Engine::Texture*>(bundle->LoadAsset(
                                a.get<std::string>(), Engine::TypeOf<Engine::Texture2D>()))
                          : nullptr;
            pages.emplace_back(t ? t : Engine::Texture2D::whiteTexture());
        }
    Package* p = AddPackageFromText(text->text(), pages);
    p->path_ = bundle->name();
    // load_ is not set on this path, which is how GetSound knows to ask the bundle.
    p->bundle_ = bundle;
    return p;
}

Package* Package::GetByName(const std::string& name) {
    auto it = Packages().find(name);
    return it == Packages().end() ? nullptr : it->second.Get();
}

void Package::RemovePackage(const std::string& name) {
    auto it = Packages().find(name);
    if (it == Packages().end()) return;
    // Holds the package past the erase. The name must not be read after that, since
    // RemoveAllPackages passes the very key that the erase destroys.
    Engine::Ref<Package> p = it->second;
    Packages().erase(it);
    // Sprite textures are disposed before the pages they are cut from.
    for (auto& [k, t] : p->textures_)
        if (t) t->Dispose();
    p->textures_.clear();
    p->sounds_.clear();
    p->load_ = nullptr;
    p->bundle_ = nullptr;
    for (auto& a : p->atlases_) a->Dispose();
    Engine::Object::Destroy(p.Raw());
}

void Package::RemoveAllPackages() {
    while (!Packages().empty()) RemovePackage(Packages().begin()->first);
}

// Returns a copy, so a caller may remove packages while walking the list.
std::vector<Engine::Ref<Package>> Package::GetPackages() {
    std::vector<Engine::Ref<Package>> out;
    for (auto& [n, p] : Packages()) out.push_back(p);
    return out;
}

const Package::Item* Package::Find(const std::string& nameOrId) const {
    auto it = byName_.find(nameOrId);
    return it == byName_.end() ? nullptr : &items_[it->second];
}

UiTexture* Package::GetTexture(const std::string& itemName) {
    const Item* item = Find(itemName);
    // An item may draw a sprite with another id: item "icon" with sprite "s7" looks up "s7". A
    // name that matches no item is tried as a sprite id itself.
    const std::string id = item ? item->body.value("sprite", item->id) : itemName;
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second.Get();
}

UiTexture* Package::GetItemTexture(const std::string& url) {
    if (url.rfind("ui://", 0) != 0) return nullptr;
    const std::string rest = url.substr(5);
    const auto slash = rest.find('/');
    if (slash == std::string::npos) return nullptr;
    Package* p = GetByName(rest.substr(0, slash));
    return p ? p->GetTexture(rest.substr(slash + 1)) : nullptr;
}

std::string Package::GetItemURL(const std::string& packageName, const std::string& itemName) {
    Package* p = GetByName(packageName);
    const Item* item = p ? p->Find(itemName) : nullptr;
    // The url carries the item's name even when it was found by id; an unknown package or item
    // gives an empty string.
    return item ? "ui://" + packageName + "/" + item->name : "";
}

std::vector<std::string> Package::GetSoundFiles() const {
    std::vector<std::string> out;
    for (auto& i : items_)
        if (i.type == "sound" && !i.file.empty()) out.push_back(folder_ + i.file);
    return out;
}

Engine::AudioClip* Package::GetSound(const std::string& itemName) {
    const Item* item = Find(itemName);
    if (!item || item->type != "sound" || item->file.empty()) return nullptr;
    // Cached by id, so asking by name and by id gives the same clip. A failed load is not cached
    // and is tried again next time.
    if (auto it = sounds_.find(item->id); it != sounds_.end() && it->second)
        return it->second.Get();
    Engine::Ref<Engine::Object> found;
    if (load_) {
        const std::string file = folder_ + item->file;
        const auto dot = file.find_last_of('.');
        // A dot counts as an extension only if no slash follows it: "sfx/click.wav" is asked for
        // as "sfx/click" and ".wav", while "ui.v2/click" goes through whole with an empty
        // extension.
        const bool hasExt = dot != std::string::npos && file.find('/', dot) == std::string::npos;
        found = load_(hasExt ? file.substr(0, dot) : file, hasExt ? file.substr(dot) : "",
                      Engine::TypeOf<Engine::AudioClip>());
    } else if (Engine::AssetBundle* b = bundle_.Get()) {
        found = b->LoadAsset(item->file, Engine::TypeOf<Engine::AudioClip>());
    }
    auto* clip = dynamic_cast<Engine::AudioClip*>(found.Get());
    if (clip) sounds_[item->id] = clip;
    return clip;
}

Element* Package::CreateObject(const std::string& itemName) {
    const Item* item = Find(itemName);
    return item ? Build(*item, 0) : nullptr;
}

Element* Package::CreateObject(const std::string& packageName, const std::string& itemName) {
    Package* p = GetByName(packageName);
    return p ? p->CreateObject(itemName) : nullptr;
}

Element* Package::Build(const Item& item, int depth) {
    // Stops a component that contains itself, directly or through others. Each nested component
    // adds one to the depth, so 32 still builds and 33 throws.
    if (depth > 32) throw Engine::FormatError("UI package '" + id_ + "': components nest too deep");
    if (item.type == "image") {
        auto* img = new Image();
        img->name(item.name);
        img->texture(GetTexture(item.id));
        if (item.hasGrid) img->scale9Grid(item.grid);
        return img;
    }
    if (item.type != "component") return nullptr;
    auto* panel = new Panel();
    panel->name(item.name);
    if (item.body.contains("size")) {
        const auto& s = item.body["size"];
        panel->SetSize(s.at(0).get<float>(), s.at(1).get<float>());
    }
    // The children are added before the props are applied, because props find their targets by
    // name among them.
    panel->clipping(item.body.value("clipping", false));
    panel->opaque(item.body.value("opaque", false));
    if (item.body.contains("children"))
        for (auto& c : item.body["children"])
            if (Element* e = BuildChild(&c, depth + 1)) panel->AddChild(e);
    // Entries whose target is missing become free-form properties of the component.
    if (item.body.contains("props"))
        for (auto& p : item.body["props"]) {
            const std::string target = p.value("target", "");
            const int id = p.value("id", -1);
            const std::string value = p.value("value", "");
            Element* found = panel;
            size_t start = 0;
            // Walks the dotted path one name at a time: "header.title" finds "header" in the
            // panel, then "title" in that. A missing name, or a step into something that is no
            // panel, ends with null.
            while (found && start <= target.size()) {
                const size_t dot = target.find('.', start);
                const std::string seg = target.substr(
                    start, dot == std::string::npos ? std::string::npos : dot - start);
                auto* asPanel = dynamic_cast<Panel*>(found);
                found = asPanel ? asPanel->GetChild(seg) : nullptr;
                if (dot == std::string::npos) break;
                start = dot + 1;
            }
            // An empty target goes to the hook even if the walk found something. With a found
            // target, id 0 sets a text or a button title, id 1 a loader's url, and other ids do
            // nothing.
            if (found && !target.empty()) {
                if (id == 0) {
                    if (auto* t = dynamic_cast<Text*>(found)) t->text(value);
                    if (auto* b = dynamic_cast<Button*>(found)) b->title(value);
                } else if (id == 1) {
                    if (auto* l = dynamic_cast<Loader*>(found)) l->url(value);
                }
            } else if (PropertyHook()) {
                PropertyHook()(panel, target, value);
            }
        }
    return panel;
}

// raw must point to a Json value; Build passes an entry of its children array. Null comes back for
// an unknown type or a component whose source cannot be built, and Build then leaves the child
// out.
Element* Package::BuildChild(const void* raw, int depth) {
    const Json& c = *static_cast<const Json*>(raw);
    const std::string type = c.value("type", "");
    Element* e = nullptr;
    if (type == "image") {
        auto* img = new Image();
        e = img;
        // An image with an unknown source is still created, only without a texture, so its place
        // in the layout remains.
        if (const Item* src = Find(c.value("src", ""))) {
            img->texture(GetTexture(src->id));
            if (src->hasGrid) img->scale9Grid(src->grid);
        }
        if (c.contains("color")) {
            const auto& k = c["color"];
            img->color({k.at(0).get<float>(), k.at(1).get<float>(), k.at(2).get<float>(),
                        k.at(3).get<float>()});
        }
    } else if (type == "text") {
        auto* t = new Text();
        e = t;
        t->fontSize(c.value("fontSize", 16));
        t->align(c.value("align", 0));
        t->wordWrap(c.value("wordWrap", false));
        t->html(c.value("html", false));
        if (c.contains("color")) {
            const auto& k = c["color"];
            t->color({k.at(0).get<float>(), k.at(1).get<float>(), k.at(2).get<float>(),
                      k.at(3).get<float>()});
        }
        t->text(c.value("text", ""));
    } else if (type == "loader") {
        // The installed factory may return a subclass here, and setting the url starts its load at
        // once, before name, place and size are applied.
        Loader* l = Loader::Create();
        e = l;
        l->url(c.value("url", ""));
    } else if (type == "button") {
        auto* b = new Button();
        e = b;
        b->title(c.value("text", ""));
    } else if (type == "component") {
        const Item* src = Find(c.value("src", ""));
        if (!src) return nullptr;
        e = Build(*src, depth);
        if (!e) return nullptr;
    }
    if (!e) return nullptr;
    // The common fields come last so that they win: the name replaces the one a component got from
    // its item, and the size replaces the one an image took from its texture.
    if (c.contains("name")) e->name(c["name"].get<std::string>());
    if (c.contains("xy")) e->SetPosition(c["xy"].at(0).get<float>(), c["xy"].at(1).get<float>());
    if (c.contains("size")) e->SetSize(c["size"].at(0).get<float>(), c["size"].at(1).get<float>());
    return e;
}

}  // namespace UI
