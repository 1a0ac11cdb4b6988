#pragma once
// Checks of a language's launch files: the lines of its resource list before the first empty
// line. A launch file counts as present in the package or the update directory; the checks
// may delete the downloaded copies (and the downloaded list) so that a relaunch starts from
// the package's. Main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Annotate.h"

namespace QVGame {

class Validator {
public:
    // True when every launch file is present. A missing one logs "{0} does not exsit"; with
    // deleteAllIfAnyMissing the check goes on and every downloaded launch file and the
    // downloaded list are then deleted, without it the answer is false at once.
    static bool ValidateLanguage(const std::string& language, bool deleteAllIfAnyMissing);
    // Deletes the downloaded launch files and list; false (nothing deleted) when the list
    // cannot be read.
    static bool DeleteLaunchAssets(const std::string& language);

    // Appends the non-empty lines, stopping at the emptyLines-th empty one when above 0; a last
    // piece without "\n" counts when it has two characters or more. False for empty content.
    QV_HIDDEN static bool GetLinesFromContent(const std::string& content, int32_t emptyLines,
                                              std::vector<std::string>& outLines);
    // Deletes the full paths that exist and drops their marks; then the update directory's
    // zipFile when given. A file that cannot be deleted is logged and skipped.
    QV_HIDDEN static void DeleteUpdatedFiles(const std::vector<std::string>& filesToDelete,
                                             const std::string& zipFile);
};

}  // namespace QVGame
