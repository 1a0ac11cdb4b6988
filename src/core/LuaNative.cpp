/*
 * Translates between the host's C calls and the C++ objects behind them: handles are matched with
 * the process's cache, null pointers become empty values or refusals, and an Engine::Error from
 * decrypting or zip reading becomes a result code. Calls that take a handle go through CacheOf,
 * which shares ownership of the cache for the length of the call. Buffers leave through HandOut,
 * whose malloc pairs with the free in qvlib_freeBuffer, so the two must change together.
 */
#include "core/LuaNative.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/Error.h"
#include "base/ZipReader.h"
#include "core/LuaScriptCache.h"
#include "core/NativeUnzip.h"
#include "script/Vm.h"

using QVGame::LuaScriptCache;

namespace {

// Result codes of the buffer functions besides 0.
constexpr int32_t kBadArgument = -1;
// This code and the next equal LuaScriptCache's DecryptFailed and DamagedZip, so a host can read
// -3 and -4 alike from either source; -5 exists only for the buffer functions.
constexpr int32_t kDecryptFailed = -3;
constexpr int32_t kDamagedZip = -4;
constexpr int32_t kNoFile = -5;

// The process's cache when the handle names it.
std::shared_ptr<LuaScriptCache> CacheOf(void* handle) {
    // The handle is only compared, never dereferenced. The shared pointer returned keeps the cache
    // alive until the caller is done, even if Destroy runs meanwhile.
    auto cache = LuaScriptCache::Current();
    return cache && cache.get() == handle ? cache : nullptr;
}

// Building a std::string from a null pointer is undefined, so null becomes "". A null xxteaKey
// therefore means the same as an empty one: no decryption.
std::string Text(const char* s) {
    return s ? s : "";
}

// malloc(0) may return null, which would look like a failed allocation, so empty bytes still get a
// buffer of 1 byte with a reported size of 0. The out values are written only on success.
bool HandOut(const qv::Bytes& bytes, uint8_t** outBuffer, size_t* outSize) {
    auto* buffer = static_cast<uint8_t*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
    if (!buffer) return false;
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    *outBuffer = buffer;
    *outSize = bytes.size();
    return true;
}

// Decrypts, and with unzip takes the first file of the zip.
int32_t ReadBuffer(const uint8_t* data, size_t length, const char* xxteaKey, uint8_t** outBuffer,
                   size_t* outSize, bool unzip) {
    // The outputs are cleared before anything else can fail, so a later error leaves the caller
    // with null and 0 rather than old values.
    if (!outBuffer || !outSize) return kBadArgument;
    *outBuffer = nullptr;
    *outSize = 0;
    if (!data || length == 0) return LuaScriptCache::DataNull;
    qv::Bytes plain;
    try {
        plain = LuaScriptCache::Decrypt(qv::ByteView(data, length), Text(xxteaKey));
    } catch (const Engine::Error&) {
        return kDecryptFailed;
    }
    if (!unzip) return HandOut(plain, outBuffer, outSize) ? 0 : kBadArgument;
    try {
        // The zip reader works on a view of plain, so plain has to outlive it.
        qv::ZipReader zip{qv::ByteView(plain)};
        // Directory entries are passed over: a zip listing "a/", "a/x.lua" and "b.lua" gives
        // a/x.lua. In this branch a failed allocation also answers kNoFile.
        for (size_t i = 0; i < zip.Count(); ++i)
            if (!zip.Entry(i).isDir) return HandOut(zip.Read(i), outBuffer, outSize) ? 0 : kNoFile;
    } catch (const Engine::Error&) {
        return kDamagedZip;
    }
    return kNoFile;
}

}  // namespace

extern "C" {

// The host gets a bare pointer without ownership; the process-wide shared pointer keeps the object
// alive until qvlib_destroyLuaCache.
void* qvlib_getOrCreateLuaCache() {
    return LuaScriptCache::GetOrCreate().get();
}

int32_t qvlib_addLuacZip(void* cache, const char* key, const uint8_t* data, size_t length,
                         const char* xxteaKey, int32_t* outCount) {
    int32_t count = 0;
    auto c = CacheOf(cache);
    int32_t status = LuaScriptCache::InvalidArgument;
    // Null data is passed as length 0, which AddPack answers with DataNull (-2). A null key or a
    // refused handle leaves InvalidArgument (-1), and the count is then reported as 0.
    if (c && key)
        status = c->AddPack(key, qv::ByteView(data, data ? length : 0), Text(xxteaKey), count);
    if (outCount) *outCount = count;
    return status;
}

bool qvlib_initLuaSearcher(lua_State* L, int32_t index) {
    qv::Vm* vm = L ? qv::Vm::Of(L) : nullptr;
    if (!vm) return false;
    // The searcher asks for the process's cache at each call, so it survives the cache.
    vm->InsertSearcher(
        index, [](const std::string& module, std::vector<uint8_t>& chunk, std::string& chunkName) {
            // Without a cache the searcher answers false, the same as for an unknown module.
            auto cache = LuaScriptCache::Current();
            return cache && cache->Take(module, chunk, chunkName);
        });
    return true;
}

void qvlib_setRemoveOnGet(void* cache, bool flag) {
    if (auto c = CacheOf(cache)) c->SetRemoveOnGet(flag);
}

bool qvlib_destroyLuaCache() {
    return LuaScriptCache::Destroy();
}

bool qvlib_clearLuaCache(void* cache) {
    auto c = CacheOf(cache);
    if (!c) return false;
    c->Clear();
    return true;
}

// This takes the chunk just as the searcher does: with remove-on-get set, a second call for the
// same path returns false, and `require` no longer finds the module in the cache.
bool qvlib_getLuaBytes(void* cache, const char* path, uint8_t** outBuffer, size_t* outSize) {
    auto c = CacheOf(cache);
    if (!c || !path || !outBuffer || !outSize) return false;
    qv::Bytes chunk;
    std::string name;
    return c->Take(path, chunk, name) && HandOut(chunk, outBuffer, outSize);
}

int32_t qvlib_decryptZippedBuffer(const uint8_t* data, size_t length, const char* xxteaKey,
                                  uint8_t** outBuffer, size_t* outSize) {
    return ReadBuffer(data, length, xxteaKey, outBuffer, outSize, true);
}

int32_t qvlib_readPackBuffer(const uint8_t* data, size_t length, const char* xxteaKey,
                             uint8_t** outBuffer, size_t* outSize) {
    return ReadBuffer(data, length, xxteaKey, outBuffer, outSize, false);
}

int32_t qvlib_freeBuffer(uint8_t* buffer) {
    if (!buffer) return kBadArgument;
    std::free(buffer);
    return 0;
}

bool qvlib_unzip(const char* zipFilePath, const char* outputDir) {
    return QVGame::NativeUnzip::Run(Text(zipFilePath), Text(outputDir));
}

void qvlib_getUnzipStatus(int32_t* outFinished, int32_t* outError, uint64_t* outCurIndex,
                          uint64_t* outMaxIndex) {
    // The status is fetched once, so all four numbers come from the same answer; null out pointers
    // are skipped.
    const auto s = QVGame::NativeUnzip::status();
    if (outFinished) *outFinished = s.finished;
    if (outError) *outError = s.error;
    if (outCurIndex) *outCurIndex = s.current;
    if (outMaxIndex) *outMaxIndex = s.count;
}
}
