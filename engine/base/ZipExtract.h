#pragma once
// Extracting a zip file into a folder. Entry names are not trusted: one that is absolute or
// climbs out with ".." raises Engine::ArgumentError before anything is written for it. Each file
// replaces an old one whole. Any thread; the callback runs on the calling thread.
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

#include "base/ZipReader.h"

namespace qv {

// After each entry: its index, the entry count and the entry. A stop flag that becomes true ends
// the extraction before the next entry with Engine::Error. A missing archive raises IoError, a
// damaged one FormatError.
using ZipEntryDone = std::function<void(size_t index, size_t count, const ZipEntryInfo& entry)>;
void ExtractZip(const std::string& zipPath, const std::string& folder, const ZipEntryDone& done,
                const std::atomic<bool>* stop = nullptr);

}  // namespace qv
