// GPU resources: made on first use, clamped to the device, and all returned when released.
#include <stb/stb_image_write.h>

#include "GraphicsFixture.h"
#include "graphics/Device.h"
#include "graphics/RenderTexture.h"
#include "graphics/Texture2D.h"

namespace qvtest {
namespace {

using namespace Engine;

class ResourceTest : public GraphicsFixture {};

// Compares the number of live GPU objects before and after a scene with a texture, a multisampled
// target and a temporary. The baseline is taken after warming up, so it need not be zero; only
// growth counts as a leak.
TEST_F(ResourceTest, LiveObjectCountReturnsToItsStart) {
    {
        // Warm the shared state first: the built-in textures, the instance buffer, the
        // programs (they live as long as their shaders).
        Ref<Mesh> m = Quad();
        Renderer(m, Solid({1, 1, 1, 1}, "QV/Unlit/Texture"), {0, 0, 3});
        MakeCamera();
        Frame();
        Graphics::Blit(nullptr, nullptr);
        World::Get().Clear();
    }
    // What earlier tests left (unused temporaries, objects freed a frame late) goes first.
    for (int i = 0; i < 40; ++i) Frame();
    int start = Graphics::liveObjects();
    {
        Ref<Mesh> m = Quad();
        Ref<Texture2D> tex(new Texture2D(8, 8));
        Ref<Material> mat = Solid({1, 1, 1, 1}, "QV/Unlit/Texture");
        mat->mainTexture(tex);
        Ref<RenderTexture> msaa(new RenderTexture(64, 64, 24));
        msaa->antiAliasing(4);
        Renderer(m, mat, {0, 0, 3});
        MakeCamera()->targetTexture(msaa);
        RenderTexture* tmp = RenderTexture::GetTemporary(32, 32, 16);
        Frame();
        Graphics::Blit(msaa, tmp);
        // Without this check the final equality would also hold if the scene had made nothing.
        EXPECT_GT(Graphics::liveObjects(), start);
        RenderTexture::ReleaseTemporary(tmp);
        // The nodes go while the Refs still hold mesh, texture and target; the Refs then end with
        // the block, so nothing here keeps the objects during the frames below.
        World::Get().Clear();
    }
    // Temporaries stay pooled for a while after release, so the counts are compared only after
    // enough frames have passed.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(RenderTexture::PooledCount(), 0);
    EXPECT_EQ(Graphics::liveObjects(), start);
}

// A temporary released in a frame may still be read later in that frame, so a second request of
// the same size must get another object.
TEST_F(ResourceTest, TemporariesAreReusedOnlyAfterTheFrame) {
    RenderTexture* a = RenderTexture::GetTemporary(16, 16, 0);
    RenderTexture::ReleaseTemporary(a);
    RenderTexture* b = RenderTexture::GetTemporary(16, 16, 0);
    EXPECT_NE(a, b);
    RenderTexture::ReleaseTemporary(b);
    Graphics::InstallFrame();
    Frame();
    RenderTexture* c = RenderTexture::GetTemporary(16, 16, 0);
    // Both are free by now, and the test does not fix which one the pool hands out first.
    EXPECT_TRUE(c == a || c == b);
    RenderTexture::ReleaseTemporary(c);
}

// The width of 1048576 drops to the device limit, the height of -5 rises to 1 and a depth of 7
// becomes 16. The values are read back after Create.
TEST_F(ResourceTest, SamplesAndSizesAreClampedToTheDevice) {
    Ref<RenderTexture> rt(new RenderTexture(1 << 20, -5, 7));
    rt->antiAliasing(64);
    ASSERT_TRUE(rt->Create());
    EXPECT_EQ(rt->width(), Graphics::maxTextureSize());
    EXPECT_EQ(rt->height(), 1);
    EXPECT_EQ(rt->depth(), 16);
    EXPECT_LE(rt->antiAliasing(), Graphics::maxSamples());
    rt->Release();
}

TEST_F(ResourceTest, FormatSupportAndDeviceNameCanBeOverridden) {
    std::string real = Graphics::deviceName();
    Graphics::OverrideDeviceName("Test GPU");
    EXPECT_EQ(Graphics::deviceName(), "Test GPU");
    // An empty name ends the override and brings the real name back.
    Graphics::OverrideDeviceName("");
    EXPECT_EQ(Graphics::deviceName(), real);
    Graphics::OverrideFormatSupport(RenderTextureFormat::R8, false);
    EXPECT_FALSE(Graphics::SupportsRenderTextureFormat(RenderTextureFormat::R8));
    Ref<RenderTexture> rt(new RenderTexture(4, 4, 0, RenderTextureFormat::R8));
    // An unsupported format does not make Create fail: the target falls back to ARGB32 and reports
    // that format.
    EXPECT_TRUE(rt->Create());
    EXPECT_EQ(rt->format(), RenderTextureFormat::ARGB32);
    // The override is not tied to this test, so it is switched back for the ones that follow.
    Graphics::OverrideFormatSupport(RenderTextureFormat::R8, true);
    EXPECT_TRUE(Graphics::SupportsRenderTextureFormat(RenderTextureFormat::R8));
}

TEST_F(ResourceTest, DecodedImagesHaveTheirOriginBottomLeft) {
    // A PNG whose top row is red and the rest blue.
    const int w = 4, h = 3;
    std::vector<uint8_t> rows(w * h * 4, 0);
    for (int i = 0; i < w * h; ++i) {
        // PNG rows start at the top, so indices 0 to 3 are the top row; once decoded, that row is
        // y = 2.
        bool top = i < w;
        rows[size_t(i) * 4 + 0] = top ? 255 : 0;
        rows[size_t(i) * 4 + 2] = top ? 0 : 255;
        rows[size_t(i) * 4 + 3] = 255;
    }
    std::vector<uint8_t> file;
    // stb takes a plain function pointer, so the lambda captures nothing and gets the vector back
    // through its context argument.
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            auto* bytes = static_cast<uint8_t*>(data);
            static_cast<std::vector<uint8_t>*>(out)->insert(
                static_cast<std::vector<uint8_t>*>(out)->end(), bytes, bytes + size);
        },
        &file, w, h, 4, rows.data(), w * 4);
    Ref<Texture2D> t(new Texture2D(1, 1));
    ASSERT_TRUE(t->LoadImage(file));
    EXPECT_EQ(t->width(), w);
    EXPECT_EQ(t->GetPixel(0, h - 1), Color(1, 0, 0, 1));
    EXPECT_EQ(t->GetPixel(0, 0), Color(0, 0, 1, 1));
    file.resize(file.size() / 2);
    // Half a file is refused and the earlier image stays in place, which the drawing below also
    // relies on.
    EXPECT_FALSE(t->LoadImage(file));
    EXPECT_EQ(t->width(), w);
    // Drawn on a quad, the image's top stays at the top of the screen.
    Ref<Mesh> m = Quad(2);
    Ref<Material> mat = Solid({1, 1, 1, 1}, "QV/Unlit/Texture");
    // Point sampling keeps red and blue from mixing between the three rows.
    t->filterMode(FilterMode::Point);
    mat->mainTexture(t);
    Renderer(m, mat, {0, 0, 2});
    MakeCamera();
    Frame();
    EXPECT_EQ(Pixel(nullptr, 160, 150), kRed);
    EXPECT_EQ(Pixel(nullptr, 160, 30), kBlue);
}

}  // namespace
}  // namespace qvtest
