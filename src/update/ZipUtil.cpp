/*
 * Puts gzip and zlib streams, zip reading, extraction and zip writing behind static calls. The
 * functions that answer a bool test their input first, then work inside a try block that turns a
 * standard exception into a log entry and false; the stream functions and UnZipByBuffer let
 * exceptions through. UnZip and UnZipInThread share Extract and differ in the progress callback
 * and in how they report the outcome. ZipFolder and ZipFile refuse to write over their own input
 * before they create a writer, and the archive is complete after Finish.
 */
#include "update/ZipUtil.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <functional>

#include "base/Deflate.h"
#include "base/DirWalk.h"
#include "base/Error.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Path.h"
#include "base/ZipExtract.h"
#include "base/ZipReader.h"
#include "base/ZipWriter.h"

namespace QVGame {
namespace {

namespace fs = std::filesystem;

// The gzip level of Compress_GZip; Compress_Deflate keeps the library's default.
constexpr int kGzipLevel = 6;

// stat follows links, so a link to a file passes; a missing path or a directory does not.
bool IsFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

void LogException(const std::exception& e) {
    qv::Log(qv::LogType::Exception, e.what());
}

// Extracts every entry; after each file, done is told the entry's compressed size.
void Extract(const std::string& input, const std::string& outputFolder,
             const std::function<void(uint64_t)>& done) {
    // "a/b.zip" without an output folder goes to "a"; a bare "b.zip" has an empty parent, which
    // the next line turns into the current directory.
    fs::path out = outputFolder.empty() ? fs::path(input).parent_path() : fs::path(outputFolder);
    if (out.empty()) out = fs::path(".");
    qv::ExtractZip(input, out.string(), [&](size_t, size_t, const qv::ZipEntryInfo& entry) {
        if (!entry.isDir && done) done(entry.compressedSize);
    });
}

// weakly_canonical accepts a path whose end does not exist yet, as an output usually does not, and
// makes "d/x.zip" and "d/./x.zip" equal.
bool SamePath(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec) && !ec;
}

}  // namespace

std::vector<uint8_t> ZipUtil::Compress_GZip(const std::vector<uint8_t>& data) {
    return qv::Deflate(data, qv::DeflateWrap::Gzip, kGzipLevel);
}

std::vector<uint8_t> ZipUtil::Decompress_GZip(const std::vector<uint8_t>& data) {
    return qv::Inflate(data, qv::DeflateWrap::Gzip);
}

// The result carries the zlib header and checksum, so it is neither bare deflate data nor a gzip
// stream; Decompress_Deflate is its counterpart.
std::vector<uint8_t> ZipUtil::Compress_Deflate(const std::vector<uint8_t>& data) {
    return qv::Deflate(data, qv::DeflateWrap::Zlib);
}

std::vector<uint8_t> ZipUtil::Decompress_Deflate(const std::vector<uint8_t>& data) {
    return qv::Inflate(data, qv::DeflateWrap::Zlib);
}

std::vector<uint8_t> ZipUtil::UnZipByBuffer(const std::vector<uint8_t>& buffer,
                                            const std::string& fileName) {
    if (buffer.empty()) return {};
    qv::ZipReader zip{qv::ByteView(buffer)};
    for (size_t i = 0; i < zip.Count(); ++i) {
        const std::string name = qv::ToSlash(zip.Entry(i).name);
        // "d\a.txt" was turned into "d/a.txt" and is compared as "a.txt". Without a slash rfind
        // gives npos, and npos + 1 wraps to 0, so the whole name is compared.
        if (!fileName.empty() && name.substr(name.rfind('/') + 1) != fileName) continue;
        std::vector<uint8_t> out;
        zip.Read(i, UnzipByteBufferSize,
                 [&](qv::ByteView b) { out.insert(out.end(), b.begin(), b.end()); });
        return out;
    }
    return {};
}

bool ZipUtil::UnZipDataToDict(const std::vector<uint8_t>& fileData,
                              std::map<std::string, std::vector<uint8_t>>& dataMap) {
    if (fileData.empty()) return false;
    try {
        qv::ZipReader zip{qv::ByteView(fileData)};
        for (size_t i = 0; i < zip.Count(); ++i) {
            const std::string key = zip.Entry(i).name;
            // This also covers a name repeated inside the archive: its first entry wins. Keys are
            // the raw entry names, with no change of separators.
            if (dataMap.count(key)) {
                qv::LogError(qv::FormatN("dataMap has already contains the key {0}, skip", key));
                continue;
            }
            // Filled completely before it enters the map, so an entry whose read throws leaves no
            // partial value behind.
            std::vector<uint8_t> bytes;
            zip.Read(i, UnzipByteBufferSize,
                     [&](qv::ByteView b) { bytes.insert(bytes.end(), b.begin(), b.end()); });
            dataMap.emplace(key, std::move(bytes));
        }
        return true;
    } catch (const std::exception& e) {
        LogException(e);
        return false;
    }
}

bool ZipUtil::UnZip(const std::string& inputFilePath, const std::string& outputFolder) {
    if (!IsFile(inputFilePath)) return false;
    try {
        Extract(inputFilePath, outputFolder, nullptr);
        return true;
    } catch (const std::exception& e) {
        LogException(e);
        return false;
    }
}

bool ZipUtil::UnZipInThread(const std::string& inputFilePath, const std::string& outputFolder,
                            Engine::Callback<void(int64_t, int64_t)> onUnzipUpdate,
                            Engine::Callback<void(std::string)> onResult) {
    // The caller hears of a missing file through onResult as well as the return value, so a
    // worker's result need not be inspected.
    if (!IsFile(inputFilePath)) {
        onResult(qv::FormatN("No file exists at {0}", inputFilePath));
        return false;
    }
    try {
        // The total is the length of the archive file, headers included, while current adds up
        // compressed entry sizes. For a 1000-byte archive with entries of 300 and 500 the reports
        // are (300, 1000), (800, 1000) and a closing (800, 1000), so completion must be taken from
        // onResult, not from equal figures.
        const int64_t total = int64_t(fs::file_size(inputFilePath));
        int64_t current = 0;
        Extract(inputFilePath, outputFolder, [&](uint64_t compressed) {
            current += int64_t(compressed);
            onUnzipUpdate(current, total);
        });
        onUnzipUpdate(current, total);
        onResult("");
        return true;
    } catch (const std::exception& e) {
        LogException(e);
        onResult(e.what());
        return false;
    }
}

bool ZipUtil::ZipFolder(const std::string& inputFolder, const std::string& outputPath,
                        int32_t compressionLevel) {
    std::error_code ec;
    if (inputFolder.empty() || !fs::is_directory(inputFolder, ec) || outputPath.empty())
        return false;
    try {
        // Thrown inside the try block so that it is logged like other failures, and before the
        // writer exists so that the input stays untouched.
        if (SamePath(inputFolder, outputPath))
            throw Engine::ArgumentError("cannot zip " + inputFolder + " onto itself");
        qv::ZipWriter zip(outputPath, compressionLevel);
        // With or without a final slash, the folder "/a/b" gives the prefix "/a/b/", so
        // "/a/b/c/d.txt" is stored as "c/d.txt".
        const std::string prefix = inputFolder.back() == '/' ? inputFolder : inputFolder + "/";
        const fs::path self = fs::weakly_canonical(outputPath);
        const std::time_t now = std::time(nullptr);
        // Folders get no entry of their own, so an empty one leaves no trace in the archive. The
        // files share one timestamp, taken before the walk.
        qv::WalkDir(inputFolder, {}, [&](const qv::DirEntry& e) {
            // The archive being replaced may lie inside the folder: never read it into itself.
            if (e.isDir || fs::weakly_canonical(e.path) == self) return;
            zip.AddFile(e.path.substr(prefix.size()), e.path, now);
        });
        zip.Finish();
        return true;
    } catch (const std::exception& e) {
        LogException(e);
        return false;
    }
}

bool ZipUtil::ZipFile(const std::string& inputFilePath, const std::string& outputPath,
                      int32_t compressionLevel) {
    if (!IsFile(inputFilePath) || outputPath.empty()) return false;
    try {
        if (SamePath(inputFilePath, outputPath))
            throw Engine::ArgumentError("cannot zip " + inputFilePath + " onto itself");
        qv::ZipWriter zip(outputPath, compressionLevel);
        // The folder part is dropped: "/x/a.txt" becomes the entry "a.txt", stamped with the
        // current time rather than the file's own.
        zip.AddFile(fs::path(inputFilePath).filename().string(), inputFilePath, std::time(nullptr));
        zip.Finish();
        return true;
    } catch (const std::exception& e) {
        LogException(e);
        return false;
    }
}

}  // namespace QVGame
