// The server resource list, as its text comes out of the encrypted zip: cut into lines and each
// read as the book reads it, as a list line and as a launch line. Whatever the text, an entry's
// path and storage path stay inside the update directory.
#include "Fuzz.h"
#include "base/Error.h"
#include "base/Path.h"
#include "update/ResListText.h"

namespace qvfuzz {
namespace {

using QVGame::ResListText;

void CheckEntry(const ResListText::Line& line) {
    Check(qv::IsCleanRelativePath(line.md5Path), "a storage path is clean");
    const auto clean = qv::CleanRelativePath(line.path);
    Check(clean.has_value(), "an entry's path stays inside its root");
}

void Feed(qv::ByteView input) {
    const std::string text = qv::AsText(input);
    ResListText::Line line;
    for (const std::string& l : ResListText::SplitLines(text)) {
        Check(l.find('\n') == std::string::npos, "a line holds no line break");
        try {
            if (ResListText::Parse(l, line) == ResListText::Kind::Entry) CheckEntry(line);
        } catch (const Engine::FormatError&) {
        }
        if (ResListText::ParseLaunch(l, line) == ResListText::Kind::Entry) CheckEntry(line);
    }
}

std::vector<qv::Bytes> Seeds() {
    auto bytes = [](std::string_view s) {
        auto b = qv::AsBytes(s);
        return qv::Bytes(b.begin(), b.end());
    };
    return {
        bytes("{'ui/a.bundle','0123abcd','x','2','1024'},\n"
              "{'s0_cn','abcdef','x','0','10'},\n\n"
              "{'b/c.txt','99ff','y','1','7'},\n"),
        bytes("{{'lua/main.pack','abcd','x','3','9'},\n{'a','../x','x','2','1'},\n"),
    };
}

}  // namespace
}  // namespace qvfuzz

QV_FUZZ_KIND("ResList", qvfuzz::Feed, qvfuzz::Seeds);
