#pragma once
// Path texts. Relative paths that come from outside (an archive, a list, a url) are cleaned
// before they touch the disk, so that none can name anything outside its root.
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Every backslash replaced by "/".
std::string ToSlash(std::string_view path);
// ASCII letters lowered; other bytes (UTF-8 sequences included) are kept.
std::string ToLowerAscii(std::string_view text);

// The relative path in a clean form: "/" and "\" both separate, empty and "." segments are
// dropped and ".." removes the segment before it. Nothing when the path is absolute (a leading
// separator or a drive such as "C:"), holds a NUL, or climbs above its start with "..". The
// empty result means the start itself.
std::optional<std::string> CleanRelativePath(std::string_view relative);
// Whether the path already has that clean form and is not empty: CleanRelativePath would
// return it unchanged. Allocates nothing.
bool IsCleanRelativePath(std::string_view relative);

// root joined with the cleaned relative path. Raises Engine::ArgumentError naming the path when
// it would leave the root.
std::string SafeJoin(std::string_view root, std::string_view relative);

}  // namespace qv
