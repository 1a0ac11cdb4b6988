#pragma once
// The command line of qvclient. Bad usage names the argument and the reason.
#include <optional>
#include <string>

namespace qvapp {

struct Options {
    std::string package;  // the installed package folder (phone mode)
    std::string data;     // --data: the persistent data directory
    std::string loose;    // --loose: the game folder read directly (desktop development)
    std::string hostClasspath;
    std::string screenshot;
    bool headless = false;
    std::optional<double> step;  // fixed frame time
    long frames = -1;            // -1: until the game quits
    int width = 1280, height = 720;
    // The line with which one client starts another: lua|luac W H BRANCH LANGUAGE.
    std::string launchMode, branch, language;
    bool help = false;
};

// Throws std::invalid_argument with the message to show.
Options Parse(int argc, char** argv);
const char* Usage();

}  // namespace qvapp
