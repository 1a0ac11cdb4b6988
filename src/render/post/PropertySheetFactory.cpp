/*
 * Caches one sheet per shader, keyed by the shader's address, and destroys their materials
 * together.
 */
#include "render/post/PropertySheetFactory.h"

#include "base/Format.h"
#include "render/shader/ShaderManager.h"

namespace QVGame {

PropertySheetFactory::PropertySheetFactory() = default;

PropertySheetFactory::~PropertySheetFactory() {
    Release();
}

PropertySheet* PropertySheetFactory::Get(const std::string& shaderName) {
    return Get(ShaderManager::Get(shaderName));
}

PropertySheet* PropertySheetFactory::Get(Engine::Shader* shader) {
    if (!Engine::Object::IsValid(shader)) return nullptr;
    auto it = m_Sheets.find(shader);
    if (it != m_Sheets.end() && it->second) return it->second.Get();
    const std::string& full = shader->name();
    // "Hidden/QV/PostProcess/Uber" gives "PostProcess - Uber"; a name without a slash is used
    // whole.
    size_t slash = full.rfind('/');
    std::string shortName = slash == std::string::npos ? full : full.substr(slash + 1);
    Engine::Ref<Engine::Material> material(new Engine::Material(shader));
    material->name(qv::FormatN("PostProcess - {0}", shortName));
    Engine::Ref<PropertySheet> sheet(new PropertySheet(material.Get()));
    m_Sheets[shader] = sheet;
    return sheet.Get();
}

void PropertySheetFactory::Release() {
    // Each sheet is released before the map lets go of it, so its material is destroyed even if a
    // reference to the sheet is held elsewhere.
    for (auto& [shader, sheet] : m_Sheets)
        if (sheet) sheet->Release();
    m_Sheets.clear();
}

}  // namespace QVGame
