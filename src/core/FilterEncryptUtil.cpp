/*
 * Passes the calls to one word list shared by the process and built at first use. The filtering
 * calls go through Loaded, which loads the default resource if no list is loaded yet, while
 * AddLine goes to the list directly and triggers no load.
 */
#include "core/FilterEncryptUtil.h"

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
    if (!Words().loaded()) FilterEncryptUtil::LoadFirstWordDict("");
    return Words();
}

}  // namespace

void FilterEncryptUtil::LoadFirstWordDict(const std::string& zipRelativePath) {
    const std::string zip = zipRelativePath.empty() ? "filter.data" : zipRelativePath;
    // Reset comes before the read, so a failed load does not leave the former words in use.
    Words().Reset();
    auto text = ResourceLoader::LoadAssetStringFromEncryptedZip(zip, "");
    if (!text || text->empty()) {
        Logger::LogError("LoadAssetStringFromZip failed: " + zip);
        return;
    }
    Words().AddLines(*text);
}

void FilterEncryptUtil::AddLine(const std::string& line) {
    Words().AddWord(line);
}

std::string FilterEncryptUtil::FilterString(const std::string& text) {
    return Loaded().Filter(text);
}

bool FilterEncryptUtil::ContainsInvalidChar(const std::string& text) {
    return Loaded().Contains(text);
}

std::string FilterEncryptUtil::FilterStringEx(const std::string& text,
                                              const std::vector<int>& indexArray) {
    return Loaded().FilterEx(text, indexArray);
}

}  // namespace QVGame
