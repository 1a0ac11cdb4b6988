#pragma once
// A child process started from an argument vector (never through a shell): argv[0] is looked
// up on PATH. Each standard stream is inherited, piped to us, or tied to /dev/null, so that no
// stream we do not read can fill and block the child. Releasing the handle (or destroying it)
// leaves the child running: what is left of a piped output is read and dropped, and the child
// is reaped when it ends, by one reaper thread that is stopped and joined at exit.
//
// A program that cannot be started raises Engine::Error naming it and the reason.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace qv {

class ChildProcess {
public:
    enum class Stream { Inherit, Pipe, Null };

    ChildProcess(const std::vector<std::string>& argv, Stream in, Stream out, Stream err);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const noexcept { return pid_; }
    // Writes to a piped input; false when the child has closed it.
    bool Write(const std::string& text);
    void CloseInput();
    // The next line of a piped output, without its line end; none when the output ends first.
    // Blocks until the child writes a line or ends its output.
    std::optional<std::string> ReadLine();
    // Hands the child to the reaper; the handle is empty afterwards.
    void Release();

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffered_;
};

}  // namespace qv
