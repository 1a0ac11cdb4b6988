/*
 * Both constructors pass a text to Engine::Error; the default one uses the class name.
 */
#include "update/InvalidResListException.h"

namespace QVGame {

InvalidResListException::InvalidResListException() : Engine::Error("InvalidResListException") {}

InvalidResListException::InvalidResListException(const std::string& message)
    : Engine::Error(message) {}

}  // namespace QVGame
