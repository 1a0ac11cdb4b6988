/*
 * Counts how often a stored action runs over frames: once in each of three after it is set, and
 * not again after nullptr replaces it.
 */
#include "core/LateUpdateHelper.h"

#include "SceneFixture.h"
#include "scene/Node.h"

namespace QVGame::test {
namespace {

class LateUpdateHelperTest : public SceneFixture {};

TEST_F(LateUpdateHelperTest, RunsItsActionInEachLateUpdateUntilReplacedByNone) {
    auto* helper = (new Engine::Node("h"))->AddComponent<LateUpdateHelper>();
    Frames(1);  // no action yet
    int runs = 0;
    helper->SetLateUpdateFunc([&] { ++runs; });
    Frames(3);
    helper->SetLateUpdateFunc(nullptr);
    Frames(2);
    EXPECT_EQ(runs, 3);
}

}  // namespace
}  // namespace QVGame::test
