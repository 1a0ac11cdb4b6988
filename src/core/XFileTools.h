#pragma once
// File helpers for scripts and the download code. The guarded forms test first and do nothing
// when there is nothing to do; a failure of the file operation itself raises Engine::IoError
// naming the path and the reason. Paths are used as given (relative ones from the working
// directory). Stateless; any thread.
#include <string>

#include "base/Annotate.h"

namespace QVGame {

class XFileTools {
public:
    // Whether a file (not a directory) exists; false for "".
    static bool Exists(const std::string& path);

    // Replace the file with the text (through a file beside it). Failures are logged as
    // warnings and give false.
    static bool WriteAllText(const std::string& path, const std::string& content);
    static bool AppendAllText(const std::string& path, const std::string& content);
    // Raises when the file is missing or unreadable.
    static std::string ReadAllText(const std::string& fullPath);

    // Nothing when the source is missing. An existing destination raises. With isMoveMeta the
    // side file path + ".meta" follows, and its own side file after it.
    static void Move(const std::string& srcPath, const std::string& destPath, bool isMoveMeta);
    // Nothing when the source is missing; replaces the destination. A file moved onto itself
    // stays as it is.
    static void MoveEx(const std::string& srcPath, const std::string& destPath);
    static void Create(const std::string& path);
    static void Delete(const std::string& path);
    // Nothing when the source is missing; an existing destination raises unless overwrite.
    static void Copy(const std::string& srcPath, const std::string& dstPath, bool overwrite);

    // Between a project path that begins with "Assets" and its full path under the data path;
    // "" for "". A full path shorter than the data path's folder raises.
    static std::string GetFileFullPath(const std::string& assetPath);
    static std::string GetFileRelativePath(const std::string& fullPath);

    // The lower-cased, "/"-separated folder of an existing file, "" when the file is missing.
    // A path without any separator raises.
    static std::string GetFolderPath(const std::string& filePath);

    // The file's MD5 in lower-case hex; "" (and an information line in the log) on any failure.
    static std::string GetMD5(const std::string& fileName);

    // The folder that holds the project's "Assets": by default the working directory's
    // "Assets". Set by the launch code before scripts run.
    QV_HIDDEN static std::string DataPath();
    QV_HIDDEN static void SetDataPath(const std::string& path);
};

}  // namespace QVGame
