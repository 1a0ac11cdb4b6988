#pragma once
// Runs a command line through popen and gives its exit status and its output (stdout and, with
// `2>&1` in the line, stderr).
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace qvtest {

inline int RunProgram(const std::string& command, std::string* output = nullptr) {
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return -1;
    std::string out;
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int status = ::pclose(p);
    if (output) *output = out;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qvtest
