/*
 * Checks how model components look after materials that other code can change or destroy. One test
 * destroys a copied material behind the effect component's back and expects it to be dropped from
 * the list. The other switches a skinned mesh between named material sets and back, where each
 * call returns a name that shows which set was active.
 */
#include <gtest/gtest.h>

#include "../core/SceneFixture.h"
#include "animation/SkinnedMeshRenderer.h"
#include "graphics/MeshRenderer.h"
#include "models/materials/ModelMaterialChange.h"
#include "models/materials/ModelShaderEffect.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace QVGame::test {
namespace {

using Engine::Material;
using Engine::Ref;

class ModelMaterialsTest : public SceneFixture {
protected:
    Ref<Material> Model(const std::string& name) {
        Ref<Material> m(new Material(Engine::Shader::Find("QV/ModelBase")));
        m->name(name);
        return m;
    }
};

TEST_F(ModelMaterialsTest, UiCopyDestroyedElsewhereIsDroppedWithAnError) {
    auto* root = new Engine::Node("1001_hero");
    auto* r = root->AddComponent<Engine::MeshRenderer>();
    // Assigned through the shared setter, so the renderer holds this material itself and not a
    // copy of it.
    r->sharedMaterial(Model("1001_body").Get());
    auto* fx = root->AddComponent<ModelShaderEffect>();
    fx->renderers = {Ref<Engine::Renderer>(r)};
    Ref<Material> a = Model("1001_a"), b = Model("1001_b");
    fx->AfterUiModelCloneMaterials({a, b});
    // Destroys the copy at once and without telling the component, which finds out when
    // materials() is next asked.
    Engine::Object::DestroyImmediate(a.Get());
    ASSERT_EQ(fx->materials().size(), 1u);
    EXPECT_EQ(fx->materials()[0].Get(), b.Get());
    EXPECT_EQ(ErrorsContaining("ModelShaderEffect.m_cloneMaterials 有部分材质被外部删除了"), 1)
        << "logged once, when the copy was found missing";
}

TEST_F(ModelMaterialsTest, MaterialSetsSwapTheSkinnedMeshAndResetRestores) {
    auto* root = new Engine::Node("2002_hero");
    auto* mesh = new Engine::Node("mesh");
    mesh->transform()->SetParent(root->transform(), false);
    auto* smr = mesh->AddComponent<Engine::SkinnedMeshRenderer>();
    Ref<Material> own = Model("2002_body"), gold = Model("2002_gold"), first = Model("2002_x");
    smr->sharedMaterials({own});
    auto* change = root->AddComponent<ModelMaterialChange>();
    // The name "gold" occurs twice on purpose, with different materials, to show which entry is
    // picked.
    change->matInfoList = {{"gold", {first}}, {"gold", {gold}}, {"pair", {gold, own}}};
    // Returns the name of the set that was active before the call, which is "default" at first.
    EXPECT_EQ(change->Change("gold"), "default");
    ASSERT_EQ(smr->sharedMaterials().size(), 1u);
    EXPECT_EQ(smr->sharedMaterials()[0].Get(), first.Get()) << "the first set of a name wins";
    // An unknown name changes nothing and answers the current set. The next call confirms it by
    // still returning "gold".
    EXPECT_EQ(change->Change("none"), "gold");
    EXPECT_EQ(change->Change("pair"), "gold");
    // The number of materials follows the set: "pair" puts two on a renderer that started with
    // one.
    EXPECT_EQ(smr->sharedMaterials().size(), 2u);
    change->Reset();
    ASSERT_EQ(smr->sharedMaterials().size(), 1u);
    EXPECT_EQ(smr->sharedMaterials()[0]->name(), "2002_body (Instance)")
        << "default holds the renderer's own copies taken on first use";

    auto* bare = (new Engine::Node("3003_bare"))->AddComponent<ModelMaterialChange>();
    bare->matInfoList = {{"gold", {gold}}};
    EXPECT_EQ(bare->Change("gold"), "default") << "no mesh child: nothing changes";
    // The second call also answers "default", which shows that the first one did not record "gold"
    // as active.
    EXPECT_EQ(bare->Change("gold"), "default");
}

}  // namespace
}  // namespace QVGame::test
