/*
 * Wraps a property set so that callers can fill it by name or by id. Each method resolves a name
 * to its id where needed and passes straight on to the public values member, which other code can
 * read whole.
 */
#include "graphics/MaterialPropertyBlock.h"

#include "graphics/Texture.h"

namespace Engine {

MaterialPropertyBlock::MaterialPropertyBlock() = default;
// Defined here, where Texture is a complete type; the header only declares its name.
MaterialPropertyBlock::~MaterialPropertyBlock() = default;

bool MaterialPropertyBlock::isEmpty() const {
    return values.Empty();
}

void MaterialPropertyBlock::Clear() {
    // Drops the values but keeps the block, so one block can be refilled for draw after draw.
    values.Clear();
}

void MaterialPropertyBlock::SetFloat(const std::string& name, float value) {
    values.SetFloat(qv::PropertyId(name), value);
}

void MaterialPropertyBlock::SetFloat(int nameID, float value) {
    values.SetFloat(nameID, value);
}

void MaterialPropertyBlock::SetVector(const std::string& name, const Vector4& value) {
    values.SetVector(qv::PropertyId(name), value);
}

void MaterialPropertyBlock::SetVector(int nameID, const Vector4& value) {
    values.SetVector(nameID, value);
}

void MaterialPropertyBlock::SetColor(const std::string& name, const Color& c) {
    // Red, green, blue and alpha go unchanged into x, y, z and w, so a colour and a vector under
    // one name are the same entry and the later write wins.
    values.SetVector(qv::PropertyId(name), {c.r, c.g, c.b, c.a});
}

void MaterialPropertyBlock::SetColor(int nameID, const Color& c) {
    values.SetVector(nameID, {c.r, c.g, c.b, c.a});
}

void MaterialPropertyBlock::SetTexture(const std::string& name, Texture* value) {
    values.SetTexture(qv::PropertyId(name), value);
}

void MaterialPropertyBlock::SetTexture(int nameID, Texture* value) {
    values.SetTexture(nameID, value);
}

void MaterialPropertyBlock::SetMatrix(const std::string& name, const Matrix4x4& value) {
    values.SetMatrix(qv::PropertyId(name), value);
}

float MaterialPropertyBlock::GetFloat(const std::string& name) const {
    return values.GetFloat(qv::PropertyId(name));
}

Vector4 MaterialPropertyBlock::GetVector(const std::string& name) const {
    return values.GetVector(qv::PropertyId(name));
}

Color MaterialPropertyBlock::GetColor(const std::string& name) const {
    Vector4 v = values.GetVector(qv::PropertyId(name));
    // The reverse of SetColor, so a vector set under this name can be read as a colour too.
    return {v.x, v.y, v.z, v.w};
}

Texture* MaterialPropertyBlock::GetTexture(const std::string& name) const {
    return values.GetTexture(qv::PropertyId(name));
}

Matrix4x4 MaterialPropertyBlock::GetMatrix(const std::string& name) const {
    return values.GetMatrix(qv::PropertyId(name));
}

}  // namespace Engine
