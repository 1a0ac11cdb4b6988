// qvpack GAME OUT [--loose]: writes OUT/package and OUT/server from a game folder.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PackWriter.h"

namespace {

const char* kUsage =
    "usage: qvpack GAME OUT [--loose]\n"
    "  writes OUT/package (what is installed) and OUT/server (what a download host serves)\n"
    "  --loose   for desktop development: files keep their plain paths\n"
    "  --help    this text\n";

// Bad usage names the file or argument and the reason.
int Usage(const std::string& message) {
    std::fprintf(stderr, "qvpack: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

// Exit status: 0 when packed or when help was asked for, 2 for bad arguments or a PackError, 1 for
// any other exception.
int main(int argc, char** argv) {
    std::vector<std::string> positional;
    qvpack::PackOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Arguments are handled in order, so help wins over whatever follows it, but an unknown
        // option ahead of it has already ended the run.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // Options may stand before, between or after the two folders. A folder whose name starts
        // with "-" has to be given as "./-name".
        if (arg == "--loose")
            options.loose = true;
        else if (arg.starts_with("-"))
            return Usage(arg + ": unknown option");
        else
            positional.push_back(arg);
    }
    if (positional.size() != 2) return Usage("GAME and OUT are needed, and nothing else");
    try {
        qvpack::WritePackage(positional[0], positional[1], options);
    } catch (const qvpack::PackError& e) {
        // Reported like a bad argument, with the usage text after the reason.
        return Usage(e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qvpack: %s\n", e.what());
        return 1;
    }
    return 0;
}
