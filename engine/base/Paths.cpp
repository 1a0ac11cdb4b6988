/*
 * Holds the process-wide data and package directories. One lock guards both, and the getters
 * return copies, so a caller's string is unaffected by a later set.
 */
#include "base/Paths.h"

#include <cstdlib>
#include <mutex>

namespace qv {
namespace {

struct State {
    std::mutex lock;
    std::string data;
    std::string package = ".";
};

State& state() {
    static State* s = new State;  // read by crash reports and logs as late as exit
    return *s;
}

std::string DefaultData() {
    // A variable set to an empty text counts as unset. With neither available, the result is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/qvgame";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/qvgame";
    return "data";
}

}  // namespace

std::string Paths::PersistentData() {
    std::lock_guard g(state().lock);
    // The default is worked out on first use and then kept, so later changes to the environment
    // have no effect. Setting an empty directory makes the next call work it out again.
    if (state().data.empty()) state().data = DefaultData();
    return state().data;
}

void Paths::SetPersistentData(const std::string& directory) {
    std::lock_guard g(state().lock);
    state().data = directory;
}

std::string Paths::Package() {
    std::lock_guard g(state().lock);
    return state().package;
}

void Paths::SetPackage(const std::string& directory) {
    std::lock_guard g(state().lock);
    state().package = directory.empty() ? "." : directory;
}

}  // namespace qv
