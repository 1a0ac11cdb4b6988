/*
 * Checks how a component singleton finds, makes and loses its instance, and that the plain
 * singleton builds its object on first use. The component tests put components on nodes, ask for
 * the instance, and advance frames where destruction or a scene load has to take effect. Since the
 * instance is held per type, reusing a type in a second test would let one test's result leak into
 * the other.
 */
#include "core/XMonoSingleton.h"

#include "SceneFixture.h"
#include "core/XSingleton.h"
#include "scene/Node.h"
#include "scene/SceneManager.h"

namespace QVGame::test {
namespace {

// One type per test: the singleton state is per type and lasts for the process.
class Adopted : public XMonoSingleton<Adopted> {};
class Duplicated : public XMonoSingleton<Duplicated> {};
class Quitting : public XMonoSingleton<Quitting> {};

class XMonoSingletonTest : public SceneFixture {};

TEST_F(XMonoSingletonTest, AdoptsTheOneComponentOfTheScene) {
    auto* node = new Engine::Node("holder");
    auto* only = node->AddComponent<Adopted>();
    EXPECT_EQ(Adopted::GetInstance(), only);
    // Adopting a component renames its node from "holder" to the class name.
    EXPECT_EQ(node->name(), "Adopted");
    EXPECT_EQ(Adopted::GetInstance(), only);
}

TEST_F(XMonoSingletonTest, ReplacesDuplicatesByANewInstanceThatOutlivesThemAndTheScene) {
    // The refs keep the node objects' memory alive, so validity can still be asked after the
    // engine has destroyed them.
    Engine::Ref<Engine::Node> a(new Engine::Node("a")), b(new Engine::Node("b"));
    a->AddComponent<Duplicated>();
    b->AddComponent<Duplicated>();
    Duplicated* made = Duplicated::GetInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->node()->name(), "(singleton)QVGame.test.(anonymous namespace).Duplicated");
    // Destruction is only marked at this point; the nodes become invalid after the next frame.
    EXPECT_TRUE(a->IsDestroying());
    EXPECT_TRUE(b->IsDestroying());
    Frames(1);  // the duplicates go; the instance stays the instance
    EXPECT_FALSE(Engine::Object::IsValid(a.Raw()));
    EXPECT_EQ(Duplicated::GetInstance(), made);
    // A made instance outlives the scene, unlike the scene's own objects.
    Engine::Ref<Engine::Node> local(new Engine::Node("local"));
    Engine::SceneManager::AddScene("XMonoSingletonTest", [] {});
    // Single mode replaces the current scene, and the frame after it lets the change happen. The
    // node "local" goes with the old scene and so proves that the switch took place.
    Engine::SceneManager::LoadScene("XMonoSingletonTest", Engine::LoadSceneMode::Single);
    Frames(1);
    EXPECT_FALSE(Engine::Object::IsValid(local.Raw()));
    EXPECT_TRUE(Engine::Object::IsValid(made));
    EXPECT_EQ(Duplicated::GetInstance(), made);
}

TEST_F(XMonoSingletonTest, DestroyingTheInstanceAnswersNullUntilAnotherWakes) {
    auto* first = (new Engine::Node("q"))->AddComponent<Quitting>();
    ASSERT_EQ(Quitting::GetInstance(), first);
    Engine::Object::Destroy(first->node());
    Frames(1);
    EXPECT_EQ(Quitting::GetInstance(), nullptr);
    EXPECT_EQ(Quitting::GetInstance(), nullptr);  // nothing is made meanwhile
    auto* second = (new Engine::Node("q2"))->AddComponent<Quitting>();
    EXPECT_EQ(Quitting::GetInstance(), second);
}

struct Plain {
    // Counts constructions, so a count of 0 before the first call and 1 after two calls proves
    // both late and single creation.
    int made = ++count;
    static inline int count = 0;
};

TEST(XSingletonTest, MakesOneInstanceOnFirstUse) {
    EXPECT_EQ(Plain::count, 0);
    Plain* p = XSingleton<Plain>::Instance();
    EXPECT_EQ(XSingleton<Plain>::Instance(), p);
    EXPECT_EQ(Plain::count, 1);
}

}  // namespace
}  // namespace QVGame::test
