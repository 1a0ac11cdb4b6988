/*
 * Holds the process-wide network settings and counts the connections in use. One mutex guards the
 * certificate path, the cap and the count, while the reachability flag is a separate atomic. A
 * ConnectionSlot raises the count on construction and lowers it on destruction.
 */
#include "net/Network.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

std::mutex g_mutex;
std::condition_variable g_slotFreed;
std::string g_caFile;
int g_limit = 16;
int g_inUse = 0;
std::atomic<bool> g_reachable{true};

}  // namespace

namespace Engine {

std::string Network::caFile() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_caFile;
}

void Network::caFile(std::string value) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_caFile = std::move(value);
}

int Network::defaultConnectionLimit() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_limit;
}

void Network::defaultConnectionLimit(int value) {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // With a cap of 0 no transfer could ever start. Lowering the cap takes no slot away;
        // newcomers wait until the count falls below it.
        g_limit = value < 1 ? 1 : value;
    }
    // A higher cap can admit several waiters at once.
    g_slotFreed.notify_all();
}

bool Network::internetReachable() {
    return g_reachable.load();
}

void Network::internetReachable(bool value) {
    g_reachable.store(value);
}

}  // namespace Engine

namespace qv {

ConnectionSlot::ConnectionSlot(const std::function<bool()>& abortRequested) {
    std::unique_lock<std::mutex> lock(g_mutex);
    for (;;) {
        // Runs with g_mutex held, so the callback must not call anything that locks it.
        if (abortRequested()) return;
        if (g_inUse < g_limit) {
            ++g_inUse;
            held_ = true;
            return;
        }
        // A bounded wait, since an abort sets its flag without waking us.
        g_slotFreed.wait_for(lock, std::chrono::milliseconds(20));
    }
}

ConnectionSlot::~ConnectionSlot() {
    if (!held_) return;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        --g_inUse;
    }
    g_slotFreed.notify_one();
}

}  // namespace qv
