/*
 * Normalises path texts and joins relative ones under a root, working on the characters alone
 * without looking at the disk. CleanRelativePath rewrites a path or refuses it,
 * IsCleanRelativePath only tests for the rewritten form, and SafeJoin turns a refusal into an
 * exception. Symbolic links are therefore not resolved.
 */
#include "base/Path.h"

#include <vector>

#include "base/Error.h"

namespace qv {

std::string ToSlash(std::string_view path) {
    std::string s(path);
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

std::string ToLowerAscii(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

std::optional<std::string> CleanRelativePath(std::string_view relative) {
    // A C file call would stop at the NUL and open a different name than the one checked.
    if (relative.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string path = ToSlash(relative);
    if (!path.empty() && path[0] == '/') return std::nullopt;
    if (path.size() >= 2 && path[1] == ':') return std::nullopt;
    // The segments are views into `path`, which must outlive them. "a\..\b//c" pushes a, pops it,
    // then keeps b and c, giving "b/c"; "a/../../b" finds nothing to pop at the second ".." and is
    // refused.
    std::vector<std::string_view> parts;
    for (size_t start = 0; start <= path.size();) {
        size_t cut = path.find('/', start);
        if (cut == std::string::npos) cut = path.size();
        std::string_view seg(path.data() + start, cut - start);
        start = cut + 1;
        if (seg == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.push_back(seg);
        }
    }
    std::string out;
    for (auto seg : parts) {
        if (!out.empty()) out += '/';
        out += seg;
    }
    return out;
}

bool IsCleanRelativePath(std::string_view relative) {
    if (relative.empty() || relative[0] == '/') return false;
    if (relative.size() >= 2 && relative[1] == ':') return false;
    // One pass: a segment ends at "/" or the end, and none may be empty, "." or "..".
    size_t segStart = 0;
    for (size_t i = 0; i <= relative.size(); ++i) {
        // The end counts as a separator, so the last segment is checked too: "a/" fails on the
        // empty one after its slash, while "..." and ".a" pass.
        const char c = i < relative.size() ? relative[i] : '/';
        if (c == '\\' || c == '\0') return false;
        if (c != '/') continue;
        const size_t len = i - segStart;
        if (len == 0 || (relative[segStart] == '.' &&
                         (len == 1 || (len == 2 && relative[segStart + 1] == '.'))))
            return false;
        segStart = i + 1;
    }
    return true;
}

std::string SafeJoin(std::string_view root, std::string_view relative) {
    auto clean = CleanRelativePath(relative);
    if (!clean)
        throw Engine::ArgumentError("path " + std::string(relative) + " leaves its root " +
                                    std::string(root));
    std::string out(root);
    // The root comes back unchanged, with no slash added. An empty root likewise gets none, so the
    // result stays relative.
    if (clean->empty()) return out;
    if (!out.empty() && out.back() != '/') out += '/';
    return out + *clean;
}

}  // namespace qv
