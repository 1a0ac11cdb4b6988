#pragma once
// A name-to-value store of an object's initial values. The saved `keys` and `values` lists
// (parallel, names unique) are loaded when the component wakes; the setters change only the
// loaded store, never the lists. Lists of different lengths load nothing; a repeated name is
// logged and the later entry of the two skipped.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Annotate.h"
#include "base/Maths.h"
#include "scene/Component.h"

namespace QVGame {

class OriginInfo : public Engine::Component {
public:
    // One kind of value per entry; the fields of the other kinds hold 0, "" and zero.
    struct UnionValue {
        int32_t intValue = 0;
        std::string stringValue;
        Engine::Vector4 vectorValue;
    };

    std::vector<std::string> keys;
    std::vector<UnionValue> values;

    // Each getter gives true and the stored field of its own kind, or false and the default.
    bool GetNumber(const std::string& name, QV_OUT float& value) const;
    void SetNumber(const std::string& name, float value);
    bool GetInt(const std::string& name, QV_OUT int32_t& value) const;
    void SetInt(const std::string& name, int32_t value);
    // Stored as 1 or 0; any non-zero integer reads as true.
    bool GetBool(const std::string& name, QV_OUT bool& value) const;
    void SetBool(const std::string& name, bool value);
    bool GetString(const std::string& name, QV_OUT std::string& value) const;
    void SetString(const std::string& name, const std::string& value);
    bool GetVector(const std::string& name, QV_OUT Engine::Vector4& value) const;
    void SetVector(const std::string& name, const Engine::Vector4& value);

protected:
    void Awake() override;

private:
    const UnionValue* Find(const std::string& name) const;

    QV_TRANSIENT std::unordered_map<std::string, UnionValue> m_directory;
};

}  // namespace QVGame
