#pragma once
// The lines of a server resource list. A list line, such as
//     {'ui/a.bundle','0123abcd...','x','2','1024'},
// loses two characters at each end and every "'", and splits at "," into path, MD5, an unread
// field, type and size; a launch line loses its leading "{" instead and needs four fields. A
// line whose path or storage path would leave the update directory is invalid. Stateless.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Annotate.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT ResListText {
public:
    enum class Kind { Ignored, Invalid, Entry };
    struct Line {
        std::string path, md5, type, md5Path;
        uint32_t resType = 0;
        int32_t size = 0;
    };

    // Ignored for a line of one character or none. A type or size that is not a decimal number
    // raises Engine::FormatError naming the line.
    static Kind Parse(std::string_view text, Line& out);
    // Only path, md5, type and md5Path are filled; never raises.
    static Kind ParseLaunch(std::string_view text, Line& out);

    // "S/{md5}_{fileName up to its first _}" when type is exactly "0", else
    // "GameAssets/{first two of md5}/{md5}".
    static std::string Md5Path(std::string_view fileName, std::string_view md5,
                               std::string_view type);
    // Cut at every "\n"; the pieces, empty ones included (a final "\n" gives a last empty one).
    static std::vector<std::string> SplitLines(std::string_view content);
};

}  // namespace QVGame
