#pragma once
// Where a script pack is looked for: places in the update directory (used as read) and in the
// application package (decoded after reading, for a scrambled package), tried in order; the
// first that holds the file wins. The default order is "S/{pack}", then "S/{pack}_{language}",
// first in the update directory and then in the package; the resource book replaces the order
// with one that starts at the listed (MD5-named) copies. Paths cannot leave their root.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "base/Bytes.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT ScriptPackLocator {
public:
    enum class Root { Update, Package };
    struct Place {
        Root root;
        std::string path;  // relative to the root
    };
    using Order =
        std::function<std::vector<Place>(const std::string& pack, const std::string& language)>;
    using Decode = std::function<void(std::vector<uint8_t>& bytes)>;

    ScriptPackLocator() = default;
    ScriptPackLocator(std::string updateDir, std::string packageDir);

    void SetOrder(Order order);
    void SetDecode(Decode decode);
    static std::vector<Place> DefaultOrder(const std::string& pack, const std::string& language);
    std::vector<Place> Places(const std::string& pack, const std::string& language) const;

    // The bytes of the first place that holds a file; none when no place does. A file that
    // exists but cannot be read raises Engine::IoError.
    std::optional<qv::Bytes> Find(const std::string& pack, const std::string& language) const;
    // The full path of a place; "" when its root is not set or the path would leave it.
    std::string PathOf(const Place& place) const;

private:
    std::string updateDir_, packageDir_;
    Order order_;
    Decode decode_;
};

}  // namespace QVGame
