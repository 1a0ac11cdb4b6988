/*
 * Reads and writes the text that maps packaged names to scrambled ones. Parse checks the header,
 * then walks the pairs in one pass, where the "keep" line switches from mapped names to names that
 * are only marked present. Write produces the same layout, and Scramble is a separate step on the
 * bytes: undone before Parse, applied after Write.
 */
#include "update/NameMapConfig.h"

#include <charconv>

#include "base/Error.h"
#include "base/Path.h"
#include "update/ResListText.h"

namespace QVGame {
namespace {

std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n\v\f";
    size_t a = s.find_first_not_of(ws);
    if (a == s.npos) return {};
    return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

// Accepts exactly one "=": "a=b" gives "a" and "b", while "a" and "a=b=c" are refused. The results
// are views into line and live no longer than its text.
bool Pair(std::string_view line, std::string_view& name, std::string_view& scrambled) {
    size_t eq = line.find('=');
    if (eq == line.npos || line.find('=', eq + 1) != line.npos) return false;
    name = line.substr(0, eq);
    scrambled = line.substr(eq + 1);
    return true;
}

// Adds the name and also its part before the first dot: "a.b.c" adds "a.b.c" and "a".
void MarkPresent(NameMapConfig& config, std::string_view name) {
    config.present.emplace_back(name);
    size_t dot = name.find('.');
    if (dot != name.npos) config.present.emplace_back(name.substr(0, dot));
}

}  // namespace

NameMapConfig NameMapConfig::Parse(std::string_view text) {
    NameMapConfig config;
    auto lines = ResListText::SplitLines(text);
    // SplitLines returns at least one piece even for empty text, so lines[0] exists. The
    // comparison is untrimmed: "v1" followed by a carriage return does not match.
    if (lines[0] != "v1") return config;
    if (lines.size() < 2) throw Engine::FormatError("name map: no line after \"v1\"");
    config.encoded = !lines[1].empty() && lines[1][0] == '1';
    size_t first = 2;
    if (config.encoded) {
        if (lines.size() < 3) throw Engine::FormatError("name map: no data key");
        auto key = Trim(lines[2]);
        auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), config.dataKey);
        // The number must fill the whole trimmed line, so "12x" is refused, as is a value outside
        // the int32_t range.
        if (key.empty() || ec != std::errc() || end != key.data() + key.size())
            throw Engine::FormatError("name map: data key is not a number: " + lines[2]);
        first = 3;
    }
    bool keep = false;
    for (size_t i = first; i < lines.size(); ++i) {
        auto line = Trim(lines[i]);
        if (!keep && line == "keep") {
            keep = true;
            // With "keep" at index 4, keepLine becomes 5.
            config.keepLine = int(i + 1);
            config.namesBeforeKeep = config.names.size();
            continue;
        }
        std::string_view name, scrambled;
        // Blank lines and others that are not pairs are skipped without an error, including a
        // second "keep".
        if (!Pair(line, name, scrambled)) continue;
        // Testing keep first means that names after "keep" never enter the map and may repeat
        // there.
        if (!keep && !config.names.emplace(name, scrambled).second)
            throw Engine::FormatError("name map: \"" + std::string(name) + "\" appears twice");
        MarkPresent(config, name);
    }
    return config;
}

std::string NameMapConfig::Write(bool encoded, int32_t dataKey,
                                 const std::map<std::string, std::string>& names,
                                 const std::vector<std::string>& keep) {
    std::string out = "v1\n";
    out += encoded ? "1\n" + std::to_string(dataKey) + "\n" : "0\n";
    for (auto& [name, scrambled] : names) out += name + "=" + scrambled + "\n";
    if (!keep.empty()) {
        out += "keep\n";
        for (auto& name : keep) out += name + "=" + name + "\n";
    }
    return out;
}

void NameMapConfig::Scramble(qv::Bytes& bytes, uint32_t key) {
    size_t n = bytes.size() / 4 * 4;
    if (n < 4) return;
    // With key 0x04030201 the bytes are XORed with 1, 2, 3, 4, 1 and so on; of 10 bytes the first
    // 8 change and the last 2 stay.
    for (size_t i = 0; i < n; ++i) bytes[i] ^= uint8_t(key >> (8 * (i % 4)));
}

std::string NameMapConfig::FileName(const std::string& packageId) {
    std::string name = qv::ToLowerAscii(packageId);
    for (char& c : name)
        if (c == '.') c = '_';
    return name;
}

}  // namespace QVGame
