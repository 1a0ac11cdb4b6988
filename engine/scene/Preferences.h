#pragma once
#include <string>

#include "base/Annotate.h"

namespace Engine {

// Named integers, floats and texts that outlive the process, kept in one file that the app
// names with SetFile (with none named they last until exit). The file is read on first use; a
// damaged one reads as empty, with a warning, and stays as it is until the next save. A key
// holds one type: reading it as another gives the default. Changes reach the file only with
// Save, which writes beside it and renames, so that a kill in mid-write leaves the old contents
// or the new; Save makes the missing folders, and nothing else here creates any.
// Safe on any thread.
class Preferences {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // False when changes could not be written (the reason is logged) or no file is named;
    // true when there was nothing to write.
    static bool Save();

    // Forgets what is held, saved or not; the next use reads the new file.
    QV_HIDDEN static void SetFile(const std::string& path);
    QV_HIDDEN static std::string File();
};

}  // namespace Engine
