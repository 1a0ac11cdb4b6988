// The kinds this module knows itself: text and raw bytes, node-tree templates, data assets and
// audio clips (Ogg Vorbis payloads, decoded by the worker).
#include <map>

#include "assets/AssetKinds.h"
#include "assets/AudioClip.h"
#include "assets/OggVorbis.h"
#include "assets/Template.h"
#include "assets/TextAsset.h"

namespace Engine {
namespace {

std::string Text(const AssetData& d) {
    return std::string(d.bytes.begin(), d.bytes.end());
}

std::vector<Ref<Object>> CreateText(AssetData& d) {
    Ref<TextAsset> t(new TextAsset());
    t->name(d.name);
    // Moves the payload out, so d.bytes must not be read afterwards.
    t->SetBytes(std::move(d.bytes));
    return {Ref<Object>(t.Raw())};
}

std::vector<Ref<Object>> CreateTemplate(AssetData& d) {
    auto root = qv::Template::Load(Text(d), d.path, d.resolver);
    return {Ref<Object>(root.Raw())};
}

std::vector<Ref<Object>> CreateData(AssetData& d) {
    auto object = qv::Template::LoadData(Text(d), d.path, d.resolver);
    // A name stored in the data wins; the entry's bare name only fills an empty one.
    if (object->name().empty()) object->name(d.name);
    return {object};
}

std::shared_ptr<void> DecodeAudio(const qv::Bytes& payload) {
    // The label is fixed because a decode function gets the payload alone, without the entry's
    // name.
    return std::make_shared<DecodedAudio>(DecodeOggVorbis(payload, "audio clip"));
}

std::vector<Ref<Object>> CreateAudio(AssetData& d) {
    auto decoded = std::static_pointer_cast<DecodedAudio>(d.decoded);
    // Decodes here, on the calling thread, when no decoded result came with the entry.
    if (!decoded) decoded = std::static_pointer_cast<DecodedAudio>(DecodeAudio(d.bytes));
    // The samples are moved out, so one decoded result serves for one clip.
    auto clip = AudioClip::FromSamples(d.name, decoded->channels, decoded->frequency,
                                       std::move(decoded->samples));
    return {Ref<Object>(clip.Raw())};
}

}  // namespace

// Fills the map it is given instead of calling AssetKinds::Register: it runs while the registry's
// static is still being initialised, and Register would enter that initialisation again.
void RegisterBuiltInKinds(std::map<std::string, std::shared_ptr<const AssetKind>>& kinds) {
    // A null decode leaves all the work to create on the main thread; of these kinds only
    // AudioClip has a part for the worker.
    kinds["TextAsset"] = std::make_shared<const AssetKind>(AssetKind{nullptr, &CreateText});
    kinds["Template"] = std::make_shared<const AssetKind>(AssetKind{nullptr, &CreateTemplate});
    kinds["Data"] = std::make_shared<const AssetKind>(AssetKind{nullptr, &CreateData});
    kinds["AudioClip"] = std::make_shared<const AssetKind>(AssetKind{&DecodeAudio, &CreateAudio});
}

}  // namespace Engine
