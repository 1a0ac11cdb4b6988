#pragma once
// The project this build belongs to and the crash reporter's app id per project and platform.
// The ids are settings (10 lower-case hexadecimal characters each), empty until configured.
#include <map>
#include <string>

#include "base/Annotate.h"

namespace QVGame {

class AppConfig {
public:
    static constexpr int PROJECT_ID = 3;

    // Does nothing; the launch calls it when it wakes so that a patch can configure there.
    static void Init();
    // The id of PROJECT_ID on the running platform; "" when either is missing.
    static std::string GetCrashReportAppId();
    // Sets one id (project number, engine platform number).
    QV_HIDDEN static void SetCrashReportAppId(int project, int platform, const std::string& id);
};

}  // namespace QVGame
