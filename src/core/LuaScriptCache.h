#pragma once
// The native script cache: the compiled chunks of the script packs, filed by module name. A
// pack is an XXTEA-encrypted zip whose entries are chunks named by module path ("a/b.lua" is
// module a.b). There is one cache per process; it is shared, so a searcher that outlives
// Destroy finds nothing instead of reading freed memory. Any thread (one lock).
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "base/Annotate.h"
#include "base/Bytes.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT LuaScriptCache {
public:
    // Results of AddPack: 0 and DataNull count as success.
    static constexpr int Ok = 0;
    static constexpr int InvalidArgument = -1;
    static constexpr int DataNull = -2;       // the pack held no data
    static constexpr int DecryptFailed = -3;  // wrong key, truncated or damaged encryption
    static constexpr int DamagedZip = -4;     // the decrypted bytes are no sound zip

    // The process's cache, or null.
    static std::shared_ptr<LuaScriptCache> Current();
    static std::shared_ptr<LuaScriptCache> GetOrCreate();
    // Forgets the process's cache; false when there was none.
    static bool Destroy();

    // Replaces the chunks of this pack by those in data. A failure changes nothing and sets
    // count to 0. A module in two packs belongs to the one added last.
    int AddPack(const std::string& pack, qv::ByteView data, const std::string& xxteaKey,
                int32_t& count);
    // The chunk of a module ("a.b" or "a/b"); with remove-on-get it leaves the cache.
    bool Take(const std::string& module, qv::Bytes& chunk, std::string& chunkName);
    bool Contains(const std::string& module) const;
    size_t Count() const;
    void Clear();
    void SetRemoveOnGet(bool flag);

    // The bytes of an encrypted zip: XXTEA with the key (none when it is empty). Raises
    // Engine::FormatError for a truncated or undecryptable buffer.
    static qv::Bytes Decrypt(qv::ByteView data, const std::string& xxteaKey);
    // The module of an entry name, or "" for a directory or an unusable name.
    static std::string ModuleOf(const std::string& entryName);

private:
    struct Chunk {
        std::string pack;
        qv::Bytes bytes;
    };
    mutable std::mutex lock_;
    std::map<std::string, Chunk> chunks_;
    bool removeOnGet_ = false;
};

}  // namespace QVGame
