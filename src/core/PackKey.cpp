#include "core/PackKey.h"

namespace QVGame {
namespace {

// The development default; release builds are configured with their own.
const char kDevelopmentKey[] = "QVGameDevPackKey";

// The pack key handed to the native module with every pack; also reads the resource list.
std::string& Setting() {
    static std::string s_xxteaKey = kDevelopmentKey;
    return s_xxteaKey;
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
