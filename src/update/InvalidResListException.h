#pragma once
#include <string>

#include "base/Annotate.h"
#include "base/Error.h"

namespace QVGame {

// The server resource list could not be read (missing in both places, undecryptable or empty).
class QV_HIDDEN QV_NOSLOT InvalidResListException : public Engine::Error {
public:
    InvalidResListException();
    explicit InvalidResListException(const std::string& message);
};

}  // namespace QVGame
