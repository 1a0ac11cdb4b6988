#pragma once
// A process-wide text store for Lua; it outlives restarts and is emptied only by Clear.
#include <optional>
#include <string>

namespace QVGame {

class LuaDataCache {
public:
    static std::optional<std::string> GetValueByKey(const std::string& key);
    static void SetValueByKey(const std::string& key, const std::string& value);
    static void RemoveValueByKey(const std::string& key);
    static void Clear();
};

}  // namespace QVGame
