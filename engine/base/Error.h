#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// One wording for each kind of failure. Scripts see the message as a Lua error.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A bad argument or a call on a null, destroyed or out-of-range target.
class ArgumentError : public Error {
public:
    using Error::Error;
};

// An input file or stream that is damaged or truncated.
class FormatError : public Error {
public:
    using Error::Error;
};

// A failed file-system operation; the message names the path and the reason.
class IoError : public Error {
public:
    using Error::Error;
};

}  // namespace Engine

namespace Engine {

// A Lua error that reached C++ (a script callback or patch raised it).
class ScriptError : public Error {
public:
    using Error::Error;
};

}  // namespace Engine
