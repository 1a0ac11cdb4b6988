#pragma once
// The word index of the sensitive-word filters: words by their first UTF-16 unit, in the order
// added (repeats kept). A text is scanned at every unit against the unmasked input; the first
// listed word that matches there is masked with one "*" per UTF-16 unit, so overlapping words
// are both masked. Texts are UTF-8; a byte that is no UTF-8 reads as U+FFFD.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Annotate.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT WordFilter {
public:
    // Whether a load has happened (the index exists).
    bool loaded() const;
    // A new, empty index.
    void Reset();
    // One word a line; lines are trimmed of white space, empty ones skipped.
    void AddLines(const std::string& text);
    // Trimmed; an empty word is ignored. Needs a loaded index.
    void AddWord(const std::string& line);

    std::string Filter(const std::string& text) const;
    bool Contains(const std::string& text) const;
    // Leaves the (1-based position, length) ranges of indexArray unfiltered; an empty or odd
    // array filters the whole text. Ranges out of order or out of the text are clamped.
    std::string FilterEx(const std::string& text, const std::vector<int>& indexArray) const;

private:
    std::u16string Mask(const std::u16string& text) const;
    const std::vector<std::u16string>* Words(char16_t first) const;

    std::optional<std::unordered_map<char16_t, std::vector<std::u16string>>> m_firstWordDict;
};

}  // namespace QVGame
