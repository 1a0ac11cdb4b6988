#pragma once
// One full-screen pass's material with a property block. The sheet owns its material: Release
// destroys it (the block stays), and so does the sheet's end.
#include <string>

#include "graphics/Material.h"
#include "graphics/MaterialPropertyBlock.h"

namespace QVGame {

class PropertySheet : public Engine::RefCounted {
public:
    explicit PropertySheet(Engine::Material* material);
    ~PropertySheet() override;

    QV_PROPERTY Engine::MaterialPropertyBlock* properties() const;
    QV_PROPERTY Engine::Material* material() const;
    void ClearKeywords();
    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    void Release();

private:
    Engine::Ref<Engine::MaterialPropertyBlock> m_properties;
    Engine::Ref<Engine::Material> m_material;
};

}  // namespace QVGame
