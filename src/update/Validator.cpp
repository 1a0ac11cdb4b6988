/*
 * Finds where a language's launch files are stored and deletes their downloaded copies, either on
 * request or when the check finds one missing. LaunchFiles serves both entry points: it gets the
 * list text from the resource book, cuts it with GetLinesFromContent and asks the book for the
 * place and full path of each entry. The zipFile it hands back is a name relative to the update
 * directory, which DeleteUpdatedFiles needs to erase the list itself.
 */
#include "update/Validator.h"

#include <filesystem>

#include "base/Format.h"
#include "core/Logger.h"
#include "update/ResListText.h"
#include "update/ResourceFileBook.h"

namespace fs = std::filesystem;

namespace QVGame {
namespace {

struct LaunchFile {
    std::string md5Path;
    EExistLocation where = EExistLocation::None;
    std::string fullPath;
};

// The launch files of a language with where each lies; false when the list is unreadable.
bool LaunchFiles(const std::string& language, std::vector<LaunchFile>& out, std::string& zipFile) {
    auto* book = ResourceFileBook::instance();
    std::string content = book->LoadServerResListContent(language, zipFile);
    if (content.empty()) return false;
    std::vector<std::string> lines;
    if (!Validator::GetLinesFromContent(content, 1, lines)) {
        Logger::LogError(qv::FormatN("GetLinesFromContent failed, {0}", language));
        return false;
    }
    ResListText::Line line;
    for (const std::string& text : lines) {
        // A line that does not parse is left out of the result, so it neither fails the check nor
        // gets a file deleted.
        if (ResListText::ParseLaunch(text, line) != ResListText::Kind::Entry) {
            Logger::LogWarning("invalid line: " + text);
            continue;
        }
        // The package keeps an uncompressed bundle under its ".respack" name: look for it as
        // the listed file it is.
        EResType type = line.type == "3" ? EResType::UNCOMPRESS_RES : EResType::NORMAL_RES;
        LaunchFile file;
        file.md5Path = line.md5Path;
        file.where = book->LocateStored(line.md5Path, type, file.fullPath);
        out.push_back(std::move(file));
    }
    return true;
}

bool Downloaded(EExistLocation where) {
    return where == EExistLocation::Update || where == EExistLocation::LocalAndUpdate;
}

}  // namespace

bool Validator::ValidateLanguage(const std::string& language, bool deleteAllIfAnyMissing) {
    std::vector<LaunchFile> files;
    std::string zipFile;
    if (!LaunchFiles(language, files, zipFile)) return false;
    std::vector<std::string> toDelete;
    bool missing = false;
    for (auto& file : files) {
        // A file known only on the server counts as missing, since no copy is stored on the
        // device.
        if (file.where == EExistLocation::None || file.where == EExistLocation::Server) {
            Logger::LogWarning(file.md5Path + " does not exsit");
            if (!deleteAllIfAnyMissing) return false;
            missing = true;
        } else if (deleteAllIfAnyMissing && Downloaded(file.where)) {
            // Paths are gathered during the check because a missing file may turn up later in the
            // list; if none does, the gathered paths are dropped and nothing is deleted.
            toDelete.push_back(file.fullPath);
        }
    }
    if (!missing) return true;
    DeleteUpdatedFiles(toDelete, zipFile);
    return false;
}

bool Validator::DeleteLaunchAssets(const std::string& language) {
    std::vector<LaunchFile> files;
    std::string zipFile;
    if (!LaunchFiles(language, files, zipFile)) return false;
    std::vector<std::string> toDelete;
    for (auto& file : files)
        if (Downloaded(file.where)) toDelete.push_back(file.fullPath);
    // Runs even with an empty toDelete, so the downloaded list goes although no launch file was
    // downloaded.
    DeleteUpdatedFiles(toDelete, zipFile);
    return true;
}

// Empty pieces are counted over the whole text and need not be adjacent: with emptyLines 2, the
// pieces "a", "", "b", "", "c" give a and b.
bool Validator::GetLinesFromContent(const std::string& content, int32_t emptyLines,
                                    std::vector<std::string>& outLines) {
    if (content.empty()) return false;
    auto pieces = ResListText::SplitLines(content);
    // Copied rather than referenced, because pop_back destroys the element.
    const std::string last = pieces.back();
    pieces.pop_back();
    int empty = 0;
    for (auto& piece : pieces) {
        if (!piece.empty()) {
            outLines.push_back(piece);
        } else if (emptyLines > 0 && ++empty >= emptyLines) {
            // Leaves before the last piece is looked at, so text after the stop is not appended.
            return true;
        }
    }
    if (last.size() > 1) outLines.push_back(last);
    return true;
}

void Validator::DeleteUpdatedFiles(const std::vector<std::string>& filesToDelete,
                                   const std::string& zipFile) {
    auto* book = ResourceFileBook::instance();
    const std::string root = book->GetUpdateStorePath();
    auto erase = [](const std::string& path) {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return false;
        Logger::Log("delete " + path);
        // A file that vanished since the test above gives false without an error code, which
        // counts as deleted.
        if (!fs::remove(path, ec) && ec) {
            Logger::LogError("cannot delete " + path + ": " + ec.message());
            return false;
        }
        return true;
    };
    // Marks are keyed by the path below root: with root "/u/", "/u/a/b" drops the mark "a/b". A
    // path outside root is erased without touching the book.
    for (const std::string& path : filesToDelete)
        if (erase(path) && path.compare(0, root.size(), root) == 0)
            book->Remove(path.substr(root.size()));
    if (!zipFile.empty()) erase(root + zipFile);
}

}  // namespace QVGame
