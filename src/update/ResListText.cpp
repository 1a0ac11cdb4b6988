#include "update/ResListText.h"

#include <charconv>

#include "base/Error.h"
#include "base/Path.h"

namespace QVGame {
namespace {

// The fields of a line body: split at ",", each without its "'" characters. A field keeps a
// view into the body unless it has a quote inside (then it is copied into its spare string);
// fields past the wanted count are only counted.
struct Fields {
    static constexpr size_t kKept = 5;
    std::string_view field[kKept];
    std::string spare[kKept];
    size_t count = 0;

    explicit Fields(std::string_view body) {
        for (;;) {
            size_t comma = body.find(',');
            if (count < kKept) field[count] = Unquote(body.substr(0, comma), spare[count]);
            ++count;
            if (comma == std::string_view::npos) break;
            body.remove_prefix(comma + 1);
        }
    }

    static std::string_view Unquote(std::string_view f, std::string& spare) {
        while (!f.empty() && f.front() == '\'') f.remove_prefix(1);
        while (!f.empty() && f.back() == '\'') f.remove_suffix(1);
        if (f.find('\'') == std::string_view::npos) return f;
        spare.clear();
        for (char c : f)
            if (c != '\'') spare += c;
        return spare;
    }
};

template <class T>
T Decimal(std::string_view field, std::string_view line) {
    T value{};
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || ec != std::errc() || end != field.data() + field.size())
        throw Engine::FormatError("not a decimal number: \"" + std::string(field) +
                                  "\" in line: " + std::string(line));
    return value;
}

// The storage name written into the caller's string, reusing its capacity.
void Md5PathInto(std::string& out, std::string_view fileName, std::string_view md5,
                 std::string_view type) {
    out.clear();
    if (type == "0") {
        out.append("S/").append(md5).append("_").append(fileName.substr(0, fileName.find('_')));
    } else {
        out.append("GameAssets/").append(md5.substr(0, 2)).append("/").append(md5);
    }
}

ResListText::Kind Fill(std::string_view path, std::string_view md5, std::string_view type,
                       ResListText::Line& out) {
    out.path = path;
    out.md5 = md5;
    out.type = type;
    Md5PathInto(out.md5Path, path, md5, type);
    // A path that is already clean stays inside the update directory; any other is cleaned to
    // see whether it would leave it. The storage name must be clean as it stands.
    bool inside = qv::IsCleanRelativePath(path) || qv::CleanRelativePath(path);
    bool md5Plain = !md5.empty();
    for (char c : md5) md5Plain = md5Plain && c != '/' && c != '\\';
    if (!inside || !md5Plain || !qv::IsCleanRelativePath(out.md5Path))
        return ResListText::Kind::Invalid;
    return ResListText::Kind::Entry;
}

}  // namespace

ResListText::Kind ResListText::Parse(std::string_view text, Line& out) {
    if (text.size() <= 1) return Kind::Ignored;
    if (text.size() <= 4) return Kind::Invalid;
    Fields f(text.substr(2, text.size() - 4));
    if (f.count < 5) return Kind::Invalid;
    out.resType = Decimal<uint32_t>(f.field[3], text);
    out.size = Decimal<int32_t>(f.field[4], text);
    return Fill(f.field[0], f.field[1], f.field[3], out);
}

ResListText::Kind ResListText::ParseLaunch(std::string_view text, Line& out) {
    size_t start = text.find_first_not_of('{');
    Fields f(start == text.npos ? std::string_view() : text.substr(start));
    if (f.count < 4) return Kind::Invalid;
    return Fill(f.field[0], f.field[1], f.field[3], out);
}

std::string ResListText::Md5Path(std::string_view fileName, std::string_view md5,
                                 std::string_view type) {
    std::string out;
    Md5PathInto(out, fileName, md5, type);
    return out;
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
