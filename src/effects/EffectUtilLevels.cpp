#include <cerrno>
#include <cstdlib>

#include "base/Format.h"
#include "effects/EffectUtil.h"

namespace QVGame {

int EffectUtil::GetEffectLevel(Engine::Node* node) {
    if (!node) return -1;
    std::string name = node->name();
    size_t at = name.rfind("_L");
    if (at == std::string::npos) return -1;
    std::string digits = name.substr(at + 2);
    size_t b = digits.find_first_not_of(" \t\r\n"), e = digits.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) return -1;
    digits = digits.substr(b, e - b + 1);
    const char* s = digits.c_str();
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s, &end, 10);
    if (end == s || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return -1;
    // "-1" parses, yet a negative suffix means the same as none.
    return int(v);
}

void EffectUtil::SetEffectLevel(Engine::Node* node, int level) {
    if (!node) return;
    std::string base = node->name();
    if (GetEffectLevel(node) != -1) base = base.substr(0, base.rfind("_L"));
    std::string digits = std::to_string(level < 0 ? -int64_t(level) : int64_t(level));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    node->name(base + "_L" + (level < 0 ? "-" : "") + digits);
}

}  // namespace QVGame
