/*
 * Starts child processes with posix_spawnp, talks to them over pipes, and cleans up after those
 * let go. The constructor keeps only our ends of the pipes; Write and ReadLine use them until
 * Release passes the process id and the output end to the one global Reaper. Its thread, started
 * by the first adoption, then owns that descriptor and does the waiting, with the list of children
 * shared under a lock.
 */
#include "host/Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "base/Error.h"

extern char** environ;

namespace qv {
namespace {

// Released children: their unread output is drained until it ends, then they are waited for.
class Reaper {
public:
    // The thread notices the flag within about one 50 ms wait. Only after the join may the list be
    // touched without the lock.
    ~Reaper() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (auto& c : children_)
            if (c.fd >= 0) ::close(c.fd);
    }

    void Adopt(pid_t pid, int fd) {
        std::lock_guard g(lock_);
        children_.push_back({pid, fd, false});
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }

private:
    struct Child {
        pid_t pid;
        int fd;  // -1 once the output ended
        bool reaped;
    };

    void Run() {
        while (!stop_) {
            std::vector<pollfd> fds;
            {
                // The lock covers only the copying of descriptors, so Adopt never has to sit out
                // the wait below.
                std::lock_guard g(lock_);
                for (auto& c : children_)
                    if (c.fd >= 0) fds.push_back({c.fd, POLLIN, 0});
            }
            if (fds.empty())
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            else
                ::poll(fds.data(), nfds_t(fds.size()), 50);
            std::lock_guard g(lock_);
            for (auto& c : children_) {
                for (auto& p : fds)
                    if (p.fd == c.fd && p.revents) Drain(c);
                // WNOHANG gives 0 while the child still runs. An error counts as reaped too, or
                // the entry would stay for good.
                if (!c.reaped && ::waitpid(c.pid, nullptr, WNOHANG) != 0) c.reaped = true;
            }
            // Both ends must be reached: a child may exit with output still in the pipe, or close
            // its output and run on.
            std::erase_if(children_, [](const Child& c) { return c.reaped && c.fd < 0; });
        }
    }

    static void Drain(Child& c) {
        char buf[4096];
        ssize_t n = ::read(c.fd, buf, sizeof buf);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) {
            ::close(c.fd);
            c.fd = -1;
        }
    }

    std::mutex lock_;
    std::vector<Child> children_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

Reaper g_reaper;

struct Pipe {
    int fd[2] = {-1, -1};
    void Open() {
        // Close-on-exec keeps our pipe ends out of the child. If it inherited the write end of its
        // own input, it would never see that input end.
        if (::pipe2(fd, O_CLOEXEC) != 0)
            throw Engine::Error(std::string("pipe: ") + strerror(errno));
    }
    ~Pipe() {
        for (int f : fd)
            if (f >= 0) ::close(f);
    }
    // Moves an end out of the pipe, so the destructor closes only what was not taken.
    int Take(int i) { return std::exchange(fd[i], -1); }
};

void Connect(posix_spawn_file_actions_t* fa, ChildProcess::Stream s, int target, Pipe& p,
             bool childReads) {
    if (s == ChildProcess::Stream::Pipe) {
        posix_spawn_file_actions_adddup2(fa, p.fd[childReads ? 0 : 1], target);
    } else if (s == ChildProcess::Stream::Null) {
        posix_spawn_file_actions_addopen(fa, target, "/dev/null", childReads ? O_RDONLY : O_WRONLY,
                                         0);
    }
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, Stream in, Stream out,
                           Stream err) {
    if (argv.empty() || argv[0].empty()) throw Engine::Error("cannot start a process: no program");
    Pipe inPipe, outPipe;
    if (in == Stream::Pipe) inPipe.Open();
    if (out == Stream::Pipe) outPipe.Open();
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    Connect(&fa, in, 0, inPipe, true);
    Connect(&fa, out, 1, outPipe, false);
    Pipe none;
    // Standard error has no pipe here, so a request for one is tied to /dev/null.
    Connect(&fa, err == Stream::Pipe ? Stream::Null : err, 2, none, false);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int rc = posix_spawnp(&pid_, argv[0].c_str(), &fa, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) throw Engine::Error("cannot start " + argv[0] + ": " + strerror(rc));
    // The child's ends stay in the Pipe objects and close on return; ReadLine could not see the
    // output end while we held its write end.
    in_ = inPipe.Take(1);
    out_ = outPipe.Take(0);
}

ChildProcess::~ChildProcess() {
    Release();
}

bool ChildProcess::Write(const std::string& text) {
    if (in_ < 0) return false;
    // A child that closed its input must not end us with SIGPIPE: block it on this thread and
    // take the pending one back.
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    bool ok = true;
    for (size_t done = 0; done < text.size();) {
        ssize_t n = ::write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            timespec zero{};
            // The zero timeout returns at once when the failure raised no signal. This must come
            // before the old mask is restored, which would deliver a pending SIGPIPE.
            sigtimedwait(&pipeSet, nullptr, &zero);
            break;
        }
        done += size_t(n);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return ok;
}

void ChildProcess::CloseInput() {
    if (in_ >= 0) ::close(std::exchange(in_, -1));
}

std::optional<std::string> ChildProcess::ReadLine() {
    for (;;) {
        if (auto eol = buffered_.find('\n'); eol != std::string::npos) {
            std::string line = buffered_.substr(0, eol);
            buffered_.erase(0, eol + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        if (out_ < 0) break;
        char buf[4096];
        ssize_t n = ::read(out_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        buffered_.append(buf, size_t(n));
    }
    // Text left without a line end is the last line: "a\nb" gives "a", then "b", then none.
    if (buffered_.empty()) return std::nullopt;
    return std::exchange(buffered_, {});
}

void ChildProcess::Release() {
    CloseInput();
    if (pid_ > 0) g_reaper.Adopt(pid_, std::exchange(out_, -1));
    // Makes a second call, such as the destructor's after an explicit Release, adopt nothing.
    pid_ = -1;
}

}  // namespace qv
