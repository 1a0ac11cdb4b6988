#pragma once
// Deflate streams (RFC 1951) in memory, bare, in the zlib wrapper (RFC 1950) or as gzip
// (RFC 1952), on zlib.
#include <cstddef>
#include <cstdint>

#include "base/Bytes.h"

namespace qv {

enum class DeflateWrap { Raw, Zlib, Gzip };

// Compresses all of data into one stream. level is -1 (the library's default) or 0 to 9;
// anything else raises Engine::ArgumentError.
Bytes Deflate(ByteView data, DeflateWrap wrap, int level = -1);

struct InflateOptions {
    // Output beyond this many bytes raises, so that a small damaged or hostile input cannot
    // make us allocate without bound.
    size_t limit = SIZE_MAX;
    // Raw only: where the stream ended, for callers that read what follows it.
    size_t* consumed = nullptr;
};

// Expands one stream; consecutive gzip members are joined as the standard says. Bytes after the
// end of the stream are ignored. Damaged data, a wrong header or checksum, a stream that stops
// before its end (truncated input) or output past the limit raise Engine::FormatError.
Bytes Inflate(ByteView data, DeflateWrap wrap, const InflateOptions& options = {});

// Whether data begins like a gzip member (its two magic bytes).
inline bool LooksLikeGzip(ByteView data) {
    return data.size() >= 2 && data[0] == 0x1f && data[1] == 0x8b;
}

}  // namespace qv
