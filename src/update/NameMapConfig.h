#pragma once
// The package name map configuration, once unscrambled: "v1", an encoded flag, the data key
// when encoded, "name=scrambled" pairs, then after a line "keep" names present under their
// own names. Any other first line gives an empty map that still counts as present. A name
// twice in the mapped part, a data key that is no number, or fewer lines than the header needs
// raise Engine::FormatError. Stateless.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/Annotate.h"
#include "base/Bytes.h"

namespace QVGame {

class QV_HIDDEN QV_NOSLOT NameMapConfig {
public:
    bool encoded = false;
    int32_t dataKey = 0;
    std::map<std::string, std::string> names;  // packaged name to scrambled name
    std::vector<std::string> present;          // every name marked Local, in order
    // Index of the first line after "keep", -1 when there is none.
    int keepLine = -1;
    size_t namesBeforeKeep = 0;

    static NameMapConfig Parse(std::string_view text);
    // Written as the reader expects it, not yet scrambled.
    static std::string Write(bool encoded, int32_t dataKey,
                             const std::map<std::string, std::string>& names,
                             const std::vector<std::string>& keep);

    // Each byte below the length rounded down to a multiple of 4 is XORed with byte (i mod 4)
    // of the key, little-endian; fewer than 4 bytes stay as they are. Its own inverse.
    static void Scramble(qv::Bytes& bytes, uint32_t key);
    // The name of the configuration file for a package id: lower case, "." turned into "_".
    static std::string FileName(const std::string& packageId);
};

}  // namespace QVGame
