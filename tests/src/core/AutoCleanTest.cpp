/*
 * Checks that destroying an owner node also destroys the objects registered with it, once each,
 * even when they were registered repeatedly, given as null or destroyed earlier.
 */
#include "core/AutoClean.h"

#include "SceneFixture.h"
#include "scene/Node.h"

namespace QVGame::test {
namespace {

using Engine::Node;

class AutoCleanTest : public SceneFixture {};

// Counts how often its node is destroyed.
class Destroyed : public Engine::Component {
public:
    // Must be set before the node goes, since OnDestroyed writes through it unchecked.
    int* count = nullptr;

protected:
    void OnDestroyed() override { ++*count; }
};

TEST_F(AutoCleanTest, AutoCleanDestroysEachRegisteredObjectOnce) {
    int destroyed[3] = {0, 0, 0};
    std::vector<Engine::Ref<Node>> objs;
    for (int i = 0; i < 3; ++i) {
        objs.emplace_back(new Node("obj" + std::to_string(i)));
        objs.back()->AddComponent<Destroyed>()->count = &destroyed[i];
    }
    Engine::Ref<Node> owner(new Node("owner"));
    AutoClean::Add(owner.Raw(), objs[0].Raw());
    AutoClean::Add(owner.Raw(), objs[0].Raw());
    AutoClean::Add(owner.Raw(), {objs[1].Raw(), objs[0].Raw(), nullptr, objs[2].Raw()});
    Engine::Object::DestroyImmediate(objs[2].Raw());  // already gone: skipped
    EXPECT_EQ(owner->components().size(), 2u);        // its transform and one AutoClean

    // Destroy takes effect with the frame that follows. The Refs in objs keep the objects' memory,
    // so IsValid can still be asked about them.
    Engine::Object::Destroy(owner.Raw());
    Frames(1);
    EXPECT_EQ(destroyed[0], 1);
    EXPECT_EQ(destroyed[1], 1);
    EXPECT_EQ(destroyed[2], 1);
    EXPECT_FALSE(Engine::Object::IsValid(objs[0].Raw()));
    EXPECT_FALSE(Engine::Object::IsValid(objs[1].Raw()));
}

}  // namespace
}  // namespace QVGame::test
