/*
 * Walks the archive entry by entry: each name is resolved against the target folder, and file data
 * streams from ZipReader into an AtomicFile. Entries finished before a failure or a stop stay on
 * disk.
 */
#include "base/ZipExtract.h"

#include <filesystem>
#include <system_error>

#include "base/Error.h"
#include "base/File.h"
#include "base/Path.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The copy buffer of extracted files.
constexpr size_t kChunk = 10240;

void CreateDirectories(const fs::path& dir) {
    std::error_code ec;
    // A directory that already exists is no error, so entries may share folders.
    fs::create_directories(dir, ec);
    if (ec) throw Engine::IoError("cannot create directory " + dir.string() + ": " + ec.message());
}

}  // namespace

void ExtractZip(const std::string& zipPath, const std::string& folder, const ZipEntryDone& done,
                const std::atomic<bool>* stop) {
    CreateDirectories(folder);
    ZipReader zip(zipPath);
    for (size_t i = 0; i < zip.Count(); ++i) {
        if (stop && stop->load()) throw Engine::Error("extraction of " + zipPath + " stopped");
        const ZipEntryInfo entry = zip.Entry(i);
        const std::string target = SafeJoin(folder, entry.name);
        if (entry.isDir) {
            CreateDirectories(target);
        } else {
            // An archive may hold a file without an entry for its folder.
            CreateDirectories(fs::path(target).parent_path());
            AtomicFile file(target);
            zip.Read(i, kChunk, [&](ByteView b) { file.Write(b); });
            // Read throws when the data is damaged or its length is wrong, so such an entry never
            // reaches Commit.
            file.Commit();
        }
        if (done) done(i, zip.Count(), entry);
    }
}

}  // namespace qv
