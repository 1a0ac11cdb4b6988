/*
 * Builds numbered group names: 3 gives "Group3".
 */
#include "maps/structure/MapGroupNames.h"

#include "base/Format.h"

namespace QVGame {

std::string MapGroupNames::GetGroupName(int i) {
    return qv::FormatN("Group{0}", i);
}

}  // namespace QVGame
