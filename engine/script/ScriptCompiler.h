#pragma once
// Compiles Lua source to the VM's binary chunks with the VM's own compiler, so a chunk loads in
// exactly the Lua this client runs. Debug information is kept: errors and tracebacks of packed
// scripts still name their file and line. Any thread (each call uses a state of its own).
#include <string>

#include "base/Bytes.h"

namespace qv {

// fileName is what errors and tracebacks show. A syntax error raises Engine::ScriptError
// "fileName:line: reason".
Bytes CompileScript(const std::string& source, const std::string& fileName);

}  // namespace qv
