#pragma once
// Compression for the framework and for scripts: gzip and zlib streams in memory, reading
// entries of a zip held in memory, extracting a zip file into a folder and zipping a file or a
// folder. Synchronous and stateless; any thread (UnZipInThread is meant for a worker, and its
// callbacks run on the calling thread).
//
// Entry names are not trusted: one that is absolute or climbs out with ".." fails the
// extraction before anything is written for it. Extracted files replace old ones whole. A zip
// being written only replaces its target once complete, so a failure destroys nothing. The
// operations that answer a bool log their failure; the in-memory ones raise
// Engine::FormatError for damaged data. "No result" is an empty array or text.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/Callback.h"

namespace QVGame {

class ZipUtil {
public:
    // Copy buffers of the file operations and of the in-memory archive reads.
    static constexpr uint32_t UnzipFileBufferSize = 10240;
    static constexpr uint32_t UnzipByteBufferSize = 4096;

    static std::vector<uint8_t> Compress_GZip(const std::vector<uint8_t>& data);
    static std::vector<uint8_t> Decompress_GZip(const std::vector<uint8_t>& data);
    static std::vector<uint8_t> Compress_Deflate(const std::vector<uint8_t>& data);
    static std::vector<uint8_t> Decompress_Deflate(const std::vector<uint8_t>& data);

    // The first entry whose name after its last separator is fileName (any entry when
    // fileName is ""); empty when none matches.
    static std::vector<uint8_t> UnZipByBuffer(const std::vector<uint8_t>& buffer,
                                              const std::string& fileName);
    // Every entry under its full name; a name already in dataMap is logged and keeps its bytes.
    // Entries read before a failure stay in dataMap.
    static bool UnZipDataToDict(const std::vector<uint8_t>& fileData,
                                std::map<std::string, std::vector<uint8_t>>& dataMap);

    // Into outputFolder, or the archive's own folder when that is "".
    static bool UnZip(const std::string& inputFilePath, const std::string& outputFolder);
    // As UnZip, reporting (compressed bytes done, archive length) after each file and once at
    // the end, then "" to onResult; a failure gives its message to onResult instead.
    static bool UnZipInThread(const std::string& inputFilePath, const std::string& outputFolder,
                              Engine::Callback<void(int64_t, int64_t)> onUnzipUpdate,
                              Engine::Callback<void(std::string)> onResult);

    // Entries are named relative to inputFolder with "/" separators; an archive written inside
    // the folder is left out. compressionLevel is 0 (store) to 9.
    static bool ZipFolder(const std::string& inputFolder, const std::string& outputPath,
                          int32_t compressionLevel);
    // One entry named by the file's name.
    static bool ZipFile(const std::string& inputFilePath, const std::string& outputPath,
                        int32_t compressionLevel);
};

}  // namespace QVGame
