/*
 * Turns a game's Bundles/ folder into packed bundles and writes the table of which bundle depends
 * on which. FindBundles groups the files and makes their payloads, AddBuiltinShaders adds the
 * client's shaders, and Check then tests references and records dependencies on the Bundle itself.
 * Only after that does BuildBundles write bytes: a reference may point to a bundle later in the
 * list, and writing moves the payloads away. Files and bundles are put in name order, so the
 * result does not depend on the order of the folder walk. Input refused here ends in a PackError.
 */
#include "BundlePacker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "GltfImport.h"
#include "GpuSkinningBake.h"
#include "PackWriter.h"
#include "assets/AssetKinds.h"
#include "assets/BundleFormat.h"
#include "assets/OggVorbis.h"
#include "assets/Template.h"
#include "base/Digest.h"
#include "base/DirWalk.h"
#include "base/Error.h"
#include "base/File.h"
#include "base/Path.h"
#include "graphics/BuiltinShaders.h"
#include "graphics/ShaderSource.h"
#include "reflect/Type.h"

namespace fs = std::filesystem;

namespace qvpack {
namespace {

// The kind decides whether Check looks for references in the payload; the type is the name used to
// test whether a reference may point here. The subs are things inside the payload, such as a
// model's clips, which can be referred to but have no bytes of their own here.
struct Asset {
    std::string file;  // on disk, for messages
    std::string path;  // inside the bundle
    std::string kind, type;
    qv::Bytes payload;
    std::vector<qv::BundleWriter::Sub> subs;
};

struct Bundle {
    std::string name;
    std::vector<Asset> assets;
    // Filled by CheckingResolver during Check and empty until then. A set keeps each name once and
    // in order, however many references lead to the same bundle.
    std::set<std::string> dependencies;
};

std::string Lower(const std::string& s) {
    return qv::ToLowerAscii(s);
}

// The names an asset answers to, as the bundle looks them up.
std::vector<std::string> NamesOf(const std::string& path) {
    // "Hero/Tri.gltf" gives "hero/tri.gltf", "hero/tri", "tri.gltf" and "tri". All are lower case,
    // so whoever compares against them must lower the key first.
    std::string p = Lower(path);
    size_t slash = p.find_last_of('/');
    std::string file = slash == std::string::npos ? p : p.substr(slash + 1);
    // A dot counts as an extension only after the first character of the file name. "a.b/file"
    // keeps its folder's dot, and ".hidden" stays whole instead of becoming empty.
    auto strip = [](const std::string& s, size_t from) {
        size_t dot = s.find_last_of('.');
        return dot == std::string::npos || dot <= from ? s : s.substr(0, dot);
    };
    return {p, strip(p, slash == std::string::npos ? 0 : slash + 1), file, strip(file, 0)};
}

bool IsImage(const std::string& path) {
    std::string ext = Lower(fs::path(path).extension().string());
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

std::string Extension(const std::string& path) {
    return Lower(fs::path(path).extension().string());
}

// A shader must parse, with its includes among the client's own files.
void CheckShader(const std::string& file, const std::string& text) {
    try {
        // Includes are matched by exact name against the built-in files only; for another name the
        // callback returns nothing, so a shader cannot include a file of the game.
        qv::ParseShader(text, file, [](const std::string& include) -> std::optional<std::string> {
            for (const auto& [name, body] : qv::BuiltinShaderFiles())
                if (name == include) return body;
            return std::nullopt;
        });
    } catch (const std::exception& e) {
        throw PackError(file + ": " + e.what());
    }
}

// The client's own shaders go into the shader bundle beside the game's, unless the game has
// a file of the same name there.
void AddBuiltinShaders(std::vector<Bundle>& bundles) {
    auto at = std::find_if(bundles.begin(), bundles.end(),
                           [](const Bundle& b) { return b.name == kShaderBundle; });
    if (at == bundles.end()) {
        bundles.push_back({kShaderBundle, {}, {}});
        // push_back may move the whole vector, which makes the old iterator useless, so it is
        // taken afresh.
        at = bundles.end() - 1;
    }
    for (const auto& [name, text] : qv::BuiltinShaderFiles()) {
        // The built-in list also has files that serve as includes; those are not assets.
        if (Extension(name) != ".shader") continue;
        // Compared without regard to case, since lookup ignores case too and two shaders would
        // otherwise answer to one name.
        const bool taken = std::any_of(at->assets.begin(), at->assets.end(), [&](const Asset& a) {
            return Lower(a.path) == Lower(name);
        });
        if (!taken)
            at->assets.push_back({"(built in) " + name,
                                  name,
                                  "Shader",
                                  "Engine.Shader",
                                  qv::Bytes(text.begin(), text.end()),
                                  {}});
    }
    // The built-in shaders were appended at the end, so the order is restored here. The bundles
    // are sorted last, because that moves them and "at" would no longer mean the shader bundle.
    std::sort(at->assets.begin(), at->assets.end(),
              [](const Asset& a, const Asset& b) { return a.path < b.path; });
    std::sort(bundles.begin(), bundles.end(),
              [](const Bundle& a, const Bundle& b) { return a.name < b.name; });
}

// A glTF file becomes a model: its node tree, with its textures, materials and meshes as
// sub-assets named "<file>/<name>". One that asks for GPU skinning also gives, beside it,
// "<name>_gpuskinning.json" (the baked animation) and "<name>_texture.bytes" (its bones).
std::vector<Asset> ReadModel(const std::string& file, const std::string& path) {
    ImportedModel imported = ImportGltf(file);
    Asset a{file, path, "Model", "Engine.Node", qv::WriteModel(imported.model), {}};
    for (auto& [name, type] : imported.subAssets) a.subs.push_back({path + "/" + name, type});
    std::vector<Asset> out{std::move(a)};
    if (!imported.gpuSkinning) return out;
    const std::string stem = path.substr(0, path.find_last_of('.'));
    // The hash is taken from the lowered path inside the bundle, so a change of letter case alone
    // leaves it the same.
    GpuSkinningBake baked = BakeGpuSkinning(file, imported, qv::Md5Hex(qv::AsBytes(Lower(path))));
    // With kind "Data" the baked JSON goes through Check like a data file written by hand. For
    // "hero/Hero.glb" the two extra assets are "hero/Hero_gpuskinning.json" and
    // "hero/Hero_texture.bytes".
    out.push_back({file,
                   stem + "_gpuskinning.json",
                   "Data",
                   "GPUSkinningAnimation",
                   qv::Bytes(baked.animationJson.begin(), baked.animationJson.end()),
                   {}});
    out.push_back({file,
                   stem + "_texture.bytes",
                   "TextAsset",
                   "Engine.TextAsset",
                   std::move(baked.texture),
                   {}});
    return out;
}

// Classifies one file and makes its payload.
Asset ReadAsset(const std::string& file, const std::string& path) {
    const std::string ext = Extension(path);
    // Starts as plain text with the file's own bytes; the branches below change kind and type when
    // they recognise the file. An unknown extension is therefore packed as a TextAsset and is no
    // error.
    Asset a{file, path, "TextAsset", "Engine.TextAsset", qv::ReadFile(file), {}};
    if (ext == ".shader") {
        a.kind = "Shader";
        a.type = "Engine.Shader";
        CheckShader(file, std::string(a.payload.begin(), a.payload.end()));
        return a;
    }
    if (ext == ".ttf" || ext == ".ttc" || ext == ".otf") {
        a.kind = "Font";
        a.type = "UI.Font";
        return a;
    }
    if (ext == ".ogg") {
        // Checked whole now, so that a damaged sound stops the packer rather than the game.
        try {
            Engine::DecodeOggVorbis(a.payload, file);
        } catch (const Engine::FormatError& e) {
            throw PackError(e.what());
        }
        a.kind = "AudioClip";
        a.type = "Engine.AudioClip";
        return a;
    }
    if (IsImage(path)) {
        auto kind = Engine::AssetKinds::Find("Texture2D");
        // Decoded only to prove that it can be; the payload stays the original PNG or JPG bytes.
        if (!kind || !kind->decode(a.payload)) throw PackError(file + ": not a PNG or JPG image");
        a.kind = "Texture2D";
        a.type = "Engine.Texture2D";
        return a;
    }
    if (Lower(fs::path(path).extension().string()) != ".json") return a;
    // Stored JSON is printed, which recurses once a level: refuse what the client would refuse.
    struct TooDeep {};
    nlohmann::json j;
    try {
        // The depth is checked while parsing, before a deep tree exists. The final false makes bad
        // syntax return a discarded value instead of throwing, so an exception here is TooDeep and
        // the two causes get different messages.
        j = nlohmann::json::parse(
            a.payload.begin(), a.payload.end(),
            [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
                if (depth > 1024) throw TooDeep{};
                return true;
            },
            false);
    } catch (const TooDeep&) {
        throw PackError(file + ": nested deeper than 1024 levels");
    }
    if (j.is_discarded()) throw PackError(file + ": not valid JSON");
    if (!j.is_object()) return a;
    // "class" wins when an object has both keys. JSON that is no object, or has neither key, stays
    // a TextAsset with its bytes untouched, spacing included.
    if (j.contains("class")) {
        if (!j["class"].is_string()) throw PackError(file + ": \"class\" is no string");
        const Engine::TypeInfo* t = Engine::Types::FindByName(j["class"].get<std::string>());
        if (!t)
            throw PackError(file + ": unknown data class '" + j["class"].get<std::string>() + "'");
        a.kind = "Data";
        // The stored type is the registered luaName, not the spelling used in the file.
        a.type = t->luaName;
    } else if (j.contains("components")) {
        a.kind = "Template";
        a.type = "Engine.Node";
    } else {
        return a;
    }
    const std::string canonical = j.dump();  // keys sorted: the same input, the same bytes
    a.payload.assign(canonical.begin(), canonical.end());
    return a;
}

std::vector<Bundle> FindBundles(const std::string& root) {
    std::vector<std::string> files;
    // Needed in full before a file can be given its bundle, so the walk only collects, and the
    // grouping comes after it.
    std::set<std::string> holders;  // folders (relative) that hold a file directly
    qv::WalkDir(root, {}, [&](const qv::DirEntry& e) {
        if (e.isDir) return;
        std::string rel = qv::ToSlash(e.path.substr(root.size() + 1));
        size_t slash = rel.find_last_of('/');
        if (slash == std::string::npos)
            throw PackError(e.path + ": a file directly in Bundles/ belongs to no bundle");
        // A glTF file's buffers belong to it, not to the bundle.
        if (Extension(rel) == ".bin") return;
        files.push_back(rel);
        holders.insert(rel.substr(0, slash));
    });
    std::sort(files.begin(), files.end());
    std::map<std::string, Bundle> bundles;
    for (auto& rel : files) {
        // The shallowest folder that holds files is the bundle; deeper ones belong to it.
        std::string bundle;
        // With ui/panel/Panel.json and ui/panel/icons/a.png, "ui" holds no file and "ui/panel"
        // does, so both go to the bundle "ui/panel", the second as "icons/a.png". Adding ui/x.txt
        // would turn all of it into one bundle "ui". The search always ends in a match, as the
        // file's own folder is a holder.
        for (size_t at = rel.find('/'); at != std::string::npos; at = rel.find('/', at + 1))
            if (holders.count(rel.substr(0, at))) {
                bundle = rel.substr(0, at);
                break;
            }
        auto& b = bundles[bundle];
        b.name = bundle;
        if (rel.find_first_of(",'\n") != std::string::npos)
            throw PackError(root + "/" + rel + ": a path may not hold a comma, quote or newline");
        const std::string file = root + "/" + rel, path = rel.substr(bundle.size() + 1);
        if (Extension(rel) == ".gltf" || Extension(rel) == ".glb") {
            // A model can give three assets, so it does not go through ReadAsset, which makes one.
            for (auto& a : ReadModel(file, path)) b.assets.push_back(std::move(a));
            continue;
        }
        b.assets.push_back(ReadAsset(file, path));
    }
    std::vector<Bundle> out;
    for (auto& [name, b] : bundles) out.push_back(std::move(b));
    return out;
}

// Checks every asset reference against the bundles being packed and notes dependencies.
class CheckingResolver : public qv::AssetResolver {
public:
    CheckingResolver(const std::vector<Bundle>& all, Bundle& self, const Asset& asset)
        : all_(all), self_(self), asset_(asset) {}

    void Resolve(const std::string& bundle, const std::string& path, const std::string& field,
                 qv::AssetLink link) override {
        // An empty bundle name means the bundle of the referring asset. Other names are compared
        // without regard to case.
        const Bundle* target = bundle.empty() ? &self_ : nullptr;
        for (auto& b : all_)
            if (!target && Lower(b.name) == Lower(bundle)) target = &b;
        if (!target)
            throw PackError(asset_.file + ": reference '" + field + "' names no bundle '" + bundle +
                            "'");
        const std::string key = Lower(path);
        // The client looks sub-assets up as it does assets: a model's clips and materials are
        // as good a target as a file.
        auto matches = [&](const std::string& entryPath, const std::string& type) {
            auto names = NamesOf(entryPath);
            if (std::find(names.begin(), names.end(), key) == names.end()) return false;
            const Engine::TypeInfo* t = Engine::Types::FindByName(type);
            // Without a wanted type the name alone decides. With one, a type that is not
            // registered never matches.
            return !link.want || (t && t->IsA(link.want));
        };
        for (auto& a : target->assets) {
            bool found = matches(a.path, a.type);
            for (auto& sub : a.subs) found = found || matches(sub.path, sub.type);
            // The search goes on past a matching name of the wrong type: icon.json and icon.png
            // both answer to "icon", and a reference that wants a texture must get the second.
            if (!found) continue;
            // The target's own spelling is stored, not the reference's, because DependencyTable
            // looks names up exactly. A bundle never lists itself.
            if (target != &self_) self_.dependencies.insert(target->name);
            return;
        }
        throw PackError(asset_.file + ": reference '" + field + "' points to no asset '" + path +
                        "'" + (bundle.empty() ? "" : " in bundle '" + bundle + "'"));
    }

private:
    const std::vector<Bundle>& all_;
    Bundle& self_;
    const Asset& asset_;
};

void Check(const std::vector<Bundle>& all, Bundle& b, const Asset& a) {
    CheckingResolver resolver(all, b, a);
    const std::string text(a.payload.begin(), a.payload.end());
    try {
        // Loaded only for the calls it makes to the resolver; the result is dropped. Other kinds
        // are not searched for references.
        if (a.kind == "Template") qv::Template::Load(text, a.file, &resolver);
        if (a.kind == "Data") qv::Template::LoadData(text, a.file, &resolver);
    } catch (const Engine::FormatError& e) {
        throw PackError(e.what());
    }
}

}  // namespace

std::vector<PackedBundle> BuildBundles(const std::string& gameFolder) {
    const std::string root = gameFolder + "/Bundles";
    // A game without a Bundles folder still gets the shader bundle.
    auto bundles = fs::is_directory(root) ? FindBundles(root) : std::vector<Bundle>{};
    AddBuiltinShaders(bundles);
    // Every bundle is checked before the first is written, so a bad reference stops the packer
    // with no bundle built.
    for (auto& b : bundles)
        for (auto& a : b.assets) Check(bundles, b, a);
    std::vector<PackedBundle> out;
    for (auto& b : bundles) {
        qv::BundleWriter w(b.name);
        for (auto& d : b.dependencies) w.AddDependency(d);
        // The payload is moved out, so the assets must not be read for their bytes after this
        // loop.
        for (auto& a : b.assets) w.Add(a.path, a.kind, a.type, std::move(a.payload), a.subs);
        out.push_back({b.name, w.Build(), {b.dependencies.begin(), b.dependencies.end()}});
    }
    return out;
}

// Layout: the number of bundles, their names, then for each bundle with dependencies its index, a
// count and their indices. For "a" and "b", where b needs a, that is 2, "a", "b", then 1, 1, 0,
// then -1.
qv::Bytes DependencyTable(const std::vector<PackedBundle>& bundles) {
    qv::Bytes out;
    auto i32 = [&](int32_t v) {
        // Low byte first whatever the machine; the cast to unsigned makes -1 four bytes of 0xFF.
        for (int k = 0; k < 4; ++k) out.push_back(uint8_t(uint32_t(v) >> (8 * k)));
    };
    auto str = [&](const std::string& s) {
        // The high bit says that another byte follows: a length of 300 is written as 0xAC, 0x02.
        // The loop tests after writing, so an empty string still gets its single 0 byte.
        for (size_t n = s.size();; n >>= 7) {  // 7 bits a byte, low first
            out.push_back(uint8_t((n & 0x7F) | (n > 0x7F ? 0x80 : 0)));
            if (n <= 0x7F) break;
        }
        out.insert(out.end(), s.begin(), s.end());
    };
    std::map<std::string, int32_t> indexOf;
    i32(int32_t(bundles.size()));
    for (auto& b : bundles) {
        // The right side is evaluated first in C++17, so the size is taken before the name is
        // inserted and the first bundle gets 0.
        indexOf[b.name] = int32_t(indexOf.size());
        str(b.name);
    }
    int32_t records = 0;
    for (auto& b : bundles) {
        if (b.dependencies.empty()) continue;
        i32(indexOf[b.name]);
        i32(int32_t(b.dependencies.size()));
        // The names are all numbered by now, so a bundle may depend on one later in the list. A
        // name not in the list makes at() throw.
        for (auto& d : b.dependencies) i32(indexOf.at(d));
        ++records;
    }
    // Ends the records early. When every bundle has a record no -1 is written, so a reader must
    // also stop after as many records as there are bundles.
    if (records < int32_t(bundles.size())) i32(-1);
    return out;
}

}  // namespace qvpack
