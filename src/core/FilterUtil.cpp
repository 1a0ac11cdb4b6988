/*
 * Keeps one word list for the process, separate from the one in FilterEncryptUtil, and hands each
 * filtering call to it through Loaded, which runs the default load first when needed.
 */
#include "core/FilterUtil.h"

#include "core/Logger.h"
#include "core/WordFilter.h"
#include "resources/ResourceLoader.h"

namespace QVGame {

namespace {

WordFilter& Words() {
    static WordFilter words;
    return words;
}

WordFilter& Loaded() {
    if (!Words().loaded()) FilterUtil::LoadFirstWordDict("", "");
    return Words();
}

}  // namespace

void FilterUtil::LoadFirstWordDict(const std::string& zipRelativePath,
                                   const std::string& fileName) {
    // Each name falls back on its own: an empty path with the entry "a.txt" reads "a.txt" from
    // "filter.data".
    const std::string zip = zipRelativePath.empty() ? "filter.data" : zipRelativePath;
    const std::string entry = fileName.empty() ? "filter.txt" : fileName;
    // Reset comes first, so a failed read cannot leave the former list in use.
    Words().Reset();
    auto text = ResourceLoader::LoadAssetStringFromZip(zip, entry);
    if (!text || text->empty()) {
        Logger::LogError("LoadAssetStringFromZip failed: " + zip + "-" + entry);
        return;
    }
    Words().AddLines(*text);
}

std::string FilterUtil::FilterString(const std::string& text) {
    return Loaded().Filter(text);
}

bool FilterUtil::ContainsInvalidChar(const std::string& text) {
    return Loaded().Contains(text);
}

std::string FilterUtil::FilterStringEx(const std::string& text,
                                       const std::vector<int>& indexArray) {
    return Loaded().FilterEx(text, indexArray);
}

}  // namespace QVGame
