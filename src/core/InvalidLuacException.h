#pragma once
// Raised by LuaHelper when the script packs cannot be loaded.
#include <string>

#include "base/Annotate.h"
#include "base/Error.h"

namespace QVGame {

class QV_HIDDEN InvalidLuacException : public Engine::Error {
public:
    explicit InvalidLuacException(const std::string& message = "") : Engine::Error(message) {}
};

}  // namespace QVGame
