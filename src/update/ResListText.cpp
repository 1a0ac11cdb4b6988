#include "update/ResListText.h"

#include <charconv>

#include "base/Error.h"
#include "base/Path.h"

namespace QVGame {
namespace {

std::vector<std::string_view> Fields(std::string_view body, std::string& scratch) {
    scratch.clear();
    for (char c : body)
        if (c != '\'') scratch += c;
    std::vector<std::string_view> out;
    std::string_view rest = scratch;
    for (;;) {
        size_t comma = rest.find(',');
        out.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return out;
}

template <class T>
T Decimal(std::string_view field, std::string_view line) {
    T value{};
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || ec != std::errc() || end != field.data() + field.size())
        throw Engine::FormatError("not a decimal number: \"" + std::string(field) +
                                  "\" in line: " + std::string(line));
    return value;
}

// Clean means the path already has its cleaned form: no empty, "." or ".." segments, no
// backslash, not absolute; so joined to the update directory it stays inside.
bool Clean(std::string_view path) {
    auto clean = qv::CleanRelativePath(path);
    return clean && !clean->empty() && *clean == path;
}

ResListText::Kind Fill(std::string_view path, std::string_view md5, std::string_view type,
                       ResListText::Line& out) {
    out.path = path;
    out.md5 = md5;
    out.type = type;
    out.md5Path = ResListText::Md5Path(path, md5, type);
    if (!qv::CleanRelativePath(path) || md5.empty() || md5.find_first_of("/\\") != md5.npos ||
        !Clean(out.md5Path))
        return ResListText::Kind::Invalid;
    return ResListText::Kind::Entry;
}

}  // namespace

ResListText::Kind ResListText::Parse(std::string_view text, Line& out) {
    if (text.size() <= 1) return Kind::Ignored;
    if (text.size() <= 4) return Kind::Invalid;
    std::string scratch;
    auto f = Fields(text.substr(2, text.size() - 4), scratch);
    if (f.size() < 5) return Kind::Invalid;
    out.resType = Decimal<uint32_t>(f[3], text);
    out.size = Decimal<int32_t>(f[4], text);
    return Fill(f[0], f[1], f[3], out);
}

ResListText::Kind ResListText::ParseLaunch(std::string_view text, Line& out) {
    size_t start = text.find_first_not_of('{');
    std::string scratch;
    auto f = Fields(start == text.npos ? std::string_view() : text.substr(start), scratch);
    if (f.size() < 4) return Kind::Invalid;
    return Fill(f[0], f[1], f[3], out);
}

std::string ResListText::Md5Path(std::string_view fileName, std::string_view md5,
                                 std::string_view type) {
    if (type == "0")
        return "S/" + std::string(md5) + "_" + std::string(fileName.substr(0, fileName.find('_')));
    return "GameAssets/" + std::string(md5.substr(0, 2)) + "/" + std::string(md5);
}

std::vector<std::string> ResListText::SplitLines(std::string_view content) {
    std::vector<std::string> out;
    for (;;) {
        size_t nl = content.find('\n');
        out.emplace_back(content.substr(0, nl));
        if (nl == std::string_view::npos) break;
        content.remove_prefix(nl + 1);
    }
    return out;
}

}  // namespace QVGame
