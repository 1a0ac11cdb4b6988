#pragma once
// Node trees as text: every node with its transform, and every component of an exported class
// with its stored fields, read and written through the generated type tables, so a class needs
// no code of its own to be stored. References to nodes and components inside the tree are kept
// as paths from the root. Loading gives an inert template; an unknown class or field, or a
// reference that points nowhere, raises Engine::FormatError naming the source and the name.
#include <string>

#include "base/Ref.h"
#include "scene/Node.h"

namespace qv {

class Template {
public:
    static std::string Save(Engine::Node* root);
    static Engine::Ref<Engine::Node> Load(const std::string& text, const std::string& source);
};

}  // namespace qv
