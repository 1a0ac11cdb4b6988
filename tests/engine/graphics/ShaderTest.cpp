// The shader format, variants, levels of detail and state driven by properties, judged by the
// pixels they give.
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "base/Error.h"
#include "base/Log.h"

namespace qvtest {
namespace {

using namespace Engine;

// A full-screen pass of one colour per keyword: red, GREEN green, BLUE blue.
const char* kKeyed = R"(Shader "Test/Keyed"
Tags RenderType=Opaque
SubShader 200
  Pass
    ZTest Always
    multi_compile _ GREEN BLUE
    GLSL
#include "QVCommon.glsl"
#ifdef QV_VERTEX
void main() { gl_Position = QVObjectToClip(qv_Position); }
#endif
#ifdef QV_FRAGMENT
out vec4 c;
void main() {
#if defined(GREEN)
    c = vec4(0.0, 1.0, 0.0, 1.0);
#elif defined(BLUE)
    c = vec4(0.0, 0.0, 1.0, 1.0);
#else
    c = vec4(1.0, 0.0, 0.0, 1.0);
#endif
}
#endif
    ENDGLSL
SubShader 100
  Pass
    GLSL
#include "QVCommon.glsl"
#ifdef QV_VERTEX
void main() { gl_Position = QVObjectToClip(qv_Position); }
#endif
#ifdef QV_FRAGMENT
out vec4 c;
void main() { c = vec4(1.0, 1.0, 1.0, 1.0); }
#endif
    ENDGLSL
)";

// Draws one large quad in front of the camera with the keyed shader, so the colour at the centre
// tells which subshader and variant were chosen.
class ShaderTest : public GraphicsFixture {
protected:
    void SetUp() override {
        GraphicsFixture::SetUp();
        shader = Shader::FromSource(kKeyed);
        mesh = Quad(4);
        mat = Ref<Material>(new Material(shader.Get()));
        Renderer(mesh, mat, {0, 0, 3});
        MakeCamera();
    }
    // Runs a whole frame on each call, so it shows the keywords, limits and shader set since the
    // last one.
    Rgba Centre() {
        Frame();
        return Pixel(nullptr, 160, 90);
    }
    Ref<Shader> shader;
    Ref<Mesh> mesh;
    Ref<Material> mat;
};

// With no keyword the `_` variant draws red. GREEN comes from the material and BLUE from the
// global set, and either source is enough. GREEN is switched off first because the shader tests it
// before BLUE.
TEST_F(ShaderTest, KeywordsAreTheUnionOfGlobalAndMaterialOnes) {
    EXPECT_EQ(Centre(), kRed);
    mat->EnableKeyword("GREEN");
    EXPECT_EQ(Centre(), kGreen);
    mat->DisableKeyword("GREEN");
    Shader::EnableKeyword("BLUE");
    EXPECT_EQ(Centre(), kBlue);
    // A variant compiles once, on first use.
    int live = Graphics::liveObjects();
    EXPECT_EQ(Centre(), kBlue);
    EXPECT_EQ(Graphics::liveObjects(), live);
}

// The subshaders have levels 200 and 100. A limit of 150 rules out the first and leaves the white
// one; a global limit of 50 rules out both, so the shader is unsupported and only the black
// background remains.
TEST_F(ShaderTest, SubShaderIsChosenByLevelOfDetail) {
    EXPECT_EQ(Centre(), kRed);
    shader->maximumLOD(150);
    EXPECT_EQ(Centre(), (Rgba{255, 255, 255, 255}));
    shader->maximumLOD(-1);
    Shader::globalMaximumLOD(50);
    EXPECT_FALSE(shader->isSupported());
    EXPECT_EQ(Centre(), kBlack);
}

TEST_F(ShaderTest, AFailedVariantLogsAndDrawsAsTheErrorShader) {
    std::string text = kKeyed;
    // Only the GREEN branch contains this text, so replacing its `c` breaks that variant alone;
    // the others still compile.
    text.replace(text.find("c = vec4(0.0, 1.0"), 1, "undefined_thing");
    shader->name("unused");
    Ref<Shader> broken = Shader::FromSource(text);
    // The source still says Test/Keyed, so finding Test/Broken in the log shows that the message
    // uses the current name.
    broken->name("Test/Broken");
    mat->shader(broken);
    mat->EnableKeyword("GREEN");
    std::vector<std::string> errors;
    int h = qv::AddLogHandler(
        [&](const std::string& m, const std::string&, qv::LogType t) {
            if (t == qv::LogType::Error) errors.push_back(m);
        },
        false);
    EXPECT_EQ(Centre(), (Rgba{255, 0, 255, 255}));
    // The second frame draws the error colour again but must not log again; the single entry
    // checked below covers both frames.
    EXPECT_EQ(Centre(), (Rgba{255, 0, 255, 255}));
    // Removed before the ASSERT, which leaves the function on failure: the handler holds a
    // reference to the local vector and must not outlive it.
    qv::RemoveLogHandler(h);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Test/Broken"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("keywords: GREEN"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("undefined_thing"), std::string::npos) << errors[0];
}

// Each text has one fault, and the message must hold the given fragment. Lines count from 1, and
// an unclosed GLSL block is reported at the line that opens it, 4, not where the text ends.
TEST_F(ShaderTest, DamagedTextNamesTheLine) {
    struct Case {
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"Shader \"A\"\nSubShader\n  Pass\n    Frobnicate On\n", ":4: unknown statement"},
        {"Shader \"A\"\nSubShader\n  Pass\n    GLSL\nvoid main() {}\n", ":4: GLSL without ENDGLSL"},
        {"Shader \"A\"\nPass\n", ":2: Pass outside a SubShader"},
        {"Shader \"A\"\nSubShader\n  Pass\n    ZTest Sideways\n", ":4: unknown value"},
        {"Shader \"A\"\nSubShader\n  Pass\n    GLSL\n#include \"nope.glsl\"\nENDGLSL\n",
         "no include file"},
        {"Shader \"A\"\nInclude \"nope.inc\"\n", "no include file"},
        {"SubShader\n", "no Shader name"},
    };
    for (auto& c : cases) {
        try {
            Shader::FromSource(c.text);
            // A non-fatal failure, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

// Blend, depth writing, culling and stencil follow material properties with the numbers
// scripts use.
const char* kDriven = R"(Shader "Test/Driven"
Property _Color Color 1 1 1 1
SubShader
  Pass
    Blend [_SrcBlend] [_DstBlend]
    Cull [_Cull]
    ColorMask [_ColorMask]
    Stencil Ref [_Stencil] Comp [_StencilComp] Pass [_StencilOp]
    GLSL
#include "QVCommon.glsl"
QV_VARYING vec4 v_color;
#ifdef QV_VERTEX
void main() { v_color = qv_InstanceColor; gl_Position = QVObjectToClip(qv_Position); }
#endif
#ifdef QV_FRAGMENT
out vec4 c;
void main() { c = v_color; }
#endif
    ENDGLSL
)";

// Draws a small mask into the stencil, then a large quad that tests against it, and checks one
// pixel inside the mask and one outside after each property change.
TEST_F(ShaderTest, StateFollowsProperties) {
    // The quad and camera from SetUp would mix with this scene, so they go first.
    World::Get().Clear();
    Ref<Shader> driven = Shader::FromSource(kDriven);
    // Builds a material whose render state comes from the listed floats, each named as in the
    // shader's square brackets.
    auto make = [&](const Color& c, std::vector<std::pair<const char*, float>> values) {
        Ref<Material> m(new Material(driven.Get()));
        m->color(c);
        for (auto& [k, v] : values) m->SetFloat(k, v);
        return m;
    };
    Camera* cam = MakeCamera({0, 0, 1, 1});
    Ref<Mesh> small = Quad(1), big = Quad(4);
    // A mask quad writes 1 into the stencil only (compare 8 always, operation 2 replace).
    auto mask = make({1, 1, 1, 1}, {{"_SrcBlend", 1},
                                    {"_DstBlend", 0},
                                    {"_Cull", 2},
                                    {"_ColorMask", 0},
                                    {"_Stencil", 1},
                                    {"_StencilComp", 8},
                                    {"_StencilOp", 2}});
    // Then a half-transparent red over everything where the stencil equals 1 (compare 3),
    // blended source alpha (5) over its complement (10), drawn later by its queue.
    auto paint = make({1, 0, 0, 0.5f}, {{"_SrcBlend", 5},
                                        {"_DstBlend", 10},
                                        {"_Cull", 0},
                                        {"_ColorMask", 15},
                                        {"_Stencil", 1},
                                        {"_StencilComp", 3},
                                        {"_StencilOp", 0}});
    // The mask has to be in the stencil before paint is tested; drawn first, paint would find no 1
    // to match.
    paint->renderQueue(3000);
    Renderer(small, mask, {0, 0, 4});
    // Paint stands at 3, nearer than the mask at 4, so the depth the mask leaves does not hide it.
    Renderer(big, paint, {0, 0, 3});
    Frame();
    // Half of red over blue: red is 1 * 0.5, about 128, and blue is 1 * (1 - 0.5), about 127.
    EXPECT_EQ(Pixel(nullptr, 160, 90), (Rgba{128, 0, 127, 255}));
    // This point lies 70 pixels below the centre, off the small quad, so the stencil is not 1 and
    // the background stays.
    EXPECT_EQ(Pixel(nullptr, 160, 20), (Rgba{0, 0, 255, 255}));
    // Compare 6 (not equal) paints the outside instead.
    paint->SetFloat("_StencilComp", 6);
    Frame();
    // The two points trade colours: the 1 at the centre now fails the test and the area around it
    // passes.
    EXPECT_EQ(Pixel(nullptr, 160, 90), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(Pixel(nullptr, 160, 20), (Rgba{128, 0, 127, 255}));
    // Culling front faces (1) hides a quad that faces the camera.
    paint->SetFloat("_Cull", 1);
    Frame();
    // The stencil still passes here, as the frame before showed, so only culling can have removed
    // the red.
    EXPECT_EQ(Pixel(nullptr, 160, 20), (Rgba{0, 0, 255, 255}));
    (void)cam;
}

}  // namespace
}  // namespace qvtest
