#include "platform/PlatformHooks.h"

#include "core/Logger.h"

namespace QVGame {

void PlatformHooks::Run(const std::function<void()>& hook, const char* what) {
    if (hook)
        hook();
    else
        Logger::LogWarning(std::string("[PlatformHooks] nothing installed for ") + what);
}

}  // namespace QVGame
