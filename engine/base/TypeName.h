#pragma once
#include <string>
#include <typeinfo>

namespace qv {

// The readable name of a C++ type with "." between namespaces: "QVGame.Timer".
std::string TypeName(const std::type_info& type);
// The name without its namespaces: "Timer".
std::string ShortTypeName(const std::type_info& type);

}  // namespace qv
