#pragma once
// One property sheet per shader, made on first request and kept until Release. The sheets and
// their materials belong to the factory.
#include <map>
#include <string>

#include "graphics/Shader.h"
#include "render/post/PropertySheet.h"

namespace QVGame {

class PropertySheetFactory : public Engine::RefCounted {
public:
    PropertySheetFactory();
    ~PropertySheetFactory() override;

    // The sheet of the registered shader of that name; an unregistered name raises.
    PropertySheet* Get(const std::string& shaderName);
    // None for a missing shader. A new sheet's material is named "PostProcess - {0}" with the
    // last part of the shader's name.
    PropertySheet* Get(Engine::Shader* shader);
    void Release();

private:
    std::map<Engine::Shader*, Engine::Ref<PropertySheet>> m_Sheets;
};

}  // namespace QVGame
