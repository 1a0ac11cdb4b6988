#include "scene/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <variant>

#include "base/Log.h"

namespace Engine {
namespace {

// The file: a header line, then per entry "<type> <key bytes> <value bytes>\n<key><value>\n"
// with the type i, f or s, then "end <entries>\n". Lengths make any key or text safe to store.
constexpr const char* kHeader = "qvprefs 1\n";

using Value = std::variant<int, float, std::string>;
using Table = std::map<std::string, Value>;

struct Store {
    std::mutex mutex;
    std::string path;
    Table table;
    bool loaded = false, dirty = false;
};

Store& S() {
    static Store* s = new Store;  // may be used while statics are torn down
    return *s;
}

std::string Encode(const Table& t) {
    std::string out = kHeader;
    for (auto& [k, v] : t) {
        std::string text;
        char type = 's';
        if (auto* i = std::get_if<int>(&v)) {
            type = 'i', text = std::to_string(*i);
        } else if (auto* f = std::get_if<float>(&v)) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.9g", double(*f));  // nine digits give the float back
            type = 'f', text = buf;
        } else {
            text = std::get<std::string>(v);
        }
        out += std::string(1, type) + " " + std::to_string(k.size()) + " " +
               std::to_string(text.size()) + "\n" + k + text + "\n";
    }
    return out + "end " + std::to_string(t.size()) + "\n";
}

// Reads a decimal count up to the separator; false when there is none or it is out of range.
bool ReadCount(const std::string& s, size_t& at, char sep, size_t& out) {
    size_t end = s.find(sep, at);
    if (end == std::string::npos || end == at || end - at > 12) return false;
    out = 0;
    for (size_t i = at; i < end; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + size_t(s[i] - '0');
    }
    at = end + 1;
    return true;
}

// The table of the file's bytes, or the reason it is damaged.
std::string Decode(const std::string& s, Table& out) {
    size_t at = std::strlen(kHeader);
    if (s.compare(0, at, kHeader) != 0) return "unknown header";
    while (true) {
        if (s.compare(at, 4, "end ") == 0) {
            at += 4;
            size_t n = 0;
            if (!ReadCount(s, at, '\n', n) || n != out.size() || at != s.size())
                return "bad end line";
            return {};
        }
        if (at + 2 > s.size() || s[at + 1] != ' ') return "bad entry";
        char type = s[at];
        at += 2;
        size_t kn = 0, vn = 0;
        if (!ReadCount(s, at, ' ', kn) || !ReadCount(s, at, '\n', vn)) return "bad entry";
        if (kn > s.size() - at || vn > s.size() - at - kn || at + kn + vn >= s.size() ||
            s[at + kn + vn] != '\n')
            return "entry runs past the end";
        std::string key = s.substr(at, kn), text = s.substr(at + kn, vn);
        at += kn + vn + 1;
        char* end = nullptr;
        errno = 0;
        if (type == 'i') {
            long v = std::strtol(text.c_str(), &end, 10);
            if (text.empty() || *end || errno || v < INT32_MIN || v > INT32_MAX)
                return "bad integer";
            out[key] = int(v);
        } else if (type == 'f') {
            float v = std::strtof(text.c_str(), &end);
            if (text.empty() || *end) return "bad float";
            out[key] = v;
        } else if (type == 's') {
            out[key] = std::move(text);
        } else {
            return "unknown entry type";
        }
    }
}

void LoadLocked(Store& s) {
    if (s.loaded) return;
    s.loaded = true;
    s.table.clear();
    if (s.path.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(s.path, ec)) return;
    std::ifstream in(s.path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string why = in ? Decode(bytes.str(), s.table) : std::string("unreadable");
    if (why.empty()) return;
    s.table.clear();
    qv::LogWarning("Preferences: " + s.path + " is damaged (" + why + "); starting empty");
}

// Writes beside the target, flushes to the disk and renames over it.
std::string WriteAtomic(const std::string& path, const std::string& data) {
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) return ec.message();
    // One name per process: two clients may save at once.
    std::string tmp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    std::string why;
    if (done != data.size() || ::fsync(fd) != 0) why = std::strerror(errno);
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    if (why.empty() && std::rename(tmp.c_str(), path.c_str()) != 0) why = std::strerror(errno);
    if (!why.empty()) ::unlink(tmp.c_str());
    return why;
}

template <class T>
T Get(const std::string& key, T fallback) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    auto it = s.table.find(key);
    if (it == s.table.end()) return fallback;
    auto* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
}

void Set(const std::string& key, Value value) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    s.table[key] = std::move(value);
    s.dirty = true;
}

}  // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) {
    return Get<int>(key, defaultValue);
}
void Preferences::SetInt(const std::string& key, int value) {
    Set(key, value);
}
float Preferences::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
void Preferences::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void Preferences::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool Preferences::HasKey(const std::string& key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    return s.table.count(key) != 0;
}

void Preferences::DeleteKey(const std::string& key) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    if (s.table.erase(key)) s.dirty = true;
}

void Preferences::DeleteAll() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    s.table.clear();
    s.dirty = true;
}

bool Preferences::Save() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (!s.dirty) return true;
    if (s.path.empty()) return false;
    std::string why = WriteAtomic(s.path, Encode(s.table));
    if (!why.empty()) {
        qv::LogError("Preferences: cannot save " + s.path + ": " + why);
        return false;
    }
    s.dirty = false;
    return true;
}

void Preferences::SetFile(const std::string& path) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.path = path;
    s.table.clear();
    s.loaded = s.dirty = false;
}

std::string Preferences::File() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.path;
}

}  // namespace Engine
