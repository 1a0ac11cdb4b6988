#pragma once
// The XXTEA block cipher (corrected block TEA) over bytes and over 32-bit words. Keys are
// 128 bits: a shorter key is filled up with zeros, a longer one is cut. Stateless; any thread.
#include <cstdint>
#include <vector>

namespace QVGame {

class XXTEA {
public:
    // Data travels with its byte length in one more word: 5 bytes give 12. Bytes pack into
    // words little-endian. Empty data comes back as it is.
    static std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& Data,
                                        const std::vector<uint8_t>& Key);
    // A length word larger than the data (a wrong key, damaged data) raises
    // Engine::FormatError; a smaller wrong one gives garbage, as nothing can tell.
    static std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& Data,
                                        const std::vector<uint8_t>& Key);

    // In place on v, which is also returned; fewer than two words are left as they are.
    static std::vector<uint32_t> Encrypt(std::vector<uint32_t>& v, const std::vector<uint32_t>& k);
    static std::vector<uint32_t> Decrypt(std::vector<uint32_t>& v, const std::vector<uint32_t>& k);
};

}  // namespace QVGame
