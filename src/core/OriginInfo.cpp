#include "core/OriginInfo.h"

#include "base/Format.h"
#include "base/Log.h"

namespace QVGame {

void OriginInfo::Awake() {
    if (keys.size() != values.size()) return;
    for (size_t i = keys.size(); i-- > 0;) {
        if (!m_directory.emplace(keys[i], values[i]).second)
            qv::LogError(qv::FormatN("[OriginInfo] 重复的键 {0}，已跳过 ({1})", keys[i], name()));
    }
}

const OriginInfo::UnionValue* OriginInfo::Find(const std::string& name) const {
    auto it = m_directory.find(name);
    return it == m_directory.end() ? nullptr : &it->second;
}

bool OriginInfo::GetNumber(const std::string& name, float& value) const {
    const UnionValue* v = Find(name);
    value = v ? v->vectorValue.x : 0.f;
    return v != nullptr;
}

void OriginInfo::SetNumber(const std::string& name, float value) {
    m_directory[name] = UnionValue{0, "", Engine::Vector4(value, 0, 0, 0)};
}

bool OriginInfo::GetInt(const std::string& name, int32_t& value) const {
    const UnionValue* v = Find(name);
    value = v ? v->intValue : 0;
    return v != nullptr;
}

void OriginInfo::SetInt(const std::string& name, int32_t value) {
    m_directory[name] = UnionValue{value, "", {}};
}

bool OriginInfo::GetBool(const std::string& name, bool& value) const {
    const UnionValue* v = Find(name);
    value = v && v->intValue != 0;
    return v != nullptr;
}

void OriginInfo::SetBool(const std::string& name, bool value) {
    m_directory[name] = UnionValue{value ? 1 : 0, "", {}};
}

bool OriginInfo::GetString(const std::string& name, std::string& value) const {
    const UnionValue* v = Find(name);
    value = v ? v->stringValue : std::string();
    return v != nullptr;
}

void OriginInfo::SetString(const std::string& name, const std::string& value) {
    m_directory[name] = UnionValue{0, value, {}};
}

bool OriginInfo::GetVector(const std::string& name, Engine::Vector4& value) const {
    const UnionValue* v = Find(name);
    value = v ? v->vectorValue : Engine::Vector4();
    return v != nullptr;
}

void OriginInfo::SetVector(const std::string& name, const Engine::Vector4& value) {
    m_directory[name] = UnionValue{0, "", value};
}

}  // namespace QVGame
