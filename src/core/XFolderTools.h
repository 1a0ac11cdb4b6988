#pragma once
// Folder helpers for scripts and the download code. The guarded forms test first and do
// nothing when there is nothing to do; a failure of the operation itself raises
// Engine::IoError naming the path and the reason. Stateless; any thread.
//
// The traversals hand each path to the callback in "/" form (lower-cased with isLower), joined
// onto dir as given. They do nothing without a callback or a directory. Links to directories
// are followed but no directory is entered twice, so a link cycle cannot loop. An unreadable
// directory raises.
#include <string>

#include "base/Callback.h"

namespace QVGame {

class XFolderTools {
public:
    static bool Exists(const std::string& path);
    // With any missing parents.
    static void CreateDirectory(const std::string& path);
    // The directory must be empty.
    static void DeleteDirectory(const std::string& path);
    static void DeleteDirectory(const std::string& path, bool recursive);
    // An existing destination raises.
    static void MoveDirectory(const std::string& srcDir, const std::string& destDir);
    // True when the directory is missing or holds nothing at all.
    static bool CheckNullFolder(const std::string& path);
    // The last segment of the path's parent: "b" for "a/b/c.txt".
    static std::string GetFolderName(const std::string& path);

    // Files in listing order, entering each sub-directory where it is met (with isTraverse).
    static void TraverseFiles(const std::string& dir, Engine::Callback<void(std::string)> callBack,
                              bool isTraverse, bool isLower);
    // Sub-directories, each after all of its descendants (with isTraverse).
    static void TraverseFolder(const std::string& dir, Engine::Callback<void(std::string)> callBack,
                               bool isTraverse, bool isLower);
    // Level by level: a directory's own entries, then those of each sub-directory in turn.
    static void TraverseFilesEX(const std::string& dir,
                                Engine::Callback<void(std::string)> callBack, bool isTraverse,
                                bool isLower);
    static void TraverseFolderEX(const std::string& dir,
                                 Engine::Callback<void(std::string)> callBack, bool isTraverse,
                                 bool isLower);
};

}  // namespace QVGame
