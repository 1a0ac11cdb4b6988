/*
 * Computes MD5, SHA-1 and HMAC-SHA-1 through OpenSSL. The plain digests of a buffer share OneShot,
 * while Md5Stream keeps an OpenSSL context between calls: Add feeds it, AddFile feeds it a file
 * block by block, and Hex finishes a copy of it. Md5FileHex is such a stream used for a single
 * file.
 */
#include "base/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "base/Error.h"

namespace qv {
namespace {

// N must be the digest size of md, since OpenSSL writes that many bytes into out: 16 for MD5, 20
// for SHA-1.
template <size_t N>
std::array<uint8_t, N> OneShot(const EVP_MD* md, ByteView data) {
    std::array<uint8_t, N> out{};
    unsigned int len = 0;
    if (!EVP_Digest(data.data(), data.size(), out.data(), &len, md, nullptr) || len != N)
        throw Engine::Error("digest failed");
    return out;
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
struct CtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

}  // namespace

Md5Digest Md5(ByteView data) {
    return OneShot<16>(EVP_md5(), data);
}

Sha1Digest Sha1(ByteView data) {
    return OneShot<20>(EVP_sha1(), data);
}

Sha1Digest HmacSha1(ByteView key, ByteView data) {
    Sha1Digest out{};
    unsigned int len = 0;
    static const uint8_t kNoKey = 0;  // HMAC refuses a null key pointer even at length 0
    const uint8_t* k = key.empty() ? &kNoKey : key.data();
    if (!HMAC(EVP_sha1(), k, int(key.size()), data.data(), data.size(), out.data(), &len) ||
        len != out.size())
        throw Engine::Error("HMAC failed");
    return out;
}

std::string ToHex(ByteView data) {
    static const char kDigits[] = "0123456789abcdef";
    std::string s(data.size() * 2, '0');
    for (size_t i = 0; i < data.size(); ++i) {
        // Byte 0x3f gives 3 from the shift and 15 from the mask, so "3f"; byte i fills places 2i
        // and 2i+1.
        s[2 * i] = kDigits[data[i] >> 4];
        s[2 * i + 1] = kDigits[data[i] & 15];
    }
    return s;
}

Md5Stream::Md5Stream() : ctx_(EVP_MD_CTX_new()) {
    Reset();
}

Md5Stream::~Md5Stream() {
    EVP_MD_CTX_free(static_cast<EVP_MD_CTX*>(ctx_));
}

// Also serves the constructor, where ctx_ is null if the allocation failed. The same context is
// started again, which forgets whatever was added before.
void Md5Stream::Reset() {
    if (!ctx_ || !EVP_DigestInit_ex(static_cast<EVP_MD_CTX*>(ctx_), EVP_md5(), nullptr))
        throw Engine::Error("digest failed");
}

void Md5Stream::Add(ByteView data) {
    // An empty piece does not change a digest, so a view with no data behind it need not reach
    // OpenSSL.
    if (!data.empty()) EVP_DigestUpdate(static_cast<EVP_MD_CTX*>(ctx_), data.data(), data.size());
}

// Blocks read before a failure stay in the digest, so after an exception the stream needs a Reset
// before it is used for other data.
void Md5Stream::AddFile(const std::string& path) {
    std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) throw Engine::IoError("cannot open " + path + ": " + std::strerror(errno));
    std::vector<uint8_t> buf(64 * 1024);
    for (;;) {
        // A short count means the end or an error, which ferror tells apart. The bytes are added
        // first, so the last partial block counts; a file of exactly 65536 bytes takes a second,
        // empty read to end.
        size_t n = std::fread(buf.data(), 1, buf.size(), f.get());
        Add(ByteView(buf.data(), n));
        if (n < buf.size()) {
            if (std::ferror(f.get()))
                throw Engine::IoError("cannot read " + path + ": " + std::strerror(errno));
            break;
        }
    }
}

std::string Md5Stream::Hex() const {
    // A copy, so that more data may follow.
    std::unique_ptr<EVP_MD_CTX, CtxFree> copy(EVP_MD_CTX_new());
    Md5Digest out{};
    unsigned int len = 0;
    if (!copy || !EVP_MD_CTX_copy_ex(copy.get(), static_cast<EVP_MD_CTX*>(ctx_)) ||
        !EVP_DigestFinal_ex(copy.get(), out.data(), &len))
        throw Engine::Error("digest failed");
    return ToHex(out);
}

std::string Md5FileHex(const std::string& path) {
    Md5Stream md5;
    md5.AddFile(path);
    return md5.Hex();
}

}  // namespace qv
