#pragma once
// The files of shaders/, compiled into the client: a game needs no shaders of its own.
#include <string>
#include <utility>
#include <vector>

namespace qv {

// (file name, text) pairs, in file-name order.
const std::vector<std::pair<std::string, std::string>>& BuiltinShaderFiles();

}  // namespace qv
