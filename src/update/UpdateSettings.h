#pragma once
// What the resource book and its update steps need from other code: the launch component
// (languages, desktop folders, the host of the update routines), the SDK (build time, package
// id, free disk space, texture support) and the download code (save root, free-disk figure).
// Each entry has a default that keeps the book usable alone, the download code's the real one;
// the launch component replaces its own at start-up. The keys are development defaults that a
// release build replaces. Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "base/Annotate.h"

namespace Engine {
class Component;
}

namespace QVGame {

class QV_HIDDEN QV_NOSLOT UpdateSettings {
public:
    // The current language; by default the one last set, else the default language.
    std::function<std::string()> language;
    std::function<void(const std::string&)> setLanguage;
    // Raises when the host names none (the default does, until it is replaced).
    std::function<std::string()> defaultLanguage;
    std::function<std::string()> branch, trunk;

    // Empty when there is no SDK object.
    std::function<std::string()> buildTime, packageName;
    // Free bytes under the path, -1 when unknown.
    std::function<int64_t(const std::string&)> freeDiskSpace;
    std::function<bool()> supportsAstc;
    std::function<void(const std::string&)> setFileSaveRoot;
    std::function<void(int64_t)> setFreeDiskSize;

    // The component on which the scan and unzip routines run; by default one of the book's own.
    std::function<Engine::Component*()> routineHost;

    // The XOR key of the package name map configuration.
    uint32_t configKey = 0x4D475651;

    static UpdateSettings& Get();
    // Every entry back to its default.
    static void Reset();
};

}  // namespace QVGame
