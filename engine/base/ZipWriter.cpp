/*
 * Collects entries in a libzip handle and writes the archive in one go at Finish. AddFile and
 * AddBytes each make a source, add it under its name and pass the index to Added, which sets
 * compression and time and counts the entry. Finish gives up the handle whether it succeeds or
 * throws, and a null zip_ then marks the writer as finished, so entries must be added before it.
 */
#include "base/ZipWriter.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>

#include "base/Error.h"
#include "base/File.h"
#include "base/ZipReader.h"

namespace qv {
namespace {

// An archive with no entries is its end record alone; libzip would rather delete the file.
const uint8_t kEmptyArchive[22] = {0x50, 0x4b, 0x05, 0x06};

}  // namespace

ZipWriter::ZipWriter(const std::string& path, int level) : path_(path), level_(level) {
    if (level < 0 || level > 9)
        throw Engine::ArgumentError("compression level " + std::to_string(level) +
                                    " is outside 0 to 9");
    int code = 0;
    // With ZIP_TRUNCATE libzip neither reads nor touches an existing file before closing.
    zip_ = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip_) throw Engine::IoError("cannot create " + path + ": " + ZipErrorText(code));
}

ZipWriter::~ZipWriter() {
    if (zip_) zip_discard(zip_);
}

void ZipWriter::Added(long long index, const std::string& name, std::time_t mtime) {
    // A negative index is a failed zip_file_add, such as one for a duplicate name; both adders
    // leave the report to this line.
    if (index < 0) throw Engine::ArgumentError("cannot add " + name + ": " + zip_strerror(zip_));
    const zip_uint64_t i = zip_uint64_t(index);
    // libzip reads level 0 as its default level, not as no compression, so storing has to be
    // chosen by the method.
    const zip_int32_t method = level_ == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    if (zip_set_file_compression(zip_, i, method, zip_uint32_t(level_)) != 0 ||
        zip_file_set_mtime(zip_, i, mtime, 0) != 0)
        throw Engine::Error("cannot add " + name + ": " + zip_strerror(zip_));
    ++entries_;
}

void ZipWriter::AddFile(const std::string& name, const std::string& sourcePath, std::time_t mtime) {
    // Start 0 and length -1 take the whole file.
    zip_source_t* src = zip_source_file(zip_, sourcePath.c_str(), 0, -1);
    if (!src) throw Engine::IoError("cannot read " + sourcePath + ": " + zip_strerror(zip_));
    zip_int64_t i = zip_file_add(zip_, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    // zip_file_add takes over the source only when it succeeds.
    if (i < 0) zip_source_free(src);
    Added(i, name, mtime);
}

void ZipWriter::AddBytes(const std::string& name, ByteView data, std::time_t mtime) {
    // The source owns a copy (freed by libzip), so the caller's bytes may go before Finish.
    void* copy = data.empty() ? nullptr : std::malloc(data.size());
    if (!data.empty() && !copy) throw Engine::Error("cannot add " + name + ": out of memory");
    if (copy) std::memcpy(copy, data.data(), data.size());
    // The final 1 makes the source free the copy with free(), which is why it comes from malloc.
    zip_source_t* src = zip_source_buffer(zip_, copy, data.size(), 1);
    if (!src) {
        std::free(copy);
        throw Engine::Error("cannot add " + name + ": " + zip_strerror(zip_));
    }
    zip_int64_t i = zip_file_add(zip_, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    // The source owns the copy by now, so freeing the source frees both.
    if (i < 0) zip_source_free(src);
    Added(i, name, mtime);
}

void ZipWriter::Finish() {
    if (!zip_) throw Engine::Error("zip archive " + path_ + " is already finished");
    if (entries_ == 0) {
        zip_discard(zip_);
        zip_ = nullptr;
        WriteFileAtomic(path_, ByteView(kEmptyArchive, sizeof kEmptyArchive));
        return;
    }
    // A failed zip_close leaves the handle open; its error text is copied before the discard
    // destroys it.
    if (zip_close(zip_) != 0) {
        std::string why = zip_strerror(zip_);
        zip_discard(zip_);
        zip_ = nullptr;
        throw Engine::IoError("cannot write " + path_ + ": " + why);
    }
    zip_ = nullptr;
}

}  // namespace qv
