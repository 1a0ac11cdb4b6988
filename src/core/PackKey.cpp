#include "core/PackKey.h"

namespace QVGame {
namespace {

// The development default; release builds are configured with their own.
const char kDevelopmentKey[] = "QVGameDevPackKey";

std::string& Setting() {
    static std::string key = kDevelopmentKey;
    return key;
}

}  // namespace

const std::string& PackKey::Get() {
    return Setting();
}

void PackKey::Set(const std::string& key) {
    Setting() = key;
}

void PackKey::Reset() {
    Setting() = kDevelopmentKey;
}

}  // namespace QVGame
