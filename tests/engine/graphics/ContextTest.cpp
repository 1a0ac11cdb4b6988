// A game that draws nothing never makes a GL context, cameras or not; the first renderer does.
#include <gtest/gtest.h>

#include "graphics/Camera.h"
#include "graphics/Device.h"
#include "graphics/Mesh.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "scene/Node.h"
#include "scene/World.h"

TEST(ContextTest, CamerasWithNothingToDrawMakeNoContextUntilARendererComes) {
    auto& world = Engine::World::Get();
    world.Clear();
    (new Engine::Node("cam"))->AddComponent<Engine::Camera>();
    for (int i = 0; i < 3; ++i) world.Frame(1.f / 60);
    EXPECT_EQ(qv::Device::IfMade(), nullptr);
    auto* quad = new Engine::Node("quad");
    quad->AddComponent<Engine::MeshFilter>()->sharedMesh(new Engine::Mesh());
    quad->AddComponent<Engine::MeshRenderer>();
    world.Frame(1.f / 60);
    EXPECT_NE(qv::Device::IfMade(), nullptr);
    world.Clear();
}
