/*
 * Reads packaged files by one of two routes, chosen on each call: a static Java method when the
 * host has started, otherwise the package folder on disk. The Java route shares one cached class
 * reference.
 */
#include "platform/AndroidPlugin.h"

#include <filesystem>
#include <memory>
#include <mutex>

#include "base/File.h"
#include "base/Path.h"
#include "base/Paths.h"
#include "host/JavaCall.h"

namespace QVGame {
namespace {

jclass Helper() {
    static std::mutex lock;
    static std::unique_ptr<qv::JavaRef> _helper;  // a global reference, kept for the process
    std::lock_guard g(lock);
    // The lock lets only one caller do the lookup. If it throws, _helper stays empty and the next
    // call tries again.
    if (!_helper) {
        JNIEnv* env = qv::JavaHost::Env();
        jclass local = qv::JavaHost::FindClass(env, AndroidPlugin::kHelperClass);
        _helper = std::make_unique<qv::JavaRef>(env, local);
        env->DeleteLocalRef(local);
    }
    return static_cast<jclass>(_helper->get());
}

std::string InPackage(const std::string& path) {
    return qv::SafeJoin(qv::Paths::Package(), path);
}

bool IsFile(const std::string& full) {
    // With an error code the test does not throw on a file system error; it gives false.
    std::error_code ec;
    return std::filesystem::is_regular_file(full, ec);
}

}  // namespace

bool AndroidPlugin::IsAssetExists(const std::string& path) {
    if (qv::JavaHost::Started()) return qv::java::CallStatic<bool>(Helper(), "isAssetExists", path);
    return IsFile(InPackage(path));
}

std::string AndroidPlugin::GetAssetString(const std::string& path) {
    if (qv::JavaHost::Started())
        return qv::java::CallStatic<std::string>(Helper(), "getAssetString", path);
    return qv::ReadTextFile(InPackage(path));
}

std::optional<std::vector<uint8_t>> AndroidPlugin::GetAssetBytes(const std::string& path) {
    if (qv::JavaHost::Started()) {
        // Asking first turns a missing file into an empty result instead of a host error.
        if (!IsAssetExists(path)) return std::nullopt;
        return qv::java::CallStatic<std::vector<uint8_t>>(Helper(), "getAssetBytes", path);
    }
    const std::string full = InPackage(path);
    if (!IsFile(full)) return std::nullopt;
    return qv::ReadFile(full);
}

std::string AndroidPlugin::readByEmptyLines(const std::string& path, int emptyLines) {
    if (qv::JavaHost::Started())
        return qv::java::CallStatic<std::string>(Helper(), "readByEmptyLines", path, emptyLines);
    const std::string text = qv::ReadTextFile(InPackage(path));
    int seen = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) break;
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // For the lines "a", "", "b", "", "c" and emptyLines 2, the text returned ends with the
        // line break after "b". A carriage return alone counts as empty. A count of zero or less
        // stops at the first empty line.
        if (line.empty() && ++seen >= emptyLines) return text.substr(0, start);
        start = end + 1;
    }
    return text;
}

}  // namespace QVGame
