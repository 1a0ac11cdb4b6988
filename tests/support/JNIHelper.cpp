// The host's native log library as the tests provide it: each function keeps the last line it
// was given, which qvtest_last_native_log reads back.
#include <mutex>
#include <string>

namespace {
std::mutex g_lock;
std::string g_last[3];
void Keep(int level, const char* text) {
    std::lock_guard g(g_lock);
    g_last[level] = text;
}
}  // namespace

extern "C" {
void jni_logd(const char* text) {
    Keep(0, text);
}
void jni_logw(const char* text) {
    Keep(1, text);
}
void jni_loge(const char* text) {
    Keep(2, text);
}
// "d", "w" or "e".
const char* qvtest_last_native_log(char level) {
    static thread_local std::string copy;
    std::lock_guard g(g_lock);
    copy = g_last[level == 'w' ? 1 : level == 'e' ? 2 : 0];
    return copy.c_str();
}
}
