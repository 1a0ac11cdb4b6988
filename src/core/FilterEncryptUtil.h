#pragma once
// FilterUtil's twin whose list is an encrypted zip resource ("filter.data" unless replaced),
// read with the empty key, and which takes further words at run time once a list was loaded.
// Main thread only.
#include <string>
#include <vector>

namespace QVGame {

class FilterEncryptUtil {
public:
    static void LoadFirstWordDict(const std::string& zipRelativePath);
    // Ignored before the first load.
    static void AddLine(const std::string& line);
    static std::string FilterString(const std::string& text);
    static bool ContainsInvalidChar(const std::string& text);
    static std::string FilterStringEx(const std::string& text, const std::vector<int>& indexArray);
};

}  // namespace QVGame
