#pragma once
// An MD5 of a long stream, computed on a thread of its own so that hashing overlaps with
// whatever produces the bytes (a download receiving from the network). Added bytes are copied
// into blocks of 1 MiB; at most four wait, so the memory it adds stays under 5 MiB whatever the
// length. Short streams never start the thread. Not shared: one producer calls every method.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Bytes.h"
#include "base/Digest.h"

namespace qv {

class Md5Pipe {
public:
    Md5Pipe() = default;
    ~Md5Pipe();
    Md5Pipe(const Md5Pipe&) = delete;
    Md5Pipe& operator=(const Md5Pipe&) = delete;

    void Add(ByteView data);
    // Adds the whole file; raises Engine::IoError naming the path when it cannot be read.
    void AddFile(const std::string& path);
    void Reset();
    // The digest of everything added so far; more may follow.
    std::string Hex();

private:
    void Hash();
    void Flush();  // hands the current block over, or hashes it here while no thread runs
    void Drain();  // waits until every handed-over block is hashed

    static constexpr size_t kBlock = size_t(1) << 20, kQueued = 4;
    Md5Stream md5_;  // touched by the thread while it runs, by the producer otherwise
    std::vector<uint8_t> block_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<uint8_t>> queue_;
    std::vector<std::vector<uint8_t>> spare_;
    bool busy_ = false, stopping_ = false;
    std::thread thread_;
};

}  // namespace qv
