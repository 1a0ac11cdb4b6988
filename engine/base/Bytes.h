#pragma once
// The byte buffer shared by the file, digest and archive helpers, and a view of text as bytes.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView AsBytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}
inline std::string AsText(ByteView b) {
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

}  // namespace qv
