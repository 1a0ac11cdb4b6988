/*
 * Finds effect nodes in a model, turns them into records and converts between nodes and paths.
 * RefreshModelEffectInfo drives the search: GetEffectInfoList walks the tree through
 * ForeachChildrenDFS and collects a record for each node that IsModelEffectNode accepts.
 * GetSkeletonUID works separately, joining the bone paths of the skinned mesh and hashing them as
 * UTF-16 units. The class keeps no state between calls.
 */
#include "effects/bones/ModelEffectUtil.h"

#include "animation/Animator.h"
#include "animation/SkinnedMeshRenderer.h"
#include "core/XMiscTools.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

// The UTF-16 code units of UTF-8 text (bad bytes count as themselves).
std::vector<uint16_t> Utf16(const std::string& s) {
    std::vector<uint16_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = uint8_t(s[i]);
        uint32_t cp = c;
        size_t n = 1;
        // The length checks keep the reads inside the string. As an example, the bytes C3 A9 join
        // to 0xE9 and advance by two.
        if (c >= 0xF0 && i + 3 < s.size())
            cp = (c & 0x07u) << 18 | (uint8_t(s[i + 1]) & 0x3Fu) << 12 |
                 (uint8_t(s[i + 2]) & 0x3Fu) << 6 | (uint8_t(s[i + 3]) & 0x3Fu),
            n = 4;
        else if (c >= 0xE0 && i + 2 < s.size())
            cp = (c & 0x0Fu) << 12 | (uint8_t(s[i + 1]) & 0x3Fu) << 6 | (uint8_t(s[i + 2]) & 0x3Fu),
            n = 3;
        else if (c >= 0xC0 && i + 1 < s.size())
            cp = (c & 0x1Fu) << 6 | (uint8_t(s[i + 1]) & 0x3Fu), n = 2;
        i += n;
        // Code points above 0xFFFF become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
        // gives 0xD83D and 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(uint16_t(0xD800 + (cp >> 10)));
            out.push_back(uint16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(uint16_t(cp));
        }
    }
    return out;
}

// Two accumulators take the units in turn; a unit of 0 ends the text.
int32_t Hash(const std::string& text) {
    // Unsigned on purpose: the products overflow and must wrap, which signed arithmetic does not
    // guarantee. For "A" (65), a becomes 5381 * 33 ^ 65 = 177636 while b keeps its start value.
    uint32_t a = 5381, b = 5381;
    bool first = true;
    for (uint16_t unit : Utf16(text)) {
        if (unit == 0) break;
        uint32_t& acc = first ? a : b;
        acc = (acc * 33u) ^ unit;
        first = !first;
    }
    return int32_t(a + b * 1566083941u);
}

}  // namespace

const std::string ModelEffectUtil::s_effectNodeFlag = "_fx";

bool ModelEffectUtil::IsModelEffectNode(Engine::Node* node, bool flagTest) {
    // The name must match exactly, and with flagTest false the answer is false for every node.
    return Engine::Object::IsValid(node) && flagTest && node->name() == s_effectNodeFlag;
}

std::string ModelEffectUtil::GetPathByNode(Engine::Node* node, Engine::Node* root) {
    return XMiscTools::GetSceneObjectPath(node, root);
}

void ModelEffectUtil::ForeachChildrenDFS(
    Engine::Node* root, const std::function<void(Engine::Node*, const std::string&)>& callback,
    Engine::Node* start) {
    // The root stays the same through the recursion because paths are measured from it; start is
    // the node being visited. The root itself is tested too.
    Engine::Node* at = start ? start : root;
    if (!Engine::Object::IsValid(at)) return;
    if (IsModelEffectNode(at, true)) {
        callback(at, GetPathByNode(at, root));
        return;  // not looked into
    }
    for (int i = 0; i < at->transform()->childCount(); ++i)
        ForeachChildrenDFS(root, callback, at->transform()->GetChild(i)->node());
}

std::optional<std::vector<ModelEffectMetadata>> ModelEffectUtil::GetEffectInfoList(
    Engine::Node* root) {
    if (!Engine::Object::IsValid(root)) return std::nullopt;
    std::vector<ModelEffectMetadata> out;
    ForeachChildrenDFS(
        root,
        [&out](Engine::Node* node, const std::string& path) {
            // The path ends with the effect node's own name, the form AutoModelEffect expects when
            // it cuts the last segment. Level 0 passes a limit of 0 or more.
            out.push_back({Engine::Ref<Engine::Node>(node), path, 0});
        },
        nullptr);
    return out;
}

void ModelEffectUtil::RefreshModelEffectInfo(Engine::Node* modelRoot,
                                             std::vector<ModelEffectMetadata>& list) {
    // Levels set in the old list are lost, as every new record starts at 0. An invalid root leaves
    // the list empty.
    list = GetEffectInfoList(modelRoot).value_or(std::vector<ModelEffectMetadata>{});
}

Engine::Node* ModelEffectUtil::CopyNode(Engine::Node* source, Engine::Node* target) {
    // Without a valid source the target comes back untouched, which may be null.
    if (!Engine::Object::IsValid(source)) return target;
    if (!target) target = Engine::Node::Instantiate(source);
    Engine::Transform* from = source->transform();
    Engine::Transform* to = target->transform();
    to->localPosition(from->localPosition());
    to->localScale(from->localScale());
    to->localRotation(from->localRotation());
    target->name(source->name());
    return target;
}

Engine::Node* ModelEffectUtil::GetNodeByPath(Engine::Node* node, const std::string& path,
                                             bool exceptLeaf) {
    if (!Engine::Object::IsValid(node)) return nullptr;
    std::string lookup = path;
    if (exceptLeaf) {
        const size_t slash = lookup.rfind('/');
        // "Root/Hand/_fx" becomes "Root/Hand".
        lookup = slash == std::string::npos ? "" : lookup.substr(0, slash);
    }
    Engine::Transform* t = node->transform()->Find(lookup);
    return t ? t->node() : nullptr;
}

int ModelEffectUtil::GetSkeletonUID(Engine::Node* modelRoot) {
    if (!Engine::Object::IsValid(modelRoot)) return -1;
    Engine::Node* mesh = FindChildByName(modelRoot, "mesh");
    auto* skin = mesh ? mesh->GetComponent<Engine::SkinnedMeshRenderer>() : nullptr;
    if (!skin) return -1;
    std::string text;
    // Bone order is part of the id. A missing bone still adds its line break, so the bones after
    // it keep their place in the text: "A" followed by a gap gives "A\r\n\r\n".
    for (const auto& bone : skin->bones)
        text += (bone ? XMiscTools::GetSceneObjectPath(bone->node(), modelRoot) : "") + "\r\n";
    // The hash may be negative, so callers should compare with -1 and not test for values below
    // zero.
    return Hash(text);
}

std::string ModelEffectUtil::GetPrevPathByPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "Root/Hand" gives "Root", but a single segment comes back whole, unlike the lookup in
    // GetNodeByPath with exceptLeaf.
    return slash == std::string::npos ? path : path.substr(0, slash);
}

// Cuts names the same way as ModelEffectInfo::GetNodeNames, so the two have to change together.
std::string ModelEffectUtil::GetNodeNameByPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = last.rfind('.');
    return dot == std::string::npos ? last : last.substr(0, dot);
}

bool ModelEffectUtil::IsOptimized(Engine::Node* node) {
    if (!Engine::Object::IsValid(node)) return false;
    auto* animator = node->GetComponent<Engine::Animator>();
    // A node without an animator counts as not optimized.
    return animator && !animator->isOptimizable();
}

// Looks at direct children only; the first of several with the same name wins.
Engine::Node* ModelEffectUtil::FindChildByName(Engine::Node* node, const std::string& name) {
    if (!Engine::Object::IsValid(node)) return nullptr;
    for (int i = 0; i < node->transform()->childCount(); ++i) {
        Engine::Node* child = node->transform()->GetChild(i)->node();
        if (child && child->name() == name) return child;
    }
    return nullptr;
}

}  // namespace QVGame
