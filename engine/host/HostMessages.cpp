#include "host/HostMessages.h"

#include <mutex>

namespace qv {
namespace {

struct Queue {
    std::mutex lock;
    std::vector<HostMessages::Message> items;
};

// Never destroyed: a host thread may post while the process exits.
Queue& queue() {
    static Queue* q = new Queue;
    return *q;
}

}  // namespace

void HostMessages::Post(std::string target, std::string method, std::string text) {
    std::lock_guard g(queue().lock);
    queue().items.push_back({std::move(target), std::move(method), std::move(text)});
}

std::vector<HostMessages::Message> HostMessages::TakeAll() {
    std::vector<Message> taken;
    std::lock_guard g(queue().lock);
    taken.swap(queue().items);
    return taken;
}

}  // namespace qv
