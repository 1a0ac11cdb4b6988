/*
 * Decodes UTF-8 text into UTF-16 units, looks for listed words at each unit and encodes the masked
 * result as UTF-8 again. Words are trimmed and filed under their first unit when they are added,
 * so a scan compares only those that could begin at the current position. Masking and searching
 * share that one index, and before it exists both find nothing. Partial filtering cuts the text
 * into pieces and masks each on its own.
 */
#include "core/WordFilter.h"

#include <algorithm>

namespace QVGame {

namespace {

std::u16string ToUtf16(const std::string& s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        // len is 0 for a byte that cannot start a sequence, such as a stray continuation byte; ok
        // is then false and code goes unused.
        size_t len = b < 0x80             ? 1
                     : (b & 0xe0) == 0xc0 ? 2
                     : (b & 0xf0) == 0xe0 ? 3
                     : (b & 0xf8) == 0xf0 ? 4
                                          : 0;
        char32_t code = len == 1 ? b : len == 2 ? b & 0x1f : len == 3 ? b & 0x0f : b & 0x07;
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) {
            const unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xc0) != 0x80) ok = false;
            code = code << 6 | (c & 0x3f);
        }
        if (!ok || (code >= 0xd800 && code < 0xe000) || code > 0x10ffff) {
            // Only one byte is skipped, so decoding resumes at the next one: E4 BD at the end of a
            // text gives two U+FFFD, one for each byte.
            out.push_back(u'\ufffd');
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into 0x3D and 0x200 and gives the pair D83D
            // DE00.
            code -= 0x10000;
            out.push_back(char16_t(0xd800 + (code >> 10)));
            out.push_back(char16_t(0xdc00 + (code & 0x3ff)));
        } else {
            out.push_back(char16_t(code));
        }
        i += len;
    }
    return out;
}

void PutUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xc0 | (c >> 6));
        out += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += char(0xe0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    } else {
        out += char(0xf0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3f));
        out += char(0x80 | ((c >> 6) & 0x3f));
        out += char(0x80 | (c & 0x3f));
    }
}

std::string ToUtf8(const std::u16string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xd800 && c < 0xdc00 && i + 1 < s.size() && s[i + 1] >= 0xdc00 &&
            s[i + 1] < 0xe000) {
            c = 0x10000 + ((c - 0xd800) << 10) + (s[i + 1] - 0xdc00);
            ++i;
        } else if (c >= 0xd800 && c < 0xe000) {
            c = 0xfffd;  // half a pair, left over by a mask that ended inside it
        }
        PutUtf8(out, c);
    }
    return out;
}

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' ||
           c == 0x85 || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 ||
           c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

std::u16string Trim(const std::u16string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

}  // namespace

bool WordFilter::loaded() const {
    return m_firstWordDict.has_value();
}

void WordFilter::Reset() {
    m_firstWordDict.emplace();
}

void WordFilter::AddLines(const std::string& text) {
    // Even an empty text creates the index, so loaded() is true afterwards.
    if (!m_firstWordDict) m_firstWordDict.emplace();
    const std::u16string all = ToUtf16(text);
    size_t start = 0;
    // With start equal to size(), substr is still valid and gives an empty word, which is skipped.
    // Once no line feed is left, start becomes size() + 1 and the loop ends.
    while (start <= all.size()) {
        size_t end = all.find(u'\n', start);
        if (end == std::u16string::npos) end = all.size();
        std::u16string word = Trim(all.substr(start, end - start));
        if (!word.empty()) (*m_firstWordDict)[word[0]].push_back(std::move(word));
        start = end + 1;
    }
}

void WordFilter::AddWord(const std::string& line) {
    if (!m_firstWordDict) return;
    std::u16string word = Trim(ToUtf16(line));
    if (!word.empty()) (*m_firstWordDict)[word[0]].push_back(std::move(word));
}

// The pointer leads into the index, so it must not be used after Reset.
const std::vector<std::u16string>* WordFilter::Words(char16_t first) const {
    if (!m_firstWordDict) return nullptr;
    auto it = m_firstWordDict->find(first);
    return it == m_firstWordDict->end() ? nullptr : &it->second;
}

std::u16string WordFilter::Mask(const std::u16string& text) const {
    std::u16string out = text;
    for (size_t p = 0; p < text.size(); ++p) {
        const auto* words = Words(text[p]);
        if (!words) continue;
        for (const auto& word : *words) {
            // The first match in list order wins, not the longest: with "a" listed before "ab",
            // the text "ab" becomes "*b". Near the end of the text compare sees fewer units than
            // the word has and reports a difference.
            if (text.compare(p, word.size(), word) != 0) continue;
            std::fill(out.begin() + long(p), out.begin() + long(p + word.size()), u'*');
            break;
        }
    }
    return out;
}

// The whole text is converted both ways, so bytes that are not UTF-8 come back as U+FFFD even when
// no word matches.
std::string WordFilter::Filter(const std::string& text) const {
    return ToUtf8(Mask(ToUtf16(text)));
}

bool WordFilter::Contains(const std::string& text) const {
    const std::u16string units = ToUtf16(text);
    for (size_t p = 0; p < units.size(); ++p)
        if (const auto* words = Words(units[p]))
            for (const auto& word : *words)
                if (units.compare(p, word.size(), word) == 0) return true;
    return false;
}

// Positions and lengths count UTF-16 units, so a character above U+FFFF takes two. With {3, 2} on
// "abcdef", "ab" and "ef" are masked separately and "cd" is copied; a word that reaches across the
// border of a range is therefore not found.
std::string WordFilter::FilterEx(const std::string& text,
                                 const std::vector<int>& indexArray) const {
    if (indexArray.empty() || indexArray.size() % 2 != 0) return Filter(text);
    const std::u16string units = ToUtf16(text);
    const long n = long(units.size());
    std::u16string result;
    long start = 0;
    for (size_t i = 0; i < indexArray.size(); i += 2) {
        // start is at most n here, because a range that reaches the end has already returned. That
        // keeps the bounds of clamp in order and makes s a valid position for substr.
        const long s = std::clamp(long(indexArray[i]) - 1, start, n);
        const long length = std::max(0L, long(indexArray[i + 1]));
        if (start < s) result += Mask(units.substr(size_t(start), size_t(s - start)));
        start = s + length;
        if (start >= n) {
            result += units.substr(size_t(s));
            return ToUtf8(result);
        }
        result += units.substr(size_t(s), size_t(length));
    }
    if (start < n) result += Mask(units.substr(size_t(start)));
    return ToUtf8(result);
}

}  // namespace QVGame
