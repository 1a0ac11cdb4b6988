/*
 * Find asks Places for the candidates, turns each into a full path with PathOf and returns the
 * bytes of the first regular file. A place that cannot be resolved becomes an empty path, which
 * IsFile rejects, so the search simply moves on. Nothing is cached: a file that appears in the
 * update directory is seen by the next call.
 */
#include "core/ScriptPackLocator.h"

#include <sys/stat.h>

#include "base/Error.h"
#include "base/File.h"
#include "base/Format.h"
#include "base/Path.h"

namespace QVGame {
namespace {

// stat follows symbolic links, so a link to a file counts, while a directory of that name does
// not.
bool IsFile(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

ScriptPackLocator::ScriptPackLocator(std::string updateDir, std::string packageDir)
    : updateDir_(std::move(updateDir)), packageDir_(std::move(packageDir)) {}

void ScriptPackLocator::SetOrder(Order order) {
    order_ = std::move(order);
}

void ScriptPackLocator::SetDecode(Decode decode) {
    decode_ = std::move(decode);
}

std::vector<ScriptPackLocator::Place> ScriptPackLocator::DefaultOrder(const std::string& pack,
                                                                      const std::string& language) {
    const std::string plain = qv::FormatN("S/{0}", pack);
    // Pack "ui" with language "EN" gives "S/ui_en".
    const std::string localised = qv::FormatN("S/{0}_{1}", pack, qv::ToLowerAscii(language));
    return {{Root::Update, plain},
            {Root::Update, localised},
            {Root::Package, plain},
            {Root::Package, localised}};
}

std::vector<ScriptPackLocator::Place> ScriptPackLocator::Places(const std::string& pack,
                                                                const std::string& language) const {
    // An order that was set replaces the default entirely; the default places are not added after
    // it.
    return order_ ? order_(pack, language) : DefaultOrder(pack, language);
}

std::string ScriptPackLocator::PathOf(const Place& place) const {
    const std::string& root = place.root == Root::Update ? updateDir_ : packageDir_;
    if (root.empty() || place.path.empty()) return "";
    // The error becomes an empty path so that one bad entry does not end the whole search.
    try {
        return qv::SafeJoin(root, place.path);
    } catch (const Engine::ArgumentError&) {
        return "";
    }
}

std::optional<qv::Bytes> ScriptPackLocator::Find(const std::string& pack,
                                                 const std::string& language) const {
    for (const Place& place : Places(pack, language)) {
        const std::string path = PathOf(place);
        if (!IsFile(path)) continue;
        qv::Bytes bytes = qv::ReadFile(path);
        // Calling an empty std::function would throw, hence the test of decode_.
        if (place.root == Root::Package && decode_) decode_(bytes);
        return bytes;
    }
    return std::nullopt;
}

}  // namespace QVGame
