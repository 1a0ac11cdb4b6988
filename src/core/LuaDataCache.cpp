/*
 * Keeps texts by key in one shared map that is created on first use.
 */
#include "core/LuaDataCache.h"

#include <unordered_map>

namespace QVGame {
namespace {
std::unordered_map<std::string, std::string>& s_Dict() {
    // Never freed, so it can still be used while static objects are destroyed.
    static auto* d = new std::unordered_map<std::string, std::string>;
    return *d;
}
}  // namespace

std::optional<std::string> LuaDataCache::GetValueByKey(const std::string& key) {
    auto it = s_Dict().find(key);
    // A missing key gives nullopt, which differs from a stored empty text.
    if (it == s_Dict().end()) return std::nullopt;
    return it->second;
}

void LuaDataCache::SetValueByKey(const std::string& key, const std::string& value) {
    // Adds the key or overwrites its old value.
    s_Dict()[key] = value;
}

void LuaDataCache::RemoveValueByKey(const std::string& key) {
    s_Dict().erase(key);
}

void LuaDataCache::Clear() {
    s_Dict().clear();
}

}  // namespace QVGame
