// Every shader the client carries compiles and draws in its plain variant: a broken built-in
// would otherwise show only when a game first uses it.
#include <regex>

#include "GraphicsFixture.h"
#include "base/Log.h"
#include "graphics/BuiltinShaders.h"
#include "graphics/Shader.h"

namespace qvtest {
namespace {

using namespace Engine;

class BuiltinShadersTest : public GraphicsFixture {};

TEST_F(BuiltinShadersTest, EveryBuiltInShaderDrawsWithoutAnError) {
    std::vector<std::string> errors;
    int h = qv::AddLogHandler(
        [&](const std::string& m, const std::string&, qv::LogType t) {
            if (t == qv::LogType::Error) errors.push_back(m);
        },
        false);
    MakeCamera();
    Ref<Mesh> quad = Quad();
    const std::regex declared("^Shader \"([^\"]+)\"", std::regex::multiline);
    int shaders = 0;
    for (auto& [file, text] : qv::BuiltinShaderFiles()) {
        std::smatch m;
        if (!std::regex_search(text, m, declared)) continue;  // an include
        ++shaders;
        Shader* shader = Shader::Find(m[1]);
        ASSERT_TRUE(shader) << file;
        Ref<Material> material(new Material(shader));
        auto* node = Renderer(quad.Get(), material.Get(), {0, 0, 3});
        Frame();
        EXPECT_TRUE(errors.empty()) << file << ": " << (errors.empty() ? "" : errors[0]);
        errors.clear();
        Object::DestroyImmediate(node);
    }
    qv::RemoveLogHandler(h);
    EXPECT_GT(shaders, 20);
}

}  // namespace
}  // namespace qvtest
