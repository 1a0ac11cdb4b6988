#pragma once
// Digests and MACs on the system crypto library. Hex forms are lower case, two digits a byte,
// high nibble first, no separators: the form in which resource lists and downloads compare.
#include <array>
#include <string>

#include "base/Bytes.h"

namespace qv {

using Md5Digest = std::array<uint8_t, 16>;
using Sha1Digest = std::array<uint8_t, 20>;

Md5Digest Md5(ByteView data);
Sha1Digest Sha1(ByteView data);
// HMAC with SHA-1; a key of any length (long keys are hashed first, as the standard says).
Sha1Digest HmacSha1(ByteView key, ByteView data);

std::string ToHex(ByteView data);
inline std::string Md5Hex(ByteView data) {
    return ToHex(Md5(data));
}
inline std::string Sha1Hex(ByteView data) {
    return ToHex(Sha1(data));
}

// An MD5 computed piece by piece, for data that arrives in chunks (a download hashed while it
// is received). Hex gives the digest of everything added so far and may be called again.
class Md5Stream {
public:
    Md5Stream();
    ~Md5Stream();
    Md5Stream(const Md5Stream&) = delete;
    Md5Stream& operator=(const Md5Stream&) = delete;
    void Add(ByteView data);
    // Adds the whole file; raises Engine::IoError naming the path when it cannot be read.
    void AddFile(const std::string& path);
    void Reset();
    std::string Hex() const;

private:
    void* ctx_;
};

// The MD5 of a file, read in chunks so that large downloads need no whole copy in memory.
// Raises Engine::IoError naming the path when the file cannot be opened or read.
std::string Md5FileHex(const std::string& path);

}  // namespace qv
