#pragma once
// Bundles made in memory for the bundle tests: a PNG, a sample of each built-in kind, and a kind
// with sub-assets (an atlas whose payload lists its sprites).
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "assets/AssetBundle.h"
#include "assets/AssetKinds.h"
#include "assets/BundleFormat.h"
#include "assets/TextAsset.h"
#include "base/Bytes.h"
#include "scene/World.h"

namespace qvtest {

inline qv::Bytes Png(int w, int h, uint8_t red) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 255);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = red;
    qv::Bytes file;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            auto* b = static_cast<uint8_t*>(data);
            static_cast<qv::Bytes*>(out)->insert(static_cast<qv::Bytes*>(out)->end(), b, b + size);
        },
        &file, w, h, 4, px.data(), w * 4);
    return file;
}

inline qv::Bytes Text(const std::string& s) {
    return qv::Bytes(s.begin(), s.end());
}

// "TestAtlas": the payload is the atlas's text; each sub-asset is a TextAsset of its own name.
inline void RegisterTestAtlas() {
    Engine::AssetKinds::Register(
        "TestAtlas",
        {nullptr, [](Engine::AssetData& d) {
             std::vector<Engine::Ref<Engine::Object>> out;
             out.emplace_back(new Engine::TextAsset(std::string(d.bytes.begin(), d.bytes.end())));
             for (auto& s : d.subPaths) {
                 auto* t = new Engine::TextAsset("sprite " + s);
                 t->name(s);
                 out.emplace_back(t);
             }
             return out;
         }});
}

inline const char* kTemplate = R"({"name": "Hero", "components": [
    {"type": "SampleComponent", "fields": {"count": 7, "target": {"node": "Hand"}}}],
    "children": [{"name": "Hand"}]})";

// Entries in a fixed order: a PNG, a text, a template, an atlas with two sprites, data.
inline qv::Bytes SampleBundle(const std::string& name = "ui/sample") {
    RegisterTestAtlas();
    qv::BundleWriter w(name);
    w.AddDependency("shared");
    w.Add("Textures/Logo.png", "Texture2D", "Engine.Texture2D", Png(4, 2, 200));
    w.Add("Text/logo.txt", "TextAsset", "Engine.TextAsset", Text("hello"));
    w.Add("Prefabs/Hero.json", "Template", "Engine.Node", Text(kTemplate));
    w.Add("Atlas/icons.atlas", "TestAtlas", "Engine.TextAsset", Text("atlas"),
          {{"sword", "Engine.TextAsset"}, {"shield", "Engine.TextAsset"}});
    w.Add("Settings/Main.json", "Data", "SampleSettings",
          Text(R"({"class": "SampleSettings", "fields": {"title": "Main", "levels": [1, 2.5],
               "icon": {"asset": "Textures/Logo.png"}}})"));
    return w.Build();
}

}  // namespace qvtest
