/*
 * Stores a shader reference with the property values, keywords and queue that a draw uses with it.
 * Setters by name turn the name into an id and end in the same value set as the setters by id, so
 * both forms reach the same entry. Getters read that set alone and do not look at shader defaults.
 * Queue, pass count and tags fall back to fixed answers when there is no shader.
 */
#include "graphics/Material.h"

#include "graphics/Texture.h"

namespace Engine {
namespace {
// Looked up once, so the colour and texture shortcuts skip the name lookup on writes.
const int kColor = qv::PropertyId("_Color");
const int kMainTex = qv::PropertyId("_MainTex");

// Colours are stored as vectors, channel for channel, so SetColor and GetVector on one name see
// the same four numbers.
Vector4 V(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Color C(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}
}  // namespace

Material::Material(Shader* shader) : Object(shader ? shader->name() : ""), shader_(shader) {}

Material::Material(Material* source) {
    // A null source leaves an unnamed material without shader, values or keywords.
    if (!source) return;
    name(source->name());
    shader_ = source->shader_;
    values_ = source->values_;
    keywords_ = source->keywords_;
    queue_ = source->queue_;
}

Material::~Material() = default;

Shader* Material::shader() const {
    return shader_.Get();
}

void Material::shader(Shader* value) {
    shader_ = value;
}

int Material::renderQueue() const {
    // Reads back the queue in effect, so after setting -1 this gives the shader's queue and not
    // -1.
    return ResolvedQueue();
}

void Material::renderQueue(int value) {
    // Every negative value means "use the shader's queue", and the top is capped: -7 is stored as
    // -1 and 6000 as 5000.
    queue_ = value < 0 ? -1 : std::min(value, 5000);
}

int Material::ResolvedQueue() const {
    // Zero is a real queue of its own; only a negative value defers to the shader.
    if (queue_ >= 0) return queue_;
    return shader_ ? shader_->renderQueue() : 2000;
}

int Material::passCount() const {
    // With no shader the count is 0, so Lines::SetPass refuses every pass of such a material.
    return shader_ ? shader_->passCount() : 0;
}

Color Material::color() const {
    return GetColor("_Color");
}

void Material::color(const Color& value) {
    values_.SetVector(kColor, V(value));
}

Texture* Material::mainTexture() const {
    return values_.GetTexture(kMainTex);
}

void Material::mainTexture(Texture* value) {
    values_.SetTexture(kMainTex, value);
}

std::vector<std::string> Material::shaderKeywords() const {
    // Comes from a set, so the result is sorted and free of duplicates: assigning B, A, B and an
    // empty string reads back A, B.
    return {keywords_.begin(), keywords_.end()};
}

void Material::shaderKeywords(const std::vector<std::string>& value) {
    keywords_.clear();
    for (auto& k : value)
        if (!k.empty()) keywords_.insert(k);
}

void Material::SetFloat(const std::string& name, float value) {
    values_.SetFloat(qv::PropertyId(name), value);
}

void Material::SetFloat(int nameID, float value) {
    values_.SetFloat(nameID, value);
}

void Material::SetInt(const std::string& name, int value) {
    // Integers share the float storage, so SetFloat and SetInt overwrite each other on one name.
    // Beyond 16777216 not every integer survives: 16777217 becomes 16777216.
    values_.SetFloat(qv::PropertyId(name), float(value));
}

void Material::SetVector(const std::string& name, const Vector4& value) {
    values_.SetVector(qv::PropertyId(name), value);
}

void Material::SetVector(int nameID, const Vector4& value) {
    values_.SetVector(nameID, value);
}

void Material::SetColor(const std::string& name, const Color& value) {
    values_.SetVector(qv::PropertyId(name), V(value));
}

void Material::SetColor(int nameID, const Color& value) {
    values_.SetVector(nameID, V(value));
}

void Material::SetTexture(const std::string& name, Texture* value) {
    values_.SetTexture(qv::PropertyId(name), value);
}

void Material::SetTexture(int nameID, Texture* value) {
    values_.SetTexture(nameID, value);
}

void Material::SetMatrix(const std::string& name, const Matrix4x4& value) {
    values_.SetMatrix(qv::PropertyId(name), value);
}

void Material::SetMatrix(int nameID, const Matrix4x4& value) {
    values_.SetMatrix(nameID, value);
}

void Material::SetVectorArray(const std::string& name, const std::vector<Vector4>& values) {
    values_.SetVectorArray(qv::PropertyId(name), values);
}

void Material::SetColorArray(const std::string& name, const std::vector<Color>& values) {
    std::vector<Vector4> v;
    v.reserve(values.size());
    // Converted entry by entry in order, because the value set takes arrays as vectors.
    for (auto& c : values) v.emplace_back(c.r, c.g, c.b, c.a);
    values_.SetVectorArray(qv::PropertyId(name), v);
}

std::vector<Vector4> Material::GetVectorArray(const std::string& name) const {
    return values_.GetVectorArray(qv::PropertyId(name));
}

float Material::GetFloat(const std::string& name) const {
    return values_.GetFloat(qv::PropertyId(name));
}

int Material::GetInt(const std::string& name) const {
    // Reads the float entry and converts it, so it also works on a value written by SetFloat.
    return Mathf::SaturateToInt(GetFloat(name));
}

Vector4 Material::GetVector(const std::string& name) const {
    return values_.GetVector(qv::PropertyId(name));
}

Color Material::GetColor(const std::string& name) const {
    return C(values_.GetVector(qv::PropertyId(name)));
}

Texture* Material::GetTexture(const std::string& name) const {
    return values_.GetTexture(qv::PropertyId(name));
}

Matrix4x4 Material::GetMatrix(const std::string& name) const {
    return values_.GetMatrix(qv::PropertyId(name));
}

bool Material::HasProperty(const std::string& name) const {
    // The material's own values are checked first, so a value set under a name the shader does not
    // declare still counts.
    int id = qv::PropertyId(name);
    if (values_.Has(id)) return true;
    if (!shader_) return false;
    for (auto& p : shader_->desc().properties)
        if (p.id == id) return true;
    return false;
}

void Material::EnableKeyword(const std::string& keyword) {
    // Empty names are kept out here and in shaderKeywords, so the set holds no empty keyword.
    if (!keyword.empty()) keywords_.insert(keyword);
}

void Material::DisableKeyword(const std::string& keyword) {
    keywords_.erase(keyword);
}

bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return keywords_.count(keyword) > 0;
}

void Material::CopyPropertiesFromMaterial(Material* source) {
    // Unlike the copying constructor, this leaves name, shader and queue alone, and it replaces
    // the values and keywords instead of merging them.
    if (!source || source == this) return;
    values_ = source->values_;
    keywords_ = source->keywords_;
}

std::string Material::GetTag(const std::string& tag, const std::string& fallback) const {
    std::string v = shader_ ? shader_->GetTag(tag) : std::string();
    // A tag that is present but empty counts as missing and gives the fallback.
    return v.empty() ? fallback : v;
}

}  // namespace Engine
