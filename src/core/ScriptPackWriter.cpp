/*
 * Scripts are compiled as they are added and kept under their entry names; Build then zips them in
 * name order, so the order of adding does not affect the pack. Build leaves the collected chunks
 * alone and can be called again, also after more scripts are added. Write is Build followed by
 * saving.
 */
#include "core/ScriptPackWriter.h"

#include <algorithm>
#include <filesystem>

#include "base/Error.h"
#include "base/File.h"
#include "base/Path.h"
#include "base/ZipWriter.h"
#include "core/XXTEA.h"
#include "script/ScriptCompiler.h"

namespace QVGame {
namespace {

// Every entry has the zip format's first date, so the bytes depend on the scripts alone.
constexpr std::time_t kEntryTime = 315532800;  // 1980-01-01
constexpr int kLevel = 9;

}  // namespace

// Each dot becomes a slash, so "a.b" and "a/b" share one entry and count as duplicates. An
// extension must not be passed: "ui.lua" would become "ui/lua.lua".
std::string ScriptPackWriter::EntryName(const std::string& module) {
    std::string path = module;
    std::replace(path.begin(), path.end(), '.', '/');
    auto clean = qv::CleanRelativePath(path);
    if (!clean || clean->empty())
        throw Engine::ArgumentError("script module name '" + module + "' is not usable");
    return *clean + ".lua";
}

void ScriptPackWriter::AddSource(const std::string& module, const std::string& source,
                                 const std::string& fileName) {
    const std::string entry = EntryName(module);
    if (chunks_.count(entry))
        throw Engine::ArgumentError("script module '" + module + "' is added twice");
    // Compilation finishes before the insertion, so a script that fails to compile leaves no entry
    // behind.
    chunks_.emplace(entry, qv::CompileScript(source, fileName));
}

void ScriptPackWriter::AddFile(const std::string& module, const std::string& path) {
    AddSource(module, qv::ReadTextFile(path), path);
}

size_t ScriptPackWriter::Count() const {
    return chunks_.size();
}

qv::Bytes ScriptPackWriter::Build(const std::string& xxteaKey) const {
    namespace fs = std::filesystem;
    const std::string zipPath =
        qv::TempPathBeside((fs::temp_directory_path() / "qvgame-pack.zip").string());
    qv::Bytes zip;
    try {
        // The writer lives inside the try block, so it is destroyed before the temporary file is
        // removed on either path.
        qv::ZipWriter writer(zipPath, kLevel);
        for (const auto& [entry, chunk] : chunks_) writer.AddBytes(entry, chunk, kEntryTime);
        writer.Finish();
        zip = qv::ReadFile(zipPath);
    } catch (...) {
        // The error-code form of remove does not throw, so a failed removal cannot replace the
        // original error.
        std::error_code ec;
        fs::remove(zipPath, ec);
        throw;
    }
    std::error_code ec;
    fs::remove(zipPath, ec);
    if (xxteaKey.empty()) return zip;
    return XXTEA::Encrypt(zip, std::vector<uint8_t>(xxteaKey.begin(), xxteaKey.end()));
}

void ScriptPackWriter::Write(const std::string& path, const std::string& xxteaKey) const {
    qv::WriteFileAtomic(path, Build(xxteaKey));
}

}  // namespace QVGame
