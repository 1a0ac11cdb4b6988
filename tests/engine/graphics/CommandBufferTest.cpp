// Command buffers run late: what they draw reflects materials, keywords and globals as they are
// when the camera runs them, but property blocks as they were when recorded.
#include "GraphicsFixture.h"
#include "graphics/CommandBuffer.h"
#include "graphics/RenderTexture.h"

namespace qvtest {
namespace {

using namespace Engine;

class CommandBufferTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        cam = MakeCamera();
        mesh = Quad(1);
        buffer = Ref<CommandBuffer>(new CommandBuffer());
        cam->AddCommandBuffer(CameraEvent::AfterForwardOpaque, buffer);
    }
    Camera* cam = nullptr;
    Ref<Mesh> mesh;
    Ref<CommandBuffer> buffer;
    Matrix4x4 ahead = Matrix4x4::TRS({0, 0, 2}, {}, {1, 1, 1});
};

TEST_F(CommandBufferTest, MaterialsAreReadWhenRunAndBlocksWhenRecorded) {
    Ref<Material> mat = Solid({1, 0, 0, 1});
    Ref<MaterialPropertyBlock> block(new MaterialPropertyBlock());
    buffer->DrawMesh(mesh, ahead, mat);
    block->SetColor("_Color", {0, 0, 1, 1});
    Matrix4x4 up = Matrix4x4::TRS({0, 0.7f, 2}, {}, {1, 1, 1});
    buffer->DrawMesh(mesh, up, mat, 0, -1, block);
    block->SetColor("_Color", {1, 1, 1, 1});
    mat->color({0, 1, 0, 1});
    Frame();
    EXPECT_EQ(Pixel(nullptr, 160, 90), kGreen);
    EXPECT_EQ(Pixel(nullptr, 160, 170), kBlue);
}

TEST_F(CommandBufferTest, CommandsOnDeadObjectsAreSkipped) {
    Ref<Material> mat = Solid({1, 0, 0, 1});
    Ref<Mesh> doomed = Quad(1);
    Ref<RenderTexture> gone(new RenderTexture(32, 32, 0));
    buffer->DrawMesh(doomed, ahead, mat);
    buffer->Blit(RenderTargetIdentifier(gone.Get()),
                 RenderTargetIdentifier(BuiltinRenderTextureType::CameraTarget));
    buffer->SetRenderTarget(RenderTargetIdentifier(gone.Get()));
    buffer->DrawMesh(mesh, Matrix4x4::TRS({0.8f, 0, 2}, {}, {1, 1, 1}), mat);
    Object::DestroyImmediate(doomed);
    Object::DestroyImmediate(gone);
    int draws = Graphics::drawCalls();
    Frame();
    EXPECT_EQ(Graphics::drawCalls() - draws, 1);
    EXPECT_EQ(Pixel(nullptr, 160, 90), kBlack);
    Vector3 p = cam->WorldToScreenPoint({0.8f, 0, 2});
    EXPECT_EQ(Pixel(nullptr, int(p.x), int(p.y)), kRed);
}

TEST_F(CommandBufferTest, TemporariesBlitsAndGlobalsWithoutCullOrDepth) {
    // A temporary filled with green, bound as a global, and copied over the camera's target
    // by a material that reads that global: the full-screen pass ignores the depth the scene
    // left in front of it.
    Renderer(mesh, Solid({1, 0, 0, 1}), {0, 0, 2});
    int tmp = Shader::PropertyToID("_Tmp");
    buffer->GetTemporaryRT(tmp, -2, -2, 0);
    buffer->SetRenderTarget(RenderTargetIdentifier(tmp));
    buffer->ClearRenderTarget(false, true, {0, 1, 0, 1});
    buffer->SetGlobalTexture("_GlobalGreen", RenderTargetIdentifier(tmp));
    buffer->Blit(RenderTargetIdentifier(tmp),
                 RenderTargetIdentifier(BuiltinRenderTextureType::CameraTarget));
    buffer->ReleaseTemporaryRT(tmp);
    Frame();
    EXPECT_EQ(Pixel(nullptr, 160, 90), kGreen);
    EXPECT_EQ(Pixel(nullptr, 3, 3), kGreen);
    // Released, it keeps its pixels until the frame ends: a later camera still sees it.
    auto* global = dynamic_cast<RenderTexture*>(Shader::GetGlobalTexture("_GlobalGreen"));
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->width(), 160);
    EXPECT_EQ(Pixel(global, 5, 5), kGreen);
}

TEST_F(CommandBufferTest, KeywordsAndGlobalsTakeEffectWhenRun) {
    Ref<Material> mat(new Material(Shader::Find("QV/Lit")));
    buffer->EnableShaderKeyword("_QV_FOG");
    buffer->SetGlobalVector(Shader::PropertyToID("_FogParams"), {0, 0.001f, 0, 0});
    buffer->SetGlobalColor(Shader::PropertyToID("_FogColor"), {0, 1, 0, 1});
    buffer->DrawMesh(mesh, ahead, mat);
    EXPECT_FALSE(Shader::IsKeywordEnabled("_QV_FOG"));
    Frame();
    EXPECT_TRUE(Shader::IsKeywordEnabled("_QV_FOG"));
    EXPECT_EQ(Pixel(nullptr, 160, 90), kGreen);
}

}  // namespace
}  // namespace qvtest
