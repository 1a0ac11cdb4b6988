/*
 * Defines the constructors and destructor of the request arguments; a default PathLocation says
 * None and has an empty path.
 */
#include "resources/loaders/LoaderArgs.h"

#include "resources/loaders/CustomLoaderCollection.h"
#include "scene/Transform.h"

namespace QVGame {

PathLocation::PathLocation() : location(EExistLocation::None) {}

PathLocation::PathLocation(EExistLocation location, std::string fullPath)
    : location(location), fullPath(std::move(fullPath)) {}

LoaderArgs::LoaderArgs() {}

LoaderArgs::~LoaderArgs() {}

}  // namespace QVGame
