#pragma once
// Masks or detects the listed sensitive words in texts that Lua hands in. The list is the entry
// "filter.txt" of the zip resource "filter.data" (both replaceable), UTF-8, one word a line. A
// failed load leaves an empty list: texts pass unchanged until Lua loads again. The filtering
// operations load the default list first when none was loaded. Main thread only.
#include <string>
#include <vector>

namespace QVGame {

class FilterUtil {
public:
    static void LoadFirstWordDict(const std::string& zipRelativePath, const std::string& fileName);
    static std::string FilterString(const std::string& text);
    static bool ContainsInvalidChar(const std::string& text);
    // Leaves the (1-based position, length) pairs of indexArray, in UTF-16 units, unfiltered.
    static std::string FilterStringEx(const std::string& text, const std::vector<int>& indexArray);
};

}  // namespace QVGame
