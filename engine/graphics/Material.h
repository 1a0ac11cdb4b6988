#pragma once
// A shader with its values and keywords. Values a material lacks come from the globals, then
// from the shader's property defaults. The render state of a pass may be driven by properties
// (see ShaderSource.h). A material without a live shader draws nothing.
#include <set>
#include <string>
#include <vector>

#include "base/Maths.h"
#include "graphics/PropertySet.h"
#include "graphics/Shader.h"
#include "scene/Object.h"

namespace Engine {

class Texture;

class Material : public Object {
public:
    explicit Material(Shader* shader);
    // A copy of the shader, values, keywords and queue.
    explicit Material(Material* source);
    ~Material() override;

    QV_PROPERTY Shader* shader() const;
    QV_PROPERTY void shader(Shader* value);
    // -1: the shader's queue.
    QV_PROPERTY int renderQueue() const;
    QV_PROPERTY void renderQueue(int value);
    QV_PROPERTY int passCount() const;
    // "_Color" and "_MainTex".
    QV_PROPERTY Color color() const;
    QV_PROPERTY void color(const Color& value);
    QV_PROPERTY Texture* mainTexture() const;
    QV_PROPERTY void mainTexture(Texture* value);
    QV_PROPERTY std::vector<std::string> shaderKeywords() const;
    QV_PROPERTY void shaderKeywords(const std::vector<std::string>& value);

    void SetFloat(const std::string& name, float value);
    void SetFloat(int nameID, float value);
    void SetInt(const std::string& name, int value);
    void SetVector(const std::string& name, const Vector4& value);
    void SetVector(int nameID, const Vector4& value);
    void SetColor(const std::string& name, const Color& value);
    void SetColor(int nameID, const Color& value);
    void SetTexture(const std::string& name, Texture* value);
    void SetTexture(int nameID, Texture* value);
    void SetMatrix(const std::string& name, const Matrix4x4& value);
    void SetMatrix(int nameID, const Matrix4x4& value);
    // Arrays fill a shader's `uniform vec4 name[n]` from its start; extra entries are not sent.
    void SetVectorArray(const std::string& name, const std::vector<Vector4>& values);
    void SetColorArray(const std::string& name, const std::vector<Color>& values);
    float GetFloat(const std::string& name) const;
    int GetInt(const std::string& name) const;
    Vector4 GetVector(const std::string& name) const;
    Color GetColor(const std::string& name) const;
    Texture* GetTexture(const std::string& name) const;
    Matrix4x4 GetMatrix(const std::string& name) const;
    std::vector<Vector4> GetVectorArray(const std::string& name) const;
    // Set on the material or declared by its shader.
    bool HasProperty(const std::string& name) const;
    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    void CopyPropertiesFromMaterial(Material* source);
    // The tag of its shader, or the fallback when the shader has none.
    std::string GetTag(const std::string& tag, const std::string& fallback) const;

    QV_HIDDEN const qv::PropertySet& values() const { return values_; }
    QV_HIDDEN const std::set<std::string>& keywords() const { return keywords_; }
    QV_HIDDEN int ResolvedQueue() const;

private:
    Ref<Shader> shader_;
    qv::PropertySet values_;
    std::set<std::string> keywords_;
    int queue_ = -1;
};

}  // namespace Engine
