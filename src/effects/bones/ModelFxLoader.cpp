/*
 * Attaches effect nodes to a model's bones and tracks them in m_fxNode, which Show, Package and
 * Unsetup work from. Setup fills it with copies, while Unpackage moves the instance's own nodes
 * and remembers their origin in curModelInfo. That field decides how Package works: set, the nodes
 * go back to their instance; null, a new root is built for them. Both ways of hanging take down
 * the earlier set first.
 */
#include "effects/bones/ModelFxLoader.h"

#include "core/XSceneObjectTools.h"
#include "effects/bones/ModelEffectManager.h"
#include "models/bones/ModelNodeMark.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

std::string WithoutClone(std::string name) {
    const std::string clone = "(Clone)";
    // Repeats until none is left, so "Fire(Clone)(Clone)" becomes "Fire".
    for (size_t at; (at = name.find(clone)) != std::string::npos;) name.erase(at, clone.size());
    return name;
}

void SetLayerBelow(Engine::Node* n, int layer) {
    n->layer(layer);
    for (auto& c : n->transform()->children()) SetLayerBelow(c.node().Get(), layer);
}

}  // namespace

void ModelFxLoader::Start() {
    // Registering calls Show with the manager's global state, so an isCanShow set before this
    // point is replaced.
    ModelEffectManager::instance()->AddModFx(this);
}

void ModelFxLoader::OnDestroyed() {
    ModelEffectManager::instance()->RemoveModFx(this);
}

std::vector<Engine::Ref<Engine::Node>> ModelFxLoader::fxNode() const {
    return m_fxNode;
}

bool ModelFxLoader::IsCreated() {
    return !m_fxNode.empty();
}

// Reads isUseFullPath, which callers must set first. Here the path names the bone itself, while
// AutoModelEffect treats the last segment as the effect node. Without full paths, "Root/Arm/Hand"
// is looked up as "Hand".
Engine::Node* ModelFxLoader::Bone(const std::string& bonePath) const {
    std::string path = bonePath;
    if (!isUseFullPath) {
        size_t at = path.rfind('/');
        if (at != std::string::npos) path = path.substr(at + 1);
    }
    Engine::Transform* t = transform()->Find(path);
    return t ? t->node() : nullptr;
}

void ModelFxLoader::Hung(Engine::Node* fx) {
    fx->name(WithoutClone(fx->name()));
    // The mark is added once, as a node that is packed and hung again may already carry it.
    if (!fx->GetComponent<ModelNodeMark>()) fx->AddComponent<ModelNodeMark>();
    m_fxNode.emplace_back(fx);
    if (isSetLayer) SetLayerBelow(fx, node()->layer());
}

bool ModelFxLoader::Setup(Engine::Node* templateNode, bool useFullPath, bool setLayer) {
    if (banSetuped) return false;
    // Stored before the template is checked, so SetupUseOldValue reuses them even when this call
    // hangs nothing.
    isUseFullPath = useFullPath;
    isSetLayer = setLayer;
    auto* info = templateNode ? templateNode->GetComponent<ModelEffectInfo>() : nullptr;
    // A template without records leaves the present effects hanging and still counts as success.
    if (!info) return true;
    Unsetup();
    m_fxNode.clear();
    for (auto& record : info->metadataList) {
        if (!record.effectNode) continue;
        Engine::Node* bone = Bone(record.bonePath);
        if (!bone) continue;
        Engine::Node* src = record.effectNode.Get();
        Engine::Node* copy = Engine::Node::Instantiate(src, bone->transform());
        // Gives the copy the same pose relative to its bone as the template node has relative to
        // its parent.
        copy->transform()->localPosition(src->transform()->localPosition());
        copy->transform()->localRotation(src->transform()->localRotation());
        copy->transform()->localScale(src->transform()->localScale());
        Hung(copy);
    }
    // Newly hung nodes have to follow a hide that came before them.
    if (!isCanShow) Show(false);
    return true;
}

bool ModelFxLoader::SetupUseOldValue(Engine::Node* templateNode) {
    return Setup(templateNode, isUseFullPath, isSetLayer);
}

void ModelFxLoader::Unsetup() {
    for (auto& n : m_fxNode)
        if (n) Engine::Object::Destroy(n.Get());
    m_fxNode.clear();
    if (curModelInfo) {
        // The hung nodes sit under the bones, not under this instance, so they needed the separate
        // loop above.
        if (curModelInfo->node()) Engine::Object::Destroy(curModelInfo->node());
        curModelInfo = nullptr;
    }
}

bool ModelFxLoader::Unpackage(Engine::Node* instance, bool useFullPath, bool setLayer) {
    auto* info = instance ? instance->GetComponent<ModelEffectInfo>() : nullptr;
    // Refuses before anything is changed, so the earlier effects survive a failed call.
    if (banSetuped || !info) return false;
    Unsetup();
    m_fxNode.clear();
    isUseFullPath = useFullPath;
    isSetLayer = setLayer;
    for (auto& record : info->metadataList) {
        Engine::Node* fx = record.effectNode.Get();
        if (!fx) continue;
        Engine::Node* bone = Bone(record.bonePath);
        if (!bone) {
            // Stays under the instance, switched off, and is not tracked, so a later Show(true)
            // does not reveal it.
            fx->SetActive(false);
            continue;
        }
        // Passing false keeps the local pose, so the node takes its place relative to the new
        // bone.
        fx->transform()->SetParent(bone->transform(), false);
        fx->SetActive(true);
        Hung(fx);
    }
    if (!isCanShow) Show(false);
    instance->transform()->SetParent(transform()->parent(), false);
    curModelInfo = Engine::Ref<ModelEffectInfo>(info);
    return true;
}

Engine::Node* ModelFxLoader::Package() {
    if (curModelInfo) {
        Engine::Node* instance = curModelInfo->node();
        for (auto& record : curModelInfo->metadataList)
            if (record.effectNode)
                record.effectNode->transform()->SetParent(instance->transform(), false);
        // Forgotten without being destroyed: the caller now holds the instance, and a later
        // Unsetup must not touch it.
        m_fxNode.clear();
        curModelInfo = nullptr;
        return instance;
    }
    if (m_fxNode.empty()) return nullptr;
    // The new root is named after the file: "fx/fire.prefab" gives "fire".
    std::string name = abPath;
    size_t slash = name.rfind('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    size_t dot = name.rfind('.');
    if (dot != std::string::npos) name = name.substr(0, dot);
    auto* made = new Engine::Node(name.empty() ? "NewModelEffect" : name);
    auto* info = made->AddComponent<ModelEffectInfo>();
    for (auto& n : m_fxNode) {
        if (!n) continue;
        // The path has to be read before SetParent below takes the node off its bone.
        std::string path = XSceneObjectTools::GetPathBySceneObject(n.Get(), node());
        size_t at = path.rfind('/');
        ModelEffectMetadata record;
        record.effectNode = n;
        // "Root/Hand/_fx" is stored as "Root/Hand", which Bone finds again when full paths are in
        // use.
        record.bonePath = at == std::string::npos ? std::string() : path.substr(0, at);
        info->metadataList.push_back(record);
        n->transform()->SetParent(made->transform(), false);
    }
    m_fxNode.clear();
    return made;
}

void ModelFxLoader::Show(bool show) {
    for (auto& n : m_fxNode)
        if (n) n->SetActive(show);
    // Remembered so that the next Setup or Unpackage can apply it.
    isCanShow = show;
}

}  // namespace QVGame
