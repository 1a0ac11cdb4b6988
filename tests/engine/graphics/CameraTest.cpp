// Pictures a camera makes, read back from the screen and from targets.
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "graphics/CommandBuffer.h"
#include "graphics/Device.h"
#include "graphics/RenderTexture.h"
#include "graphics/SortingGroup.h"

namespace qvtest {
namespace {

using namespace Engine;

// Keeps the meshes and materials of the shared scene as members, so that they stay referenced
// while a test draws its frames. redNode lets a test move the red square or query its renderer; it
// is a plain pointer that Scene sets, and it stays null in tests that do not call Scene.
class CameraTest : public GraphicsFixture {
protected:
    // A blue wall at z 5 and, in front of it, a red square above the centre.
    void Scene(int redLayer = 0) {
        quad = Quad();
        wall = Quad(4);
        red = Solid({1, 0, 0, 1});
        blue = Solid({0, 0, 1, 1});
        Renderer(wall, blue, {0, 0, 5});
        redNode = Renderer(quad, red, {0, 1, 3}, redLayer);
    }
    Ref<Mesh> quad, wall;
    Ref<Material> red, blue;
    Node* redNode = nullptr;
};

TEST_F(CameraTest, RedInFrontOfBlueIsUprightOnScreen) {
    Scene();
    MakeCamera();
    Frame();
    // The square stands above the centre and is found at row 140, while row 40 shows the wall, so
    // rows count from the bottom.
    EXPECT_EQ(Pixel(nullptr, 160, 140), kRed);
    EXPECT_EQ(Pixel(nullptr, 160, 40), kBlue);
    // This corner lies outside the wall, so the black background shows.
    EXPECT_EQ(Pixel(nullptr, 3, 3), kBlack);
}

TEST_F(CameraTest, CaptureIsUprightWithOneAndFourSamples) {
    for (int samples : {1, 4}) {
        SCOPED_TRACE(samples);
        // Removes the nodes and the camera of the first round before the scene is built again.
        World::Get().Clear();
        Scene();
        Ref<RenderTexture> rt(new RenderTexture(320, 180, 24));
        rt->antiAliasing(samples);
        MakeCamera()->targetTexture(rt);
        Frame();
        // The device may support fewer than four samples, and the texture then reports the lower
        // number.
        EXPECT_EQ(rt->antiAliasing(), std::min(samples, Graphics::maxSamples()));
        EXPECT_EQ(Pixel(rt, 160, 140), kRed);
        EXPECT_EQ(Pixel(rt, 160, 40), kBlue);
        // Sampled through a full-screen pass, it lands the same way up on the screen.
        Graphics::Blit(rt, nullptr);
        EXPECT_EQ(Pixel(nullptr, 160, 140), kRed);
        EXPECT_EQ(Pixel(nullptr, 160, 40), kBlue);
    }
}

TEST_F(CameraTest, SortingGroupOrdersTheRenderersBelowIt) {
    // Two squares in one place and queue: the higher sorting order draws last, on top.
    quad = Quad();
    red = Solid({1, 0, 0, 1});
    blue = Solid({0, 0, 1, 1});
    // Position and queue are equal for both squares, which leaves the sorting order to decide.
    red->renderQueue(3000);
    blue->renderQueue(3000);
    Renderer(quad, red, {0, 0, 3})->GetComponent<MeshRenderer>()->sortingOrder(1);
    Node* b = Renderer(quad, blue, {0, 0, 3});
    MakeCamera();
    Frame();
    EXPECT_EQ(Pixel(nullptr, 160, 90), kRed);
    auto* parent = new Node("group");
    b->transform()->SetParent(parent->transform(), true);
    auto* group = parent->AddComponent<SortingGroup>();
    // The group's order replaces that of the renderer below it: blue now counts as 5 against red's
    // 1 and covers it.
    group->sortingOrder(5);
    Frame();
    EXPECT_EQ(Pixel(nullptr, 160, 90), kBlue);
    // With the group off, blue falls back to its own order, and red with 1 is on top again.
    group->enabled(false);
    Frame();
    EXPECT_EQ(Pixel(nullptr, 160, 90), kRed);
}

TEST_F(CameraTest, CullingMaskHidesALayer) {
    Scene(8);
    Camera* cam = MakeCamera();
    // Clears the bit of layer 8, where Scene put the red square. The -1 further down sets all the
    // bits again.
    cam->cullingMask(~(1 << 8));
    Frame();
    EXPECT_EQ(Pixel(nullptr, 160, 140), kBlue);
    EXPECT_FALSE(redNode->GetComponent<MeshRenderer>()->isVisible());
    cam->cullingMask(-1);
    Frame();
    EXPECT_EQ(Pixel(nullptr, 160, 140), kRed);
}

TEST_F(CameraTest, FrustumCullingSkipsWhatIsBehind) {
    Scene();
    // The scene lies towards positive z, so -3 puts the square behind the camera.
    redNode->transform()->position({0, 0, -3});
    MakeCamera();
    Frame();
    EXPECT_FALSE(redNode->GetComponent<MeshRenderer>()->isVisible());
    EXPECT_EQ(Pixel(nullptr, 160, 140), kBlue);
}

TEST_F(CameraTest, ReplacementShaderMatchesRenderTypeOrDrawsNothing) {
    Scene();
    Camera* cam = MakeCamera();
    Shader* other = Shader::FromSource(R"(Shader "Test/Replace"
SubShader
  Tags RenderType=Opaque
  Pass
    GLSL
#include "QVCommon.glsl"
#ifdef QV_VERTEX
void main() { gl_Position = QVObjectToClip(qv_Position); }
#endif
#ifdef QV_FRAGMENT
out vec4 c;
void main() { c = vec4(0.0, 1.0, 0.0, 1.0); }
#endif
    ENDGLSL
)");
    // The camera now draws with the subshader of Test/Replace whose RenderType equals the tag of
    // the object's own shader. Both solid materials match Opaque, so the wall and the square turn
    // green.
    cam->SetReplacementShader(other, "RenderType");
    Frame();
    EXPECT_EQ(Pixel(nullptr, 160, 140), kGreen);
    EXPECT_EQ(Pixel(nullptr, 160, 40), kGreen);
    // The wall's tag becomes Transparent, for which Test/Replace has no subshader. The wall drops
    // out and shows the black background, while the square stays green.
    blue->shader(Shader::FromSource(R"(Shader "Test/Transparent"
Tags RenderType=Transparent Queue=Transparent
SubShader
  Pass
    GLSL
#ifdef QV_VERTEX
void main() { gl_Position = vec4(0.0); }
#endif
#ifdef QV_FRAGMENT
out vec4 c;
void main() { c = vec4(1.0); }
#endif
    ENDGLSL
)"));
    Frame();
    EXPECT_EQ(Pixel(nullptr, 160, 40), kBlack);
    EXPECT_EQ(Pixel(nullptr, 160, 140), kGreen);
}

TEST_F(CameraTest, EventsRunInOrderAndBuffersRestoreTheTarget) {
    Scene();
    Camera* cam = MakeCamera();
    std::vector<std::string> events;
    // Kept in a variable because the same callback is passed to the removal below. The handler is
    // registered for the class, not for one camera, and captures the local events vector, so it
    // must be removed before the test ends.
    Callback<void(Camera*)> preCull = [&](Camera*) { events.push_back("pre-cull"); };
    Camera::AddPreCullHandler(preCull);
    redNode->GetComponent<MeshRenderer>()->onWillRender.Add(
        [&](Camera*) { events.push_back("will-render"); });
    cam->onPreRender.Add([&](Camera*) { events.push_back("pre-render"); });
    cam->onPostRender.Add([&](Camera*) { events.push_back("post-render"); });
    // The before-opaque buffer draws into a target of its own; the camera's draws still reach
    // the screen, and the after-everything buffer paints the lower left corner green.
    Ref<RenderTexture> side(new RenderTexture(64, 64, 0));
    Ref<CommandBuffer> before(new CommandBuffer()), after(new CommandBuffer());
    before->SetRenderTarget(RenderTargetIdentifier(side.Get()));
    // Clears the colour to yellow but no depth, as side was made without a depth buffer.
    before->ClearRenderTarget(false, true, {1, 1, 0, 1});
    Ref<Mesh> corner = Quad(0.2f);
    Matrix4x4 at = Matrix4x4::TRS({-1.5f, -0.8f, 3}, {}, {1, 1, 1});
    after->DrawMesh(corner, at, Solid({0, 1, 0, 1}));
    cam->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, before);
    cam->AddCommandBuffer(CameraEvent::AfterEverything, after);
    Frame();
    Camera::RemovePreCullHandler(preCull);
    EXPECT_EQ(events,
              (std::vector<std::string>{"pre-cull", "will-render", "pre-render", "post-render"}));
    EXPECT_EQ(Pixel(side, 10, 10), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(Pixel(nullptr, 160, 140), kRed);
    // Projects the centre of the small square, the same point as in its matrix, to find the pixel
    // to read.
    Vector3 p = cam->WorldToScreenPoint({-1.5f, -0.8f, 3});
    EXPECT_EQ(Pixel(nullptr, int(p.x), int(p.y)), kGreen);
}

TEST_F(CameraTest, DisablingInPreCullCancelsTheRender) {
    Scene();
    Camera* cam = MakeCamera({0, 1, 0, 1});
    Frame();
    // The green frame above is already included in this count, so an unchanged value afterwards
    // means that no further render took place.
    int renders = Graphics::cameraRenders();
    Callback<void(Camera*)> off = [](Camera* c) { c->enabled(false); };
    Camera::AddPreCullHandler(off);
    // Had the camera rendered again, the corner would turn white; it must still show the green of
    // the first frame.
    cam->backgroundColor({1, 1, 1, 1});
    Frame();
    Camera::RemovePreCullHandler(off);
    EXPECT_EQ(Graphics::cameraRenders(), renders);
    EXPECT_EQ(Pixel(nullptr, 3, 3), kGreen);
}

TEST_F(CameraTest, SharedMeshAndMaterialDrawInstancedWithTheirOwnColours) {
    Ref<Mesh> m = Quad(0.5f);
    Ref<Material> mat = Solid({1, 1, 1, 1});
    Ref<MaterialPropertyBlock> block(new MaterialPropertyBlock());
    std::vector<Node*> nodes;
    for (int i = 0; i < 8; ++i) {
        Node* n = Renderer(m, mat, {-2.f + 0.6f * float(i), 0, 5});
        // Even squares become blue and odd ones red. The colour comes from a property block rather
        // than from separate materials, which lets the renderers stay in one batch.
        block->SetColor("_Color", {i % 2 ? 1.f : 0.f, 0, i % 2 ? 0.f : 1.f, 1});
        n->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
        nodes.push_back(n);
    }
    block->SetColor("_Color", {0, 1, 0, 1});  // copied when set: no renderer sees this
    Camera* cam = MakeCamera();
    Frame();
    // The counter runs on from frame to frame, so the difference across one frame gives the draws
    // of that frame.
    int draws = Graphics::drawCalls();
    Frame();
    // All eight squares share mesh and material and go out in a single instanced draw, despite
    // their different colours.
    EXPECT_EQ(Graphics::drawCalls() - draws, 1);
    for (int i = 0; i < 8; ++i) {
        Vector3 p = cam->WorldToScreenPoint(nodes[size_t(i)]->transform()->position());
        EXPECT_EQ(Pixel(nullptr, int(p.x), int(p.y)), i % 2 ? kRed : kBlue) << i;
    }
    // A renderer's own material is made once, under its own name, and splits the batch.
    auto* r = nodes[0]->GetComponent<MeshRenderer>();
    // The first call gives this renderer a material of its own, and the second call must return
    // that same one.
    Material* own = r->material();
    EXPECT_EQ(own, r->material());
    EXPECT_EQ(own->name(), mat->name() + " (Instance)");
    draws = Graphics::drawCalls();
    Frame();
    // One draw for the square with its own material and one for the other seven.
    EXPECT_EQ(Graphics::drawCalls() - draws, 2);
}

}  // namespace
}  // namespace qvtest
