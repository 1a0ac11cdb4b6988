#pragma once
// The two ways a download worker ends itself early. Raised and caught inside the worker only.
#include <string>

#include "base/Annotate.h"
#include "base/Error.h"

namespace QVGame {

class QV_HIDDEN CancelException : public Engine::Error {
public:
    CancelException() : Engine::Error("cancelled") {}
    explicit CancelException(const std::string& message) : Engine::Error(message) {}
};

class QV_HIDDEN Md5NotMatchException : public Engine::Error {
public:
    Md5NotMatchException() : Engine::Error("md5 not match") {}
    explicit Md5NotMatchException(const std::string& message) : Engine::Error(message) {}
};

}  // namespace QVGame
