#include "core/FPSController.h"

#include "SceneFixture.h"
#include "scene/Node.h"

namespace QVGame::test {
namespace {

// A limiter on a clock that the test moves: to the physics step before each frame, then by
// the frame's work before the end of the frame. Sleeps are recorded, not slept.
class FakeLimiter : public FPSController {
public:
    float clock = 1;
    std::vector<int> sleeps;

protected:
    float Now() const override { return clock; }
    void Sleep(int milliseconds) override { sleeps.push_back(milliseconds); }
};

class FPSControllerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        limiter = (new Engine::Node("fps"))->AddComponent<FakeLimiter>();
        hook = Engine::World::Get().AddHook(Engine::World::Hook::Render,
                                            [this] { limiter->clock += work; });
    }
    void TearDown() override {
        Engine::World::Get().RemoveHook(hook);
        SceneFixture::TearDown();
    }
    // One frame: `idle` seconds up to its physics step, then `work` seconds of work.
    int Frame(float idle, float workSeconds) {
        limiter->sleeps.clear();
        limiter->clock += idle;
        work = workSeconds;
        Frames(1, 0.025f);
        return limiter->sleeps.empty() ? 0 : limiter->sleeps.back();
    }
    FakeLimiter* limiter = nullptr;
    float work = 0;
    int hook = 0;
};

TEST_F(FPSControllerTest, SleepsForWhatIsLeftOfTheFrame) {
    for (int i = 0; i < 120; ++i) Frame(0.020f, 0.010f);  // fast frames bring the factor to 1
    EXPECT_FLOAT_EQ(limiter->timeReckon(), 1);
    EXPECT_EQ(Frame(0.020f, 0.010f), 24);  // 33.334 - 10, rounded up

    EXPECT_EQ(Frame(0.028f, 0.012f), 22);  // a 40 ms frame: factor 1.0011
    EXPECT_NEAR(limiter->timeReckon(), 1.0011f, 1e-6);
    EXPECT_EQ(Frame(0.001f, 0.0325f), 0);  // about 0.8 ms left: no sleep
    EXPECT_NEAR(limiter->timeReckon(), 1.0006f, 1e-6);

    limiter->enabled(false);
    EXPECT_EQ(Frame(0.020f, 0.010f), 0);
    EXPECT_NEAR(limiter->timeReckon(), 1.0006f, 1e-6);

    limiter->enabled(true);
    limiter->frameDuration = 0.0167f;
    EXPECT_EQ(Frame(0.020f, 0.005f), 12);  // 16.7 - 1.0001 * 5
}

}  // namespace
}  // namespace QVGame::test
