/*
 * Compresses and expands whole buffers through zlib and turns its status codes into exceptions.
 * Deflate sizes its output once and finishes in a single call, while Inflate grows its output in
 * steps until the stream ends, fails or reaches the caller's limit. Both choose the format through
 * WindowBits and take their error wording from Message.
 */
#include "base/Deflate.h"

#include <zlib.h>

#include <string>

#include "base/Error.h"

namespace qv {
namespace {

// zlib's window-bits argument selects the wrapper.
int WindowBits(DeflateWrap wrap) {
    // A negative value means bare data without header or checksum, and 16 added means gzip. With
    // MAX_WBITS at 15 the results are -15, 15 and 31.
    switch (wrap) {
        case DeflateWrap::Raw:
            return -MAX_WBITS;
        case DeflateWrap::Zlib:
            return MAX_WBITS;
        default:
            return MAX_WBITS + 16;
    }
}

std::string Message(const z_stream& z, int rc) {
    // zlib's own text is the most specific, but not every failure sets it, hence the fallbacks.
    if (z.msg) return z.msg;
    if (rc == Z_MEM_ERROR) return "out of memory";
    if (rc == Z_BUF_ERROR) return "unexpected end of data";
    return "stream error " + std::to_string(rc);
}

constexpr size_t kChunk = 16 * 1024;

}  // namespace

Bytes Deflate(ByteView data, DeflateWrap wrap, int level) {
    if (level < -1 || level > 9)
        throw Engine::ArgumentError("compression level " + std::to_string(level) +
                                    " is outside -1 to 9");
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, WindowBits(wrap), 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw Engine::Error("deflate: cannot start the stream");
    // The bound depends on the level and wrapper, so it can be asked for only after deflateInit2.
    Bytes out(deflateBound(&z, uLong(data.size())));
    // One call suffices: the bound is what zlib guarantees for a single finishing pass.
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    int rc = deflate(&z, Z_FINISH);
    const size_t written = z.total_out;
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw Engine::Error("deflate: " + Message(z, rc));
    out.resize(written);
    return out;
}

Bytes Inflate(ByteView data, DeflateWrap wrap, const InflateOptions& options) {
    z_stream z{};
    if (inflateInit2(&z, WindowBits(wrap)) != Z_OK)
        throw Engine::Error("inflate: cannot start the stream");
    Bytes out;
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    int rc = Z_OK;
    for (;;) {
        const size_t used = out.size();
        // Tested before growing, so the step below is at least one byte and out never passes the
        // limit. With a limit of 20000 the first step is 16384 bytes and the second 3616; if the
        // stream has not ended by then, the third pass raises.
        if (used >= options.limit) {
            inflateEnd(&z);
            throw Engine::FormatError("inflate: output exceeds " + std::to_string(options.limit) +
                                      " bytes");
        }
        // Grow by what is actually produced, never by a size the input claims.
        out.resize(used + std::min(kChunk, options.limit - used));
        // Set anew in each pass, because resize may have moved the buffer.
        z.next_out = out.data() + used;
        z.avail_out = uInt(out.size() - used);
        rc = inflate(&z, Z_NO_FLUSH);
        // Drops the unused tail, so out.size() is the exact count produced and the next pass
        // continues from there.
        out.resize(out.size() - z.avail_out);
        if (rc == Z_STREAM_END) {
            // A further gzip member continues the same data.
            ByteView rest(z.next_in, z.avail_in);
            if (wrap != DeflateWrap::Gzip || !LooksLikeGzip(rest)) break;
            // The reset leaves next_in and avail_in alone, so reading goes on at the next member,
            // and out keeps growing towards the same limit.
            inflateReset(&z);
            continue;
        }
        if (rc == Z_OK) continue;
        // Z_BUF_ERROR only says that no progress was possible; with the output full, another pass
        // with more room can go on.
        if (rc == Z_BUF_ERROR && z.avail_out == 0) continue;
        std::string why = (rc == Z_BUF_ERROR && z.avail_in == 0)
                              ? std::string("unexpected end of data")
                              : Message(z, rc);
        inflateEnd(&z);
        throw Engine::FormatError("inflate: " + why);
    }
    // avail_in is what zlib left unread: 100 bytes given and 12 left make 88 consumed.
    if (options.consumed) *options.consumed = data.size() - z.avail_in;
    inflateEnd(&z);
    return out;
}

}  // namespace qv
