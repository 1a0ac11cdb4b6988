// The facade's file helpers: image re-compression and text in other encodings.
#include <gtest/gtest.h>

#include "../../engine/assets/BundleFixture.h"
#include "LoaderFixture.h"
#include "graphics/RenderTexture.h"
#include "graphics/Texture2D.h"

namespace QVGame::test {
namespace {

class ResourceLoaderTest : public LoaderFixture {};

TEST_F(ResourceLoaderTest, AnImageIsScaledToItsLimitAndEncodedBesideItsOutput) {
    auto png = qvtest::Png(400, 200, 10);
    const std::string in = dir / "in.png";
    qv::WriteFileAtomic(in, qv::ByteView(png));
    Engine::Ref<Engine::Texture2D> made;
    ASSERT_TRUE(ResourceLoader::CompressTextureAndSave_2(in, dir / "out.jpg", 1 << 20, 100, 80,
                                                         false, "jpg", made));
    EXPECT_EQ(made->width(), 100);
    EXPECT_EQ(made->height(), 50);
    auto back = ResourceLoader::LoadAssetTexture2DWitlFullPath(dir / "out.jpg");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 100);
    EXPECT_NEAR(back->GetPixel(50, 25).r, 10.f / 255, 0.03f);
    // On the device: the same size and colour through a temporary target.
    ASSERT_TRUE(ResourceLoader::CompressTextureAndSave_2(in, dir / "gpu.png", 1 << 20, 100, 80,
                                                         true, "png", made));
    EXPECT_EQ(made->width(), 100);
    EXPECT_EQ(made->height(), 50);
    EXPECT_NEAR(made->GetPixel(50, 25).r, 10.f / 255, 0.02f);
    EXPECT_EQ(Engine::RenderTexture::active(), nullptr);
    ASSERT_TRUE(ResourceLoader::CompressTextureAndSave(in, dir / "same.png", 1 << 20, 4000, 80,
                                                       true, "png"));
    EXPECT_EQ(ResourceLoader::LoadAssetTexture2DWitlFullPath(dir / "same.png")->width(), 400);

    // Exactly the limit is too large; bytes that are no image give false; neither writes.
    EXPECT_FALSE(ResourceLoader::CompressTextureAndSave(in, dir / "no1.png", int64_t(png.size()),
                                                        100, 80, false, "png"));
    dir.Write("junk.png", "not an image");
    EXPECT_FALSE(ResourceLoader::CompressTextureAndSave(dir / "junk.png", dir / "no2.png", 1 << 20,
                                                        100, 80, false, "png"));
    EXPECT_FALSE(ResourceLoader::CompressTextureAndSave(dir / "none.png", dir / "no3.png", 1 << 20,
                                                        100, 80, false, "png"));
    for (const char* n : {"no1.png", "no2.png", "no3.png"})
        EXPECT_FALSE(std::filesystem::exists(dir / n)) << n;
    EXPECT_EQ(ErrorsContaining(" is too large!"), 1);
}

TEST_F(ResourceLoaderTest, TextInAnotherEncodingDecodesToUtf8) {
    const std::vector<uint8_t> gbk = {0xC4, 0xE3, 0xBA, 0xC3};  // 你好
    EXPECT_EQ(BinaryAssetLoader::DecodeDataAsString(gbk, "GBK"), "你好");
    EXPECT_FALSE(BinaryAssetLoader::DecodeDataAsString(gbk, "no-such-encoding"));
    EXPECT_FALSE(BinaryAssetLoader::DecodeDataAsString(std::nullopt, "GBK"));
}

}  // namespace
}  // namespace QVGame::test
