#pragma once
// Writes a script pack: each script compiled with the VM's own compiler, the chunks zipped under
// their module paths ("a.b" is stored as "a/b.lua") and the zip encrypted with XXTEA. The same
// scripts give the same bytes. A syntax error raises Engine::ScriptError naming the file and
// line when the script is added; a module added twice raises Engine::ArgumentError.
#include <map>
#include <string>

#include "base/Annotate.h"
#include "base/Bytes.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT ScriptPackWriter {
public:
    // module is "a.b" (or "a/b"); fileName is what errors and tracebacks show.
    void AddSource(const std::string& module, const std::string& source,
                   const std::string& fileName);
    // Reads the file (Engine::IoError when it cannot) and names errors by its path.
    void AddFile(const std::string& module, const std::string& path);
    size_t Count() const;

    // The encrypted pack; an empty key leaves the zip plain.
    qv::Bytes Build(const std::string& xxteaKey) const;
    // Build, written beside path and renamed over it.
    void Write(const std::string& path, const std::string& xxteaKey) const;

    static std::string EntryName(const std::string& module);

private:
    std::map<std::string, qv::Bytes> chunks_;  // by entry name, so the order is stable
};

}  // namespace QVGame
