// The bundle kind "Shader": the text of a shader in our format. It is compiled to a shader on
// the main thread; includes resolve against the client's own files.
#include "assets/AssetKinds.h"
#include "graphics/Shader.h"

namespace Engine {
namespace {

std::vector<Ref<Object>> Create(AssetData& data) {
    const std::string text(data.bytes.begin(), data.bytes.end());
    return {Ref<Object>(Shader::FromSource(text))};
}

}  // namespace

void RegisterShaderKind() {
    AssetKinds::Register("Shader", {nullptr, &Create});
}

}  // namespace Engine
