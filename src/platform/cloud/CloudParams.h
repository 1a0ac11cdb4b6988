#pragma once
// One cloud result on its way from a worker to the main thread: a pool record (isUsing while it
// waits for delivery) or a record made for a burst. reason is 0, or 211112 for a refused upload.
#include <cstdint>
#include <string>

#include "base/Annotate.h"
#include "base/Ref.h"
#include "platform/cloud/EState.h"

namespace QVGame {

class CloudParams : public Engine::RefCounted {
public:
    CloudParams();
    CloudParams(const std::string& key, const std::string& filePath, const std::string& msg,
                EState state);
    // Sets the four, and reason 0; isUsing stays.
    void Set(const std::string& key, const std::string& filePath, const std::string& msg,
             EState state);

    std::string key;
    std::string filePath;
    EState state = EState::None;
    bool isUsing = false;
    std::string msg;  // the check's answer or an error text; the old key in the upload record
    int32_t reason = 0;
    // The upload whose result this is (0 for downloads and refusals): only its delivery frees
    // the busy mark.
    QV_HIDDEN uint64_t upload = 0;
};

}  // namespace QVGame
