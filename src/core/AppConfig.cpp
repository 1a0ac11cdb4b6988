/*
 * Looks up the crash reporter's id for the fixed project and the running platform, in a table that
 * setting an id can extend.
 */
#include "core/AppConfig.h"

#include "core/ApplicationUtil.h"

namespace QVGame {
namespace {

// Project number to engine platform (11 Android, 8 iPhone) to app id.
std::map<int, std::map<int, std::string>>& crashReportConfig() {
    // Allocated and never freed, so the table stays usable while other statics are destroyed at
    // exit.
    static auto* config = new std::map<int, std::map<int, std::string>>{
        {1, {{11, ""}, {8, ""}}}, {2, {{11, ""}, {8, ""}}}, {3, {{11, ""}, {8, ""}}}};
    return *config;
}

}  // namespace

void AppConfig::Init() {}

std::string AppConfig::GetCrashReportAppId() {
    auto project = crashReportConfig().find(PROJECT_ID);
    if (project == crashReportConfig().end()) return {};
    auto id = project->second.find(ApplicationUtil::GetPlatform());
    return id == project->second.end() ? std::string() : id->second;
}

void AppConfig::SetCrashReportAppId(int project, int platform, const std::string& id) {
    // Adds the project or platform when absent, unlike the lookup above.
    crashReportConfig()[project][platform] = id;
}

}  // namespace QVGame
