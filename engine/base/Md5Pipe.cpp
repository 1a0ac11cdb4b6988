/*
 * Collects bytes into fixed-size blocks and hashes the full ones, in order, on a worker thread.
 * Add fills block_, Flush queues it and the worker's loop in Hash feeds it to md5_. The mutex
 * guards the queue, the spares and the flags but not md5_, so the producer calls Drain before
 * touching the digest.
 */
#include "base/Md5Pipe.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/Error.h"

namespace qv {

Md5Pipe::~Md5Pipe() {
    // A worker told to stop still hashes what is queued before it returns, so the join may take a
    // while.
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

// Adding 2.5 MiB to an empty pipe queues two blocks and leaves half a MiB in block_ for later
// calls or Hex.
void Md5Pipe::Add(ByteView data) {
    while (!data.empty()) {
        if (block_.capacity() < kBlock) block_.reserve(kBlock);
        const size_t n = std::min(data.size(), kBlock - block_.size());
        block_.insert(block_.end(), data.begin(), data.begin() + n);
        data = data.subspan(n);
        if (block_.size() == kBlock) Flush();
    }
}

void Md5Pipe::AddFile(const std::string& path) {
    struct Closer {
        void operator()(FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<FILE, Closer> f(std::fopen(path.c_str(), "rb"));
    if (!f) throw Engine::IoError("cannot open " + path + ": " + std::strerror(errno));
    std::vector<uint8_t> buf(256 * 1024);
    for (;;) {
        const size_t n = std::fread(buf.data(), 1, buf.size(), f.get());
        Add(ByteView(buf.data(), n));
        // A short read means the end or an error. Bytes read before an error have already been
        // added.
        if (n < buf.size()) {
            if (std::ferror(f.get()))
                throw Engine::IoError("cannot read " + path + ": " + std::strerror(errno));
            return;
        }
    }
}

void Md5Pipe::Reset() {
    Drain();
    block_.clear();
    md5_.Reset();
}

std::string Md5Pipe::Hex() {
    Drain();
    md5_.Add(block_);
    block_.clear();
    return md5_.Hex();
}

// The first full block starts the thread. With four blocks waiting, the producer stops here until
// the worker takes one.
void Md5Pipe::Flush() {
    if (!thread_.joinable()) thread_ = std::thread([this] { Hash(); });
    std::vector<uint8_t> next;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return queue_.size() < kQueued; });
        queue_.push_back(std::move(block_));
        if (!spare_.empty()) {
            next = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    changed_.notify_all();
    // Clearing keeps a spare's capacity, so Add need not allocate again.
    next.clear();
    block_ = std::move(next);
}

void Md5Pipe::Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void Md5Pipe::Hash() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        std::vector<uint8_t> block = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so Drain cannot see an empty queue while a block is
        // still being hashed.
        busy_ = true;
        lock.unlock();
        md5_.Add(block);
        lock.lock();
        busy_ = false;
        spare_.push_back(std::move(block));
        changed_.notify_all();
    }
}

}  // namespace qv
