#pragma once
// Data for the editor's inspector. The game never reads them.
#include <string>

#include "base/Annotate.h"
#include "reflect/Type.h"

namespace QVGame {

// The label under which the inspector shows a field.
struct QV_HIDDEN CustomLabelAttribute {
    explicit CustomLabelAttribute(std::string name) : name(std::move(name)) {}
    std::string name;
};

// A marker.
struct QV_HIDDEN AutohookAttribute {};

}  // namespace QVGame

namespace QVEditor {

// A class and its drawing and height functions for a custom inspector.
struct QV_HIDDEN CustomUIAttribute {
    CustomUIAttribute(const Engine::TypeInfo* classType, std::string drawFunc,
                      std::string getHeightFunc)
        : classType(classType),
          drawFunc(std::move(drawFunc)),
          getHeightFunc(std::move(getHeightFunc)) {}
    const Engine::TypeInfo* classType;
    std::string drawFunc;
    std::string getHeightFunc;
};

// Shows a field as an editable list.
struct QV_HIDDEN EditableListAttribute {
    EditableListAttribute(std::string label, std::string itemName)
        : label(std::move(label)), itemName(std::move(itemName)) {}
    std::string label;
    std::string itemName;
};

}  // namespace QVEditor
