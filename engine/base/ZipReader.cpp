/*
 * Wraps a libzip handle: either constructor opens the archive and passes it to Init, which bounds
 * the entry count. Entry turns libzip's record into a ZipEntryInfo, and the streaming Read checks
 * the decompressed length against it; the Read that returns Bytes collects those pieces. The
 * handle is closed with zip_discard, since nothing is written.
 */
#include "base/ZipReader.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "base/Error.h"

namespace qv {

std::string ZipErrorText(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    // Copied, because the text belongs to the error object that zip_error_fini clears.
    std::string s = zip_error_strerror(&e);
    zip_error_fini(&e);
    return s;
}

namespace {

struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

}  // namespace

ZipReader::ZipReader(ByteView archive) : length_(archive.size()) {
    zip_error_t err;
    zip_error_init(&err);
    // The 0 tells libzip not to free the buffer, which stays the caller's.
    zip_source_t* src = zip_source_buffer_create(archive.data(), archive.size(), 0, &err);
    if (src) {
        zip_ = zip_open_from_source(src, ZIP_RDONLY, &err);
        // zip_open_from_source takes over the source only when it succeeds.
        if (!zip_) zip_source_free(src);
    }
    if (!zip_) {
        std::string why = zip_error_strerror(&err);
        zip_error_fini(&err);
        throw Engine::FormatError("not a zip archive: " + why);
    }
    zip_error_fini(&err);
    Init("archive in memory");
}

ZipReader::ZipReader(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw Engine::IoError("cannot open " + path + ": " + std::strerror(errno));
    // Must be set before Init, which derives the entry limit from it.
    length_ = uint64_t(st.st_size);
    int code = 0;
    zip_ = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!zip_) {
        // Trouble reaching the file is an IoError; the remaining codes count as a bad archive.
        if (code == ZIP_ER_OPEN || code == ZIP_ER_READ || code == ZIP_ER_NOENT)
            throw Engine::IoError("cannot open " + path + ": " + ZipErrorText(code));
        throw Engine::FormatError("not a zip archive: " + path + ": " + ZipErrorText(code));
    }
    Init(path);
}

void ZipReader::Init(const std::string& what) {
    // In a 100-byte archive at most 100 / 46 = 2 entries pass the test below.
    zip_int64_t n = zip_get_num_entries(zip_, 0);
    // Every entry takes at least a central record of 46 bytes.
    if (n < 0 || uint64_t(n) > length_ / 46) {
        // The destructor does not run when a constructor throws, so the handle is released here.
        zip_discard(zip_);
        zip_ = nullptr;
        throw Engine::FormatError("damaged zip archive: " + what + ": entry count");
    }
    count_ = size_t(n);
}

ZipReader::~ZipReader() {
    if (zip_) zip_discard(zip_);
}

ZipEntryInfo ZipReader::Entry(size_t index) const {
    if (index >= count_)
        throw Engine::ArgumentError("zip entry " + std::to_string(index) + " out of range");
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip_, index, ZIP_FL_ENC_GUESS, &st) != 0 || !st.name)
        throw Engine::FormatError("damaged zip entry " + std::to_string(index) + ": " +
                                  zip_strerror(zip_));
    ZipEntryInfo info;
    info.name = st.name;
    // A size libzip does not know becomes 0, and Read then rejects the entry at its first byte.
    info.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    info.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    info.isDir = !info.name.empty() && (info.name.back() == '/' || info.name.back() == '\\');
    if (info.compressedSize > length_)
        throw Engine::FormatError("damaged zip entry " + info.name + ": size past the archive");
    return info;
}

void ZipReader::Read(size_t index, size_t chunk, const std::function<void(ByteView)>& sink) const {
    const ZipEntryInfo info = Entry(index);
    std::unique_ptr<zip_file_t, FileCloser> f(zip_fopen_index(zip_, index, 0));
    if (!f)
        throw Engine::FormatError("cannot read zip entry " + info.name + ": " + zip_strerror(zip_));
    // With an empty buffer zip_fread would return 0, which the loop takes for the end of the data.
    Bytes buf(std::max<size_t>(chunk, 1));
    uint64_t total = 0;
    for (;;) {
        zip_int64_t n = zip_fread(f.get(), buf.data(), buf.size());
        if (n < 0)
            throw Engine::FormatError("damaged zip entry " + info.name + ": " +
                                      zip_file_strerror(f.get()));
        if (n == 0) break;
        total += uint64_t(n);
        // Tested before the sink gets the piece, so it never receives more than the recorded size.
        // Earlier pieces are already delivered: with a recorded size of 10, chunks of 4 and 12
        // real bytes, the sink has 8 when this throws.
        if (total > info.size)
            throw Engine::FormatError("damaged zip entry " + info.name + ": longer than recorded");
        sink(ByteView(buf.data(), size_t(n)));
    }
    if (total != info.size)
        throw Engine::FormatError("damaged zip entry " + info.name + ": shorter than recorded");
}

Bytes ZipReader::Read(size_t index) const {
    Bytes out;
    Read(index, 64 * 1024, [&](ByteView b) { out.insert(out.end(), b.begin(), b.end()); });
    return out;
}

}  // namespace qv
