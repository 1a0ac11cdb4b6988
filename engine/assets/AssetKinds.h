#pragma once
// The hook through which asset kinds plug into bundles. A bundle entry names its kind ("Texture2D",
// "TextAsset", ...); the kind turns the entry's payload into objects. Modules after this one
// (graphics: images, later meshes, materials, shaders, audio) register their kinds from a static
// initialiser, so the bundle format never changes for a new kind. An entry of a kind that is not
// registered opens fine and loads as none.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "base/Bytes.h"
#include "base/Ref.h"
#include "scene/Object.h"

namespace qv {
class AssetResolver;
}

namespace Engine {

// One entry on its way to becoming objects.
struct QV_HIDDEN AssetData {
    std::string path;                       // as in the bundle, "Textures/Logo.png"
    std::string name;                       // the bare name, "Logo"
    std::string type;                       // the class the entry gives, "Engine.Texture2D"
    qv::Bytes bytes;                        // the payload, checked against its checksum
    std::shared_ptr<void> decoded;          // what the kind's decode made of the bytes, or null
    std::vector<std::string> subPaths;      // the names of the entry's sub-assets, in order
    qv::AssetResolver* resolver = nullptr;  // binds stored references to other assets
};

struct QV_HIDDEN AssetKind {
    // Optional. Any thread (a worker for asynchronous loads): plain decoding of the payload, such
    // as an image to pixels. It must touch no Lua state and no scene object. Null or a raised
    // error means damaged data.
    std::function<std::shared_ptr<void>(const qv::Bytes& payload)> decode;
    // Main thread: the asset, then one object for each sub-asset in the order of subPaths.
    // Empty, or a null first object, means damaged data; an error raised names the reason.
    std::function<std::vector<Ref<Object>>(AssetData& data)> create;
};

class QV_HIDDEN AssetKinds {
public:
    // A second registration of the same name replaces the first.
    static void Register(const std::string& kind, AssetKind description);
    // Null when the kind is unknown. Safe from any thread.
    static std::shared_ptr<const AssetKind> Find(const std::string& kind);
};

}  // namespace Engine
