#pragma once
// Messages from the host to scene objects by method name, each with one text. Any thread posts
// (the host's own threads included); the main thread takes them in the order they came.
#include <string>
#include <vector>

namespace qv {

class HostMessages {
public:
    struct Message {
        std::string target;  // the scene object's name
        std::string method;
        std::string text;
    };

    static void Post(std::string target, std::string method, std::string text);
    // Takes every queued message, oldest first.
    static std::vector<Message> TakeAll();
};

}  // namespace qv
