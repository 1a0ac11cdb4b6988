#include "platform/CommandManager.h"

#include "base/Error.h"
#include "host/JavaHost.h"
#include "host/Process.h"

namespace QVGame {
namespace {

using Stream = qv::ChildProcess::Stream;

std::vector<std::string> Argv(const std::string& fileName, std::vector<std::string> rest) {
    rest.insert(rest.begin(), fileName);
    return rest;
}

}  // namespace

std::string CommandManager::Execute(const std::string& fileName, const std::string& arguments,
                                    const std::string& line) {
    qv::ChildProcess child(Argv(fileName, SplitArguments(arguments)), Stream::Pipe, Stream::Pipe,
                           Stream::Null);
    child.Write(line + "\n");
    child.CloseInput();
    return child.ReadLine().value_or("");
}

void CommandManager::ExecuteLine(const std::string& command) {
    if (qv::JavaHost::Started()) throw Engine::Error("ExecuteLine: no shell on this platform");
    qv::ChildProcess shell({"/bin/sh"}, Stream::Pipe, Stream::Null, Stream::Null);
    shell.Write(command + "\n");
    // Closed, so that the shell ends after the command instead of waiting for more.
    shell.CloseInput();
}

void CommandManager::RunFile(const std::string& fileName, const std::string& args) {
    RunFile(fileName, SplitArguments(args));
}

void CommandManager::RunFile(const std::string& fileName,
                             const std::vector<std::string>& arguments) {
    qv::ChildProcess(Argv(fileName, arguments), Stream::Inherit, Stream::Inherit, Stream::Inherit);
}

std::vector<std::string> CommandManager::SplitArguments(const std::string& arguments) {
    std::vector<std::string> out;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : arguments) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            if (inWord) out.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) out.push_back(std::move(word));
    return out;
}

}  // namespace QVGame
