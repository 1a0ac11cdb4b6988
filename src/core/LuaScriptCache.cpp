/*
 * Turns encrypted zips into chunks filed under dotted module names and gives them out on request.
 * AddPack decrypts and unzips into a local map and then files the result in one locked step;
 * lookups pass names through the same ModuleKey, so "a/b" and "a.b" meet. g_lock guards the
 * pointer to the process's cache and lock_ the contents of one cache, and neither is taken while
 * the other is held.
 */
#include "core/LuaScriptCache.h"

#include <algorithm>

#include "base/Error.h"
#include "base/Path.h"
#include "base/ZipReader.h"
#include "core/XXTEA.h"

namespace QVGame {
namespace {

std::mutex g_lock;
std::shared_ptr<LuaScriptCache> g_cache;

std::string ModuleKey(std::string name) {
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}

}  // namespace

std::shared_ptr<LuaScriptCache> LuaScriptCache::Current() {
    std::lock_guard g(g_lock);
    return g_cache;
}

// The test and the creation share one lock, so two threads calling at once get the same cache.
std::shared_ptr<LuaScriptCache> LuaScriptCache::GetOrCreate() {
    std::lock_guard g(g_lock);
    if (!g_cache) g_cache = std::make_shared<LuaScriptCache>();
    return g_cache;
}

bool LuaScriptCache::Destroy() {
    // The swapped-out pointer is released only on return, after g_lock is free, so freeing the
    // chunks does not hold up Current.
    std::shared_ptr<LuaScriptCache> old;
    {
        std::lock_guard g(g_lock);
        old.swap(g_cache);
    }
    return old != nullptr;
}

qv::Bytes LuaScriptCache::Decrypt(qv::ByteView data, const std::string& xxteaKey) {
    qv::Bytes bytes(data.begin(), data.end());
    // XXTEA works on 32-bit words and needs at least two: 10 bytes are refused, 12 are accepted.
    if (xxteaKey.empty()) return bytes;
    // Whole words only: a truncated pack cannot be decrypted.
    if (bytes.size() < 8 || bytes.size() % 4 != 0)
        throw Engine::FormatError("encrypted data of " + std::to_string(bytes.size()) +
                                  " bytes is truncated");
    return XXTEA::Decrypt(bytes, std::vector<uint8_t>(xxteaKey.begin(), xxteaKey.end()));
}

std::string LuaScriptCache::ModuleOf(const std::string& entryName) {
    auto clean = qv::CleanRelativePath(entryName);
    if (!clean || clean->empty() || entryName.back() == '/' || entryName.back() == '\\') return "";
    std::string name = *clean;
    // At most one extension is removed: "ui/shop.luac" becomes "ui.shop", while "a.lua.bytes"
    // becomes "a.lua". A name that is nothing but an extension is kept.
    for (const char* ext : {".luac", ".lua", ".bytes"}) {
        const std::string e = ext;
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) {
            name.resize(name.size() - e.size());
            break;
        }
    }
    return ModuleKey(name);
}

int LuaScriptCache::AddPack(const std::string& pack, qv::ByteView data, const std::string& xxteaKey,
                            int32_t& count) {
    count = 0;
    if (data.empty()) return DataNull;
    qv::Bytes plain;
    try {
        plain = Decrypt(data, xxteaKey);
    } catch (const Engine::Error&) {
        return DecryptFailed;
    }
    // Everything is read here before chunks_ is touched, so a zip that breaks halfway leaves the
    // cache as it was, and the lock is not held while unpacking.
    std::map<std::string, qv::Bytes> read;
    try {
        qv::ZipReader zip{qv::ByteView(plain)};
        for (size_t i = 0; i < zip.Count(); ++i) {
            const qv::ZipEntryInfo entry = zip.Entry(i);
            const std::string module = ModuleOf(entry.name);
            if (entry.isDir || module.empty()) continue;
            // Entries that map to one module overwrite each other: "a.lua" and "a.luac" both file
            // as "a", the later one stays, and the count is 1.
            read[module] = zip.Read(i);
        }
    } catch (const Engine::Error&) {
        return DamagedZip;
    }
    std::lock_guard g(lock_);
    // Old chunks go first, so modules the new pack no longer has disappear. A sound zip without
    // usable entries also empties the pack and answers DataNull, whereas empty data returned
    // earlier and removed nothing.
    std::erase_if(chunks_, [&](const auto& c) { return c.second.pack == pack; });
    for (auto& [module, bytes] : read) chunks_[module] = Chunk{pack, std::move(bytes)};
    count = int32_t(read.size());
    return read.empty() ? DataNull : Ok;
}

bool LuaScriptCache::Take(const std::string& module, qv::Bytes& chunk, std::string& chunkName) {
    std::lock_guard g(lock_);
    auto it = chunks_.find(ModuleKey(module));
    if (it == chunks_.end()) return false;
    chunkName = it->first;
    // With removeOnGet_ the bytes are moved out and the entry erased, so each chunk is served
    // once; chunkName is copied before that because the erase frees the key.
    if (removeOnGet_) {
        chunk = std::move(it->second.bytes);
        chunks_.erase(it);
    } else {
        chunk = it->second.bytes;
    }
    return true;
}

bool LuaScriptCache::Contains(const std::string& module) const {
    std::lock_guard g(lock_);
    return chunks_.count(ModuleKey(module)) != 0;
}

size_t LuaScriptCache::Count() const {
    std::lock_guard g(lock_);
    return chunks_.size();
}

void LuaScriptCache::Clear() {
    std::lock_guard g(lock_);
    chunks_.clear();
}

void LuaScriptCache::SetRemoveOnGet(bool flag) {
    std::lock_guard g(lock_);
    removeOnGet_ = flag;
}

}  // namespace QVGame
