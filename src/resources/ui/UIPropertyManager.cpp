/*
 * Stores custom UI properties as text in two levels: a master key naming the element, then the
 * property name. The package hook feeds RegisterUiObject, which walks a dotted path to find the
 * element that owns the value. The dispose hook removes a panel's entry when the panel goes.
 * Lookups never create entries and give nullopt or false for what is missing.
 */
#include "resources/ui/UIPropertyManager.h"

#include "ui/Package.h"

namespace QVGame {

// Without isReplace the first value stays; with it the last one wins.
void UIPropertyManager::CustomData::AddProperty(const std::string& key, const std::string& value,
                                                bool isReplace) {
    auto it = m_propertys.find(key);
    if (it == m_propertys.end())
        m_propertys.emplace(key, value);
    else if (isReplace)
        it->second = value;
}

// This is the live map: changes through it alter the stored properties, and the reference ends
// when the master's entry is erased.
std::map<std::string, std::string>& UIPropertyManager::CustomData::GetPropertys() {
    return m_propertys;
}

std::optional<std::string> UIPropertyManager::CustomData::GetProperty(
    const std::string& key) const {
    auto it = m_propertys.find(key);
    if (it == m_propertys.end()) return std::nullopt;
    return it->second;
}

bool UIPropertyManager::CustomData::HasProperty(const std::string& key) const {
    return m_propertys.count(key) != 0;
}

void UIPropertyManager::CustomData::Clear() {
    m_propertys.clear();
}

UIPropertyManager::UIPropertyManager() = default;

UIPropertyManager* UIPropertyManager::instance() {
    // The hooks are set inside the one-time initialiser, so properties are recorded only from the
    // first call on. They capture the raw pointer, which the extra reference keeps valid.
    static UIPropertyManager* s = [] {
        auto* m = new UIPropertyManager();
        m->AddRef();  // lives for the process
        UI::Package::SetCustomPropertyHook(
            [m](UI::Panel* owner, const std::string& path, const std::string& value) {
                m->RegisterUiObject(owner, path, value);
            });
        UI::Panel::SetDisposeHook([m](UI::Panel* panel) { m->UnregisterUiObject(panel); });
        return m;
    }();
    return s;
}

void UIPropertyManager::RegisterUiObject(UI::Element* obj, const std::string& path,
                                         const std::string& value) {
    if (!obj || !IsEnabled || path.empty()) return;
    UI::Element* owner = obj;
    std::string key;
    size_t start = 0;
    // For "list.item.color", if "list" and "item" are panels and "item" has no child "color", the
    // value is stored on "item" under "color". If "list" itself is missing, it goes to obj under
    // "list". If every part is found, the last child owns it under its own name.
    while (true) {
        const size_t dot = path.find('.', start);
        const bool last = dot == std::string::npos;
        key = path.substr(start, last ? std::string::npos : dot - start);
        auto* panel = dynamic_cast<UI::Panel*>(owner);
        UI::Element* child = panel ? panel->GetChild(key) : nullptr;
        // A child that is no component cannot be walked through: the walk ends as if missing.
        if (!child || (!last && !dynamic_cast<UI::Panel*>(child))) break;
        owner = child;
        if (last) break;
        start = dot + 1;
    }
    AddProperty(GetMasterKey(owner), key, value, true);
}

void UIPropertyManager::UnregisterUiObject(UI::Element* obj) {
    if (!obj || !IsEnabled) return;
    m_masterDict.erase(GetMasterKey(obj));
}

// Entries stored under one setting of IsUseId are not found under the other, so the setting must
// not change while the table holds entries. The empty key stands for no element.
std::string UIPropertyManager::GetMasterKey(UI::Element* obj) const {
    if (!obj) return "";
    return IsUseId ? obj->id() : std::to_string(obj->GetInstanceID());
}

void UIPropertyManager::AddProperty(const std::string& master, const std::string& key,
                                    const std::string& value, bool isReplace) {
    // Checked before operator[] below, which would otherwise create an entry for an empty master.
    if (master.empty() || key.empty()) return;
    m_masterDict[master].AddProperty(key, value, isReplace);
}

// Writing through this reference bypasses the empty-key checks of AddProperty.
std::map<std::string, UIPropertyManager::CustomData>& UIPropertyManager::GetMasterDict() {
    return m_masterDict;
}

std::optional<std::string> UIPropertyManager::GetProperty(const std::string& master,
                                                          const std::string& key) const {
    if (master.empty() || key.empty()) return std::nullopt;
    auto it = m_masterDict.find(master);
    return it == m_masterDict.end() ? std::nullopt : it->second.GetProperty(key);
}

// A null obj becomes the empty key, which the overload above answers with nullopt.
std::optional<std::string> UIPropertyManager::GetProperty(UI::Element* obj,
                                                          const std::string& key) const {
    return GetProperty(GetMasterKey(obj), key);
}

bool UIPropertyManager::HasProperty(const std::string& master, const std::string& key) const {
    if (master.empty() || key.empty()) return false;
    auto it = m_masterDict.find(master);
    return it != m_masterDict.end() && it->second.HasProperty(key);
}

void UIPropertyManager::RemoveMaster(const std::string& master) {
    m_masterDict.erase(master);
}

void UIPropertyManager::RemoveMaster(UI::Element* obj) {
    RemoveMaster(GetMasterKey(obj));
}

// The hooks stay installed, so properties that arrive later are recorded again.
void UIPropertyManager::Clear() {
    m_masterDict.clear();
}

}  // namespace QVGame
