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

#if defined(__cpp_lib_source_location)
    static CallSite Here(std::source_location l = std::source_location::current()) {
        return {l.file_name(), int(l.line()), l.function_name()};
    }
#else
    // Compilers whose standard library lacks source_location (clang 14 on this libstdc++, which
    // builds the fuzzers) still fill in the caller through the builtins.
    static CallSite Here(const char* file = __builtin_FILE(), int line = __builtin_LINE(),
                         const char* function = __builtin_FUNCTION()) {
        return {file, line, function};
    }
#endif
};

}  // namespace Engine
