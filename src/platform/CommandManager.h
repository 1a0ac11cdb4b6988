#pragma once
// Operating-system processes for scripts and the desktop launcher. Programs start from an
// argument vector: an argument text is split into words at blanks, with double quotes
// grouping, and no shell ever sees it. Only ExecuteLine starts a shell ("/bin/sh", desktop
// only). No stream that is not read stays a pipe, so a child never blocks on us, and every
// child is reaped when it ends. A program that cannot start raises Engine::Error.
#include <string>
#include <vector>

#include "base/Annotate.h"

namespace QVGame {

class CommandManager {
public:
    // Starts the program, writes the line and a line end to its input, and returns the first
    // line of its output ("" when the output ends first). Blocks until then.
    static std::string Execute(const std::string& fileName, const std::string& arguments,
                               const std::string& line);
    // Gives the command line to a shell and returns at once. Raises with a Java host (a
    // phone has no shell to give it to).
    static void ExecuteLine(const std::string& command);
    // Starts the program with its streams inherited and returns at once.
    static void RunFile(const std::string& fileName, const std::string& args);
    // The same with the arguments as they are, for callers that hold them apart.
    QV_HIDDEN static void RunFile(const std::string& fileName,
                                  const std::vector<std::string>& arguments);

    static std::vector<std::string> SplitArguments(const std::string& arguments);
};

}  // namespace QVGame
