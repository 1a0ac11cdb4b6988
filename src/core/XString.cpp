#include "core/XString.h"

#include <array>
#include <optional>

#include "base/Error.h"

namespace QVGame {
namespace {

// The development defaults of the two key settings: 53 and 86 distinct characters.
const char kDefaultNameKey[] = "aCgUkBfXIAJpPiSyqGYtMNucsrjnzTvLDxedVWFHbhKO_mEZlwoQR";
const char kDefaultStringKey[] =
    "d?LybXs@,:iYlu<tZ7-&UQf=[oPK_Gj)T$Rg10A#]x*.JaEpM(H;9mvB3c6W%F+ONn^he8!2r4C/D>VS5Iqwkz";

constexpr size_t kTableSize = 255;
using Table = std::array<char16_t, kTableSize>;
using Codes = std::u16string;

// The text's characters, each checked to have an entry in the table.
Codes Decode(const std::string& text) {
    Codes out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        unsigned code = b;
        size_t len = 1;
        if (b >= 0x80) {
            // Codes up to 254 need at most two bytes; longer sequences are out of range anyway.
            if ((b & 0xe0) != 0xc0) throw Engine::ArgumentError("character out of range");
            if (i + 1 >= text.size() || (static_cast<unsigned char>(text[i + 1]) & 0xc0) != 0x80)
                throw Engine::ArgumentError("text is not UTF-8");
            code = (b & 0x1fu) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3fu);
            len = 2;
            if (code < 0x80) throw Engine::ArgumentError("text is not UTF-8");
        }
        if (code >= kTableSize) throw Engine::ArgumentError("character out of range");
        out.push_back(char16_t(code));
        i += len;
    }
    return out;
}

std::string Encode(const Codes& codes) {
    std::string out;
    out.reserve(codes.size());
    for (char16_t c : codes) {
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xc0 | (c >> 6));
            out += char(0x80 | (c & 0x3f));
        }
    }
    return out;
}

Table Build(const Codes& key) {
    Table t;
    for (size_t c = 0; c < kTableSize; ++c) t[c] = char16_t(c);
    const size_t n = key.size();
    for (size_t i = 0; i < n; ++i) t[key[i]] = key[n - 1 - i];
    return t;
}

// The keys as codes, and the tables built from them on first use.
Codes s_nameKey = Decode(kDefaultNameKey);
Codes s_stringKey = Decode(kDefaultStringKey);
std::optional<Table> s_nameRemap, s_stringRemap;

std::string Substitute(const Codes& key, std::optional<Table>& remap, const std::string& str) {
    Codes codes = Decode(str);
    if (!remap) remap = Build(key);
    for (char16_t& c : codes) c = (*remap)[c];
    return Encode(codes);
}

}  // namespace

std::string XString::Name(const std::string& str) {
    return Substitute(s_nameKey, s_nameRemap, str);
}

std::string XString::String(const std::string& str) {
    return Substitute(s_stringKey, s_stringRemap, str);
}

std::string XString::GenKey(const std::string& key) {
    (void)key;
    return "";
}

void XString::GenKey() {}

void XString::SetKeys(const std::string& nameKey, const std::string& stringKey) {
    Codes name = Decode(nameKey);
    Codes string = Decode(stringKey);
    s_nameKey = std::move(name);
    s_stringKey = std::move(string);
    s_nameRemap.reset();
    s_stringRemap.reset();
}

void XString::ResetKeys() {
    SetKeys(kDefaultNameKey, kDefaultStringKey);
}

}  // namespace QVGame
