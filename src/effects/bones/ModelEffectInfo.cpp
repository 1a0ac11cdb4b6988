/*
 * Derives a plain node name from each record's path, in record order and with duplicates kept.
 */
#include "effects/bones/ModelEffectInfo.h"

namespace QVGame {

std::vector<std::string> ModelEffectInfo::GetNodeNames() {
    std::vector<std::string> out;
    for (auto& m : metadataList) {
        size_t slash = m.bonePath.rfind('/');
        std::string last = slash == std::string::npos ? m.bonePath : m.bonePath.substr(slash + 1);
        size_t dot = last.rfind('.');
        // "Root/Hand.fx.1" gives "Hand.fx", since just the last dot cuts.
        out.push_back(dot == std::string::npos ? last : last.substr(0, dot));
    }
    return out;
}

}  // namespace QVGame
