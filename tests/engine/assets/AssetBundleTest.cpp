// Bundles from files and bytes: look-up, identity, load-all order, references and unloading.
#include <gtest/gtest.h>

#include "assets/AssetBundleRequest.h"
#include "base/File.h"
#include "engine/assets/BundleFixture.h"
#include "fixtures/Sample.h"
#include "fixtures/SampleSettings.h"
#include "graphics/Texture2D.h"
#include "scene/Transform.h"
#include "support/TempDir.h"

namespace {

using Engine::AssetBundle;
using Engine::Object;
using Engine::Ref;
using Engine::TextAsset;
using Engine::Texture2D;
using Engine::TypeOf;

// Bundles opened by a test are held in opened so that TearDown can unload them. This matters
// because the tests reuse the name ui/sample and a second open under an open name gives null: a
// bundle left over would fail the next test at its first ASSERT_NE.
class AssetBundleTest : public testing::Test {
protected:
    void TearDown() override {
        // The unload test unloads its bundles itself while their entries stay in this list, so
        // each entry is tested before it is unloaded again.
        for (auto& b : opened)
            if (b) b->Unload(true);
        Engine::World::Get().Clear();
    }
    // Gives null when the bundle is refused and records only those that opened. The caller gets a
    // plain pointer and leaves the unloading to TearDown.
    AssetBundle* Open(const qv::Bytes& bytes) {
        AssetBundle* b = AssetBundle::LoadFromMemory(bytes);
        if (b) opened.emplace_back(b);
        return b;
    }
    std::vector<Ref<AssetBundle>> opened;
};

TEST_F(AssetBundleTest, FindsAssetsByPathOrBareNameIgnoringCaseWithOrWithoutAType) {
    qvtest::TempDir dir;
    qv::WriteFileAtomic(dir / "sample.bundle", qvtest::SampleBundle());
    AssetBundle* b = AssetBundle::LoadFromFile(dir / "sample.bundle");
    ASSERT_NE(b, nullptr);
    // Open takes only bytes, so a bundle loaded from a file is added by hand for TearDown to
    // unload.
    opened.emplace_back(b);
    EXPECT_EQ(b->name(), "ui/sample");
    EXPECT_EQ(b->GetDependencies(), std::vector<std::string>{"shared"});
    EXPECT_FALSE(b->isStreamedSceneAssetBundle());
    EXPECT_EQ(b->GetAllAssetNames(),
              (std::vector<std::string>{"Textures/Logo.png", "Text/logo.txt", "Prefabs/Hero.json",
                                        "Atlas/icons.atlas", "Settings/Main.json"}));

    // "logo" names a texture and a text: the first in order without a type, else by type.
    Object* tex = b->LoadAsset("LOGO");
    ASSERT_NE(dynamic_cast<Texture2D*>(tex), nullptr);
    EXPECT_EQ(tex->name(), "Logo");
    EXPECT_EQ(static_cast<Texture2D*>(tex)->width(), 4);
    // Full path, path without extension, file name and bare name must all lead to the one object
    // already loaded, not to a second copy.
    for (const char* name : {"textures/logo.png", "Textures/Logo", "logo.png", "Logo"})
        EXPECT_EQ(b->LoadAsset(name), tex) << name;
    auto* text = dynamic_cast<TextAsset*>(b->LoadAsset("logo", TypeOf<TextAsset>()));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "hello");
    EXPECT_EQ(b->LoadAsset("logo", TypeOf<Engine::Texture>()), tex);  // a base class matches
    // The name exists but belongs to a template, so the type rules it out and the result is null,
    // as for a missing name.
    EXPECT_EQ(b->LoadAsset("hero", TypeOf<Texture2D>()), nullptr);
    EXPECT_EQ(b->LoadAsset("missing"), nullptr);
    // A sub-asset of the atlas counts under its own name, while a folder that is only part of a
    // path does not.
    EXPECT_TRUE(b->Contains("SWORD"));
    EXPECT_FALSE(b->Contains("Textures"));

    // A template is inert, with its stored fields and references inside the tree.
    auto* hero = dynamic_cast<Engine::Node*>(b->LoadAsset("Prefabs/hero.json"));
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->IsTemplate());
    auto* s = hero->GetComponent<QVGame::SampleComponent>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, 7);
    // The stored field says only {"node": "Hand"}; loading turns that into the node of this same
    // tree.
    EXPECT_EQ(s->target.Raw(), hero->transform()->Find("Hand")->node());
    Engine::Node* copy = Engine::Node::Instantiate(hero);
    EXPECT_EQ(copy->GetComponent<QVGame::SampleComponent>()->count, 7);

    // A data asset: a bound class with no code of its own, its asset reference bound.
    auto* settings = dynamic_cast<QVGame::SampleSettings*>(b->LoadAsset("main"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->title, "Main");
    // The fixture's JSON gives no volume, so 5 is the value the class itself starts with.
    EXPECT_EQ(settings->volume, 5);
    EXPECT_EQ(settings->levels, (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(settings->icon.Raw(), tex);
}

TEST_F(AssetBundleTest, LoadAllGivesSubAssetsInTheBundlesOrderAndTheSameObjects) {
    AssetBundle* b = Open(qvtest::SampleBundle());
    ASSERT_NE(b, nullptr);
    // Loaded ahead of the rest, to show that load-all hands back this object. It sits at index 4,
    // after Logo, logo, Hero and icons.
    Object* sword = b->LoadAsset("sword");
    ASSERT_NE(sword, nullptr);
    auto all = b->LoadAllAssets();
    std::vector<std::string> names;
    for (auto& o : all) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Logo", "logo", "Hero", "icons", "sword", "shield",
                                               "Main"}));
    EXPECT_EQ(all[4].Raw(), sword);
    auto texts = b->LoadAllAssets(TypeOf<TextAsset>());
    // The text, the atlas itself and its two sprites are all TextAssets, so index 3 is the shield,
    // whose text the fixture makes as "sprite " plus its name.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(static_cast<TextAsset*>(texts[3].Raw())->text(), "sprite shield");
    EXPECT_EQ(b->LoadAllAssets(), all);
}

TEST_F(AssetBundleTest, UnloadKeepsOrDestroysWhatWasLoaded) {
    // The second pass opens the same name again, which works only if the first pass's Unload gave
    // that name up, even though its assets were kept.
    for (bool destroy : {false, true}) {
        AssetBundle* b = Open(qvtest::SampleBundle());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(Open(qvtest::SampleBundle()), nullptr);  // one bundle of a name at a time
        Ref<Object> tex(b->LoadAsset("logo"));
        Ref<Object> settings(b->LoadAsset("main"));
        b->name("renamed by a script");  // the name opens again all the same
        b->Unload(destroy);
        // In both modes the bundle itself is gone. The next call still goes through the same
        // pointer, to which opened holds a Ref, and must give null.
        EXPECT_FALSE(Object::IsValid(b));
        EXPECT_EQ(b->LoadAsset("logo"), nullptr);
        EXPECT_EQ(Object::IsValid(tex.Raw()), !destroy);
        if (!destroy) {  // still usable, and still referenced from what was loaded with it
            EXPECT_EQ(static_cast<QVGame::SampleSettings*>(settings.Raw())->icon.Raw(), tex.Raw());
        }
    }
}

TEST_F(AssetBundleTest, ReferencesIntoAnotherBundleBindOnceItOpens) {
    // The menu opens first although the bundle it depends on is not open: a declared dependency
    // does not hold up the opening.
    qv::BundleWriter w("menu");
    w.AddDependency("ui/sample");
    w.Add("Menu.json", "Data", "SampleSettings",
          qvtest::Text(R"({"class": "SampleSettings", "fields": {"icon": {"asset": "logo",
              "bundle": "UI/Sample"}, "extras": [{"asset": "sword", "bundle": "ui/sample"},
              {"asset": "nothing", "bundle": "ui/sample"}]}})"));
    AssetBundle* menu = Open(w.Build());
    ASSERT_NE(menu, nullptr);
    auto* s = dynamic_cast<QVGame::SampleSettings*>(menu->LoadAsset("menu"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->icon.Raw(), nullptr);
    // References that cannot be bound yet still take their places in the list, so the indexes
    // below match the JSON.
    ASSERT_EQ(s->extras.size(), 2u);
    AssetBundle* sample = Open(qvtest::SampleBundle());
    ASSERT_NE(sample, nullptr);
    // Nothing in the menu was loaded again: the object read above as null now gives the texture.
    // The reference spells the bundle UI/Sample, so bundle names match without regard to case.
    EXPECT_EQ(s->icon.Raw(), sample->LoadAsset("logo", TypeOf<Texture2D>()));
    EXPECT_EQ(s->extras[0].Raw(), sample->LoadAsset("sword"));
    EXPECT_EQ(s->extras[1].Raw(), nullptr);  // dangling: logged, left null
}

}  // namespace
