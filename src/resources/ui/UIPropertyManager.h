#pragma once
// Free-form text properties of UI objects: a table of keys to values per object, keyed by the
// object's instance id (or, with IsUseId, its UI id). Custom properties of a package component
// whose target child is missing land here, on the component or on the child component where
// the path stops; disposing a component drops its table. One instance for the process.
#include <map>
#include <optional>
#include <string>

#include "base/Ref.h"
#include "ui/Panel.h"

namespace QVGame {

class UIPropertyManager : public Engine::RefCounted {
public:
    class CustomData {
    public:
        void AddProperty(const std::string& key, const std::string& value, bool isReplace);
        std::map<std::string, std::string>& GetPropertys();
        // None when absent.
        std::optional<std::string> GetProperty(const std::string& key) const;
        bool HasProperty(const std::string& key) const;
        void Clear();

    private:
        std::map<std::string, std::string> m_propertys;
    };

    UIPropertyManager();
    QV_PROPERTY static UIPropertyManager* instance();
    bool IsEnabled = true;
    bool IsUseId = false;

    void RegisterUiObject(UI::Element* obj, const std::string& path, const std::string& value);
    void UnregisterUiObject(UI::Element* obj);
    std::string GetMasterKey(UI::Element* obj) const;
    void AddProperty(const std::string& master, const std::string& key, const std::string& value,
                     bool isReplace);
    std::map<std::string, CustomData>& GetMasterDict();
    std::optional<std::string> GetProperty(const std::string& master, const std::string& key) const;
    std::optional<std::string> GetProperty(UI::Element* obj, const std::string& key) const;
    bool HasProperty(const std::string& master, const std::string& key) const;
    void RemoveMaster(const std::string& master);
    void RemoveMaster(UI::Element* obj);
    void Clear();

private:
    std::map<std::string, CustomData> m_masterDict;
};

}  // namespace QVGame
