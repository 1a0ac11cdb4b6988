/*
 * Fills a cloud result record, both when it is made and when it is set again for another result.
 */
#include "platform/cloud/CloudParams.h"

namespace QVGame {

CloudParams::CloudParams() = default;

CloudParams::CloudParams(const std::string& key, const std::string& filePath,
                         const std::string& msg, EState state)
    : key(key), filePath(filePath), state(state), msg(msg) {}

void CloudParams::Set(const std::string& key, const std::string& filePath, const std::string& msg,
                      EState state) {
    this->key = key;
    this->filePath = filePath;
    this->msg = msg;
    this->state = state;
    // A refusal code from the record's last use would otherwise travel with the new result.
    reason = 0;
}

}  // namespace QVGame
