#pragma once
// A shader of our text format (see ShaderSource.h), its variants and the global shading state.
// Each pass compiles one program per set of keywords, on first use; a variant that fails logs
// the shader's name, its keywords and the driver's message once, and draws with the built-in
// error shader. The sub-shader used is the first whose level of detail is within both the
// shader's and the global maximum; with none, the shader draws nothing. Find knows the
// built-in shaders and every shader made from source (a later one of the same name wins).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Maths.h"
#include "graphics/Device.h"
#include "graphics/ShaderSource.h"
#include "scene/Object.h"

namespace Engine {

class Texture;

class Shader : public Object {
public:
    ~Shader() override;
    // None for an unknown name.
    static Shader* Find(const std::string& name);
    // Raises FormatError for damaged text; includes resolve against the built-in files.
    static Shader* FromSource(const std::string& text);
    // Every shader built into the client, in file-name order.
    static std::vector<Ref<Shader>> GetBuiltinShaders();

    QV_PROPERTY bool isSupported() const;
    // -1: no limit of its own.
    QV_PROPERTY int maximumLOD() const;
    QV_PROPERTY void maximumLOD(int value);
    QV_PROPERTY static int globalMaximumLOD();
    QV_PROPERTY static void globalMaximumLOD(int value);
    // From the "Queue" tag of the sub-shader in use (or the shader), 2000 without one.
    QV_PROPERTY int renderQueue() const;
    QV_PROPERTY int passCount() const;
    // The tag of the sub-shader in use, else of the shader; "" when neither has it.
    std::string GetTag(const std::string& tag) const;

    static int PropertyToID(const std::string& name);
    static void SetGlobalFloat(const std::string& name, float value);
    static void SetGlobalFloat(int nameID, float value);
    static void SetGlobalInt(const std::string& name, int value);
    static void SetGlobalVector(const std::string& name, const Vector4& value);
    static void SetGlobalVector(int nameID, const Vector4& value);
    static void SetGlobalColor(const std::string& name, const Color& value);
    static void SetGlobalColor(int nameID, const Color& value);
    static void SetGlobalTexture(const std::string& name, Texture* value);
    static void SetGlobalTexture(int nameID, Texture* value);
    static void SetGlobalMatrix(const std::string& name, const Matrix4x4& value);
    static void SetGlobalMatrix(int nameID, const Matrix4x4& value);
    static float GetGlobalFloat(const std::string& name);
    static int GetGlobalInt(const std::string& name);
    static Vector4 GetGlobalVector(const std::string& name);
    static Color GetGlobalColor(const std::string& name);
    static Texture* GetGlobalTexture(const std::string& name);
    static Matrix4x4 GetGlobalMatrix(const std::string& name);
    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);

    struct QV_HIDDEN Program {
        uint32_t id = 0;
        std::vector<qv::UniformInfo> uniforms;
        std::vector<int> properties;  // per uniform: its property id
        bool failed = false;
    };
    QV_HIDDEN const qv::ShaderDesc& desc() const { return desc_; }
    // The sub-shader in use, or -1.
    QV_HIDDEN int ActiveSubShader() const;
    // The first sub-shader within the limits whose tag has this value, or -1.
    QV_HIDDEN int SubShaderWithTag(const std::string& tag, const std::string& value) const;
    // The program of a pass for the keywords of a material, made on first use; the error
    // shader's when it does not compile, null when even that fails.
    QV_HIDDEN const Program* GetProgram(int subShader, int pass,
                                        const std::set<std::string>& keywords);
    QV_HIDDEN static const std::set<std::string>& globalKeywords();
    QV_HIDDEN static qv::PropertySet& globals();
    QV_HIDDEN static Ref<Shader> Load(const std::string& text, const std::string& file);

protected:
    void OnDestroy() override;

private:
    Shader() = default;
    const Program* FindProgram(int subShader, int pass, const std::set<std::string>& keywords);
    std::unique_ptr<Program> Compile(const qv::PassDesc& pass, const std::string& defines,
                                     const std::string& keywordList);
    void ReleasePrograms();
    qv::ShaderDesc desc_;
    int maxLod_ = -1;
    std::map<std::string, std::unique_ptr<Program>> variants_;
    // The same programs by a number made of the sub-shader, the pass and the keyword chosen in
    // each set, so that finding a compiled variant allocates nothing.
    std::unordered_map<uint64_t, const Program*> byCode_;
};

}  // namespace Engine
