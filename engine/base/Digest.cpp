#include "base/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/Error.h"

namespace qv {
namespace {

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
        s[2 * i] = kDigits[data[i] >> 4];
        s[2 * i + 1] = kDigits[data[i] & 15];
    }
    return s;
}

std::string Md5FileHex(const std::string& path) {
    std::unique_ptr<FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    if (!f) throw Engine::IoError("cannot open " + path + ": " + std::strerror(errno));
    std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || !EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr))
        throw Engine::Error("digest failed");
    std::vector<uint8_t> buf(64 * 1024);
    for (;;) {
        size_t n = std::fread(buf.data(), 1, buf.size(), f.get());
        if (n > 0) EVP_DigestUpdate(ctx.get(), buf.data(), n);
        if (n < buf.size()) {
            if (std::ferror(f.get()))
                throw Engine::IoError("cannot read " + path + ": " + std::strerror(errno));
            break;
        }
    }
    Md5Digest out{};
    unsigned int len = 0;
    if (!EVP_DigestFinal_ex(ctx.get(), out.data(), &len)) throw Engine::Error("digest failed");
    return ToHex(out);
}

}  // namespace qv
