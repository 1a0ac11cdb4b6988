// The bundle file ("QVAB"), opened from bytes as a downloaded bundle is: header and index read
// and checked, then every entry's payload. The first byte of an input chooses its form: odd, the
// index checksum in the header is set to match the index, so that the fuzzer gets past it to
// the index itself; even, the rest is taken as it would arrive.
#include <zlib.h>

#include "Fuzz.h"
#include "assets/BundleFormat.h"
#include "base/Error.h"

namespace qvfuzz {
namespace {

void FixIndexChecksum(qv::Bytes& b) {
    if (b.size() < qv::BundleIndex::kHeaderSize) return;
    const uint64_t size = b[12] | b[13] << 8 | b[14] << 16 | uint64_t(b[15]) << 24;
    if (size > b.size() - qv::BundleIndex::kHeaderSize) return;
    const uint32_t crc = uint32_t(crc32(0, b.data() + qv::BundleIndex::kHeaderSize, uInt(size)));
    for (int i = 0; i < 4; ++i) b[16 + i] = uint8_t(crc >> (8 * i));
}

// What the bundle's users rely on without checking again.
void CheckIndex(const qv::BundleIndex& index, uint64_t fileSize) {
    Check(!index.name.empty(), "a bundle has a name");
    Check(index.payloadStart <= fileSize, "the payload starts inside the file");
    for (size_t i = 0; i < index.entries.size(); ++i) {
        const qv::BundleEntry& e = index.entries[i];
        Check(!e.path.empty(), "an entry has a path");
        Check(e.parent == -1 || (e.parent >= 0 && size_t(e.parent) < i &&
                                 index.entries[size_t(e.parent)].parent == -1),
              "a sub-asset follows an asset that is no sub-asset");
        Check(e.offset <= fileSize - index.payloadStart &&
                  e.size <= fileSize - index.payloadStart - e.offset,
              "an entry lies inside the file");
    }
}

void Feed(qv::ByteView input) {
    if (input.empty()) return;
    qv::Bytes bytes(input.begin() + 1, input.end());
    if (input[0] & 1) FixIndexChecksum(bytes);
    const uint64_t fileSize = bytes.size();
    auto source = qv::BundleSource::FromBytes(std::move(bytes));
    qv::BundleIndex index;
    try {
        index = source->ReadIndex();
    } catch (const Engine::FormatError&) {
        return;
    }
    CheckIndex(index, fileSize);
    for (const qv::BundleEntry& e : index.entries) {
        try {
            Check(source->Payload(index, e).size() == e.size, "a payload has its entry's size");
        } catch (const Engine::FormatError&) {
        }
    }
}

qv::Bytes Tagged(uint8_t tag, qv::Bytes b) {
    b.insert(b.begin(), tag);
    return b;
}

std::vector<qv::Bytes> Seeds() {
    qv::BundleWriter ui("ui/main");
    ui.AddDependency("shaders/shaders");
    ui.Add("atlas.png", "Texture", "Texture2D", {1, 2, 3, 4}, {{"atlas_0", "Sprite"}});
    ui.Add("main.json", "Text", "TextAsset", qv::Bytes(40, 'x'));
    qv::BundleWriter scene("maps/town");
    scene.SetSceneBundle(true);
    scene.Add("town.json", "Template", "Node", {'{', '}'});
    return {Tagged(1, ui.Build()), Tagged(0, scene.Build())};
}

}  // namespace
}  // namespace qvfuzz

QV_FUZZ_KIND("Bundle", qvfuzz::Feed, qvfuzz::Seeds);
