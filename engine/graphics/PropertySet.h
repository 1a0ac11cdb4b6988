#pragma once
// Shader values by property id: floats, vectors (colours share their storage), textures and
// matrices and arrays of vectors. Used by materials, property blocks and the global values. A
// texture is held by a strong handle; a destroyed one reads as none.
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Maths.h"
#include "base/Ref.h"
#include "graphics/Texture.h"

namespace qv {

// The process-wide id of a property name; the same name always gives the same id.
int PropertyId(const std::string& name);
const std::string& PropertyName(int id);

class PropertySet {
public:
    enum class Kind : uint8_t { Float, Vector, Texture, Matrix, VectorArray };
    struct Value {
        Kind kind = Kind::Float;
        float v[16] = {};
        Engine::Ref<Engine::Texture> texture;
        std::vector<float> array;  // four floats per vector
    };

    void SetFloat(int id, float value);
    void SetVector(int id, const Engine::Vector4& value);
    void SetTexture(int id, Engine::Texture* texture);
    void SetMatrix(int id, const Engine::Matrix4x4& value);
    void SetVectorArray(int id, const std::vector<Engine::Vector4>& values);
    const Value* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    float GetFloat(int id, float fallback = 0) const;
    Engine::Vector4 GetVector(int id) const;
    Engine::Texture* GetTexture(int id) const;
    Engine::Matrix4x4 GetMatrix(int id) const;
    // Empty when the value is no array.
    std::vector<Engine::Vector4> GetVectorArray(int id) const;
    void Remove(int id);
    void Clear() { values_.clear(); }
    bool Empty() const { return values_.empty(); }
    // Copies every value of `other` over this one's.
    void Merge(const PropertySet& other);
    // Becomes a copy of `other`; in place, without allocating, when both hold the same ids.
    void Assign(const PropertySet& other);
    // Equal values, ignoring the property `except` (-1: none).
    bool SameAs(const PropertySet& other, int except) const;
    // A stamp that changes with every write, so that a copy can tell it is stale.
    uint64_t version() const { return version_; }

private:
    Value& Slot(int id, Kind kind);
    // The value of the id, made when missing.
    Value& Upsert(int id);
    // Sorted by id, in one block: blocks are read for every renderer every frame.
    std::vector<std::pair<int, Value>> values_;
    uint64_t version_ = 0;
};

}  // namespace qv
