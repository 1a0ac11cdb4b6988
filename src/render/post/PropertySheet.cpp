/*
 * Wraps one material and its property block; the keyword calls do nothing once the material is
 * gone.
 */
#include "render/post/PropertySheet.h"

#include "core/Memory.h"

namespace QVGame {

PropertySheet::PropertySheet(Engine::Material* material)
    : m_properties(new Engine::MaterialPropertyBlock()), m_material(material) {}

PropertySheet::~PropertySheet() {
    Release();
}

Engine::MaterialPropertyBlock* PropertySheet::properties() const {
    return m_properties.Get();
}

Engine::Material* PropertySheet::material() const {
    return m_material.Get();
}

void PropertySheet::ClearKeywords() {
    if (m_material) m_material->shaderKeywords({});
}

void PropertySheet::EnableKeyword(const std::string& keyword) {
    if (m_material) m_material->EnableKeyword(keyword);
}

void PropertySheet::DisableKeyword(const std::string& keyword) {
    if (m_material) m_material->DisableKeyword(keyword);
}

void PropertySheet::Release() {
    // The factory calls this before it drops the sheet, and the destructor calls it again, so it
    // must tolerate a second run.
    Memory::DestroyNull(m_material);
}

}  // namespace QVGame
