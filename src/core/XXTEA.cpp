#include "core/XXTEA.h"

#include <array>
#include <string>

#include "base/Error.h"

namespace QVGame {
namespace {

constexpr uint32_t kDelta = 0x9e3779b9;
using Key = std::array<uint32_t, 4>;

Key FixKey(const std::vector<uint32_t>& k) {
    Key key{};
    for (size_t i = 0; i < key.size() && i < k.size(); ++i) key[i] = k[i];
    return key;
}

uint32_t Mx(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e, const Key& k) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

std::vector<uint32_t> Pack(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> words((bytes.size() + 3) / 4, 0);
    for (size_t i = 0; i < bytes.size(); ++i) words[i / 4] |= uint32_t(bytes[i]) << (8 * (i % 4));
    return words;
}

std::vector<uint8_t> Unpack(const std::vector<uint32_t>& words, size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = uint8_t(words[i / 4] >> (8 * (i % 4)));
    return bytes;
}

}  // namespace

std::vector<uint32_t> XXTEA::Encrypt(std::vector<uint32_t>& v, const std::vector<uint32_t>& k) {
    const size_t n = v.size();
    if (n < 2) return v;
    const Key key = FixKey(k);
    uint32_t rounds = uint32_t(6 + 52 / n);
    uint32_t sum = 0, z = v[n - 1], y;
    do {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        size_t p = 0;
        for (; p < n - 1; ++p) {
            y = v[p + 1];
            z = v[p] += Mx(sum, y, z, p, e, key);
        }
        y = v[0];
        z = v[n - 1] += Mx(sum, y, z, p, e, key);
    } while (--rounds);
    return v;
}

std::vector<uint32_t> XXTEA::Decrypt(std::vector<uint32_t>& v, const std::vector<uint32_t>& k) {
    const size_t n = v.size();
    if (n < 2) return v;
    const Key key = FixKey(k);
    uint32_t rounds = uint32_t(6 + 52 / n);
    uint32_t sum = rounds * kDelta, y = v[0], z;
    do {
        const uint32_t e = (sum >> 2) & 3;
        size_t p = n - 1;
        for (; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= Mx(sum, y, z, p, e, key);
        }
        z = v[n - 1];
        y = v[0] -= Mx(sum, y, z, p, e, key);
        sum -= kDelta;
    } while (--rounds);
    return v;
}

std::vector<uint8_t> XXTEA::Encrypt(const std::vector<uint8_t>& Data,
                                    const std::vector<uint8_t>& Key) {
    if (Data.empty()) return Data;
    std::vector<uint32_t> words = Pack(Data);
    words.push_back(uint32_t(Data.size()));
    Encrypt(words, Pack(Key));
    return Unpack(words, words.size() * 4);
}

std::vector<uint8_t> XXTEA::Decrypt(const std::vector<uint8_t>& Data,
                                    const std::vector<uint8_t>& Key) {
    if (Data.empty()) return Data;
    std::vector<uint32_t> words = Pack(Data);
    Decrypt(words, Pack(Key));
    const size_t count = words.back();
    if (count > words.size() * 4)
        throw Engine::FormatError("XXTEA: length " + std::to_string(count) + " exceeds the " +
                                  std::to_string(words.size() * 4) + " bytes decrypted");
    return Unpack(words, count);
}

}  // namespace QVGame
