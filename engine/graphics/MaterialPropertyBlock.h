#pragma once
// Values that override a material's for one renderer or one recorded draw. A renderer and a
// command buffer copy the block when it is given to them, so later changes do not reach them.
#include <string>

#include "base/Maths.h"
#include "base/Ref.h"
#include "graphics/PropertySet.h"

namespace Engine {

class Texture;

class MaterialPropertyBlock : public RefCounted {
public:
    MaterialPropertyBlock();
    ~MaterialPropertyBlock() override;

    QV_PROPERTY bool isEmpty() const;
    void Clear();
    void SetFloat(const std::string& name, float value);
    void SetFloat(int nameID, float value);
    void SetVector(const std::string& name, const Vector4& value);
    void SetVector(int nameID, const Vector4& value);
    void SetColor(const std::string& name, const Color& value);
    void SetColor(int nameID, const Color& value);
    void SetTexture(const std::string& name, Texture* value);
    void SetTexture(int nameID, Texture* value);
    void SetMatrix(const std::string& name, const Matrix4x4& value);
    float GetFloat(const std::string& name) const;
    Vector4 GetVector(const std::string& name) const;
    Color GetColor(const std::string& name) const;
    Texture* GetTexture(const std::string& name) const;
    Matrix4x4 GetMatrix(const std::string& name) const;

    QV_HIDDEN qv::PropertySet values;
};

}  // namespace Engine
