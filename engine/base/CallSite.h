#pragma once
#include <source_location>
#include <string>

namespace Engine {

// Where a call came from: the C++ caller by default, or the Lua file and line when a script
// made the call (the binding fills it in; scripts never pass it).
struct CallSite {
    std::string file;
    int line = 0;
    std::string function;

    static CallSite Here(std::source_location l = std::source_location::current()) {
        return {l.file_name(), int(l.line()), l.function_name()};
    }
};

}  // namespace Engine
