// The shader bundle every package carries: kept from launch, its shaders registered when
// asked, all or one, also the game's own beside the client's; gone with Clear and loaded again.
#include <gtest/gtest.h>

#include "graphics/Shader.h"
#include "render/shader/ShaderManager.h"
#include "src/resources/LoaderFixture.h"

namespace QVGame::test {
namespace {

using ShaderBundleTest = LoaderFixture;

TEST_F(ShaderBundleTest, LaunchKeepsTheKeyedBundleAndLuaRegistersItsShaders) {
    dir.Write("game/Bundles/shaders/shaders/Glow.shader", R"(Shader "Game/Glow"
SubShader 100
  Pass "Forward"
    GLSL
#include "QVCommon.glsl"
#ifdef QV_VERTEX
void main() { gl_Position = QVObjectToClip(qv_Position); }
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
#endif
    ENDGLSL
)");
    Game({{"a.txt", "a"}});
    ShaderManager::Clear();
    loader->Initialize();
    Engine::AssetBundle* bundle = ResourceLoader::GetShaderAssetBundle();
    ASSERT_NE(bundle, nullptr) << logged;
    EXPECT_FALSE(ShaderManager::HasShader("Game/Glow"));

    int loaded = 0;
    ResourceLoader::LoadAllShaders(true, [&] { ++loaded; });
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(ShaderManager::HasShader("Game/Glow"));
    EXPECT_TRUE(ShaderManager::HasShader("QV/Lit"));
    EXPECT_TRUE(Engine::Shader::IsKeywordEnabled("____QV_SHADOW_OFF"));

    ResourceLoader::LoadShader("Missing", true);
    EXPECT_EQ(ErrorsContaining("No shader in bundle with the name Missing"), 1);

    // Clear lets the bundle go; the next request loads it again first.
    loader->Clear();
    EXPECT_EQ(ResourceLoader::GetShaderAssetBundle(), nullptr);
    EXPECT_FALSE(ShaderManager::HasShader("Game/Glow"));
    ResourceLoader::LoadAllShaders(false, nullptr);
    ASSERT_TRUE(RunUntil([] { return ShaderManager::HasShader("Game/Glow"); }));
    EXPECT_NE(ResourceLoader::GetShaderAssetBundle(), nullptr);
}

TEST_F(ShaderBundleTest, AWrongKeyLeavesNoBundleAndTheCallbackStillRuns) {
    Game({{"a.txt", "a"}}, R"({"keys": {"shader": "NotTheKey1"}})");
    loader->Initialize();
    EXPECT_EQ(ResourceLoader::GetShaderAssetBundle(), nullptr);
    int loaded = 0;
    ResourceLoader::LoadAllShaders(true, [&] { ++loaded; });
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(ErrorsContaining("No shader asset bundle, please check the shader bundle resource!"),
              1);
}

}  // namespace
}  // namespace QVGame::test
