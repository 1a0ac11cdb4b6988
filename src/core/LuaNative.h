#pragma once
// The VM's native module as the host calls it: the script cache, encrypted-zip reading and the
// native unzip, with C linkage and plain pointers. Handles and buffers are pointer-sized; texts
// are zero-terminated UTF-8; byte arrays are a pointer to the first byte and a length. A buffer
// handed out is the caller's until it passes it to qvlib_freeBuffer.
//
// The cache handle names the process's one cache; a handle of a cache that has been destroyed
// is refused (InvalidArgument), never followed. Main thread, except qvlib_unzip (a worker) and
// qvlib_getUnzipStatus (any thread, at any time).
#include <cstddef>
#include <cstdint>

struct lua_State;

extern "C" {

void* qvlib_getOrCreateLuaCache();
// Files the pack's chunks under key; status 0 or -2 (no data) is success.
int32_t qvlib_addLuacZip(void* cache, const char* key, const uint8_t* data, size_t length,
                         const char* xxteaKey, int32_t* outCount);
// Serves `require` from the process's cache at position index of the state's searchers.
bool qvlib_initLuaSearcher(lua_State* L, int32_t index);
void qvlib_setRemoveOnGet(void* cache, bool flag);
bool qvlib_destroyLuaCache();
bool qvlib_clearLuaCache(void* cache);
bool qvlib_getLuaBytes(void* cache, const char* path, uint8_t** outBuffer, size_t* outSize);
// The first file of an encrypted zip (an empty key: a plain zip); 0 on success.
int32_t qvlib_decryptZippedBuffer(const uint8_t* data, size_t length, const char* xxteaKey,
                                  uint8_t** outBuffer, size_t* outSize);
// The decrypted zip itself; 0 on success.
int32_t qvlib_readPackBuffer(const uint8_t* data, size_t length, const char* xxteaKey,
                             uint8_t** outBuffer, size_t* outSize);
int32_t qvlib_freeBuffer(uint8_t* buffer);
// Returns when the unzip has ended; the status tells how (NativeUnzip's codes).
bool qvlib_unzip(const char* zipFilePath, const char* outputDir);
void qvlib_getUnzipStatus(int32_t* outFinished, int32_t* outError, uint64_t* outCurIndex,
                          uint64_t* outMaxIndex);
}
