#include "effects/levels/EffectController.h"

#include "effects/EffectUtil.h"
#include "scene/Transform.h"

namespace QVGame {
namespace {

std::string WithoutClone(std::string name) {
    const std::string clone = "(Clone)";
    for (size_t at; (at = name.find(clone)) != std::string::npos;) name.erase(at, clone.size());
    return name;
}

}  // namespace

std::string EffectController::GetParentPath(const std::string& childPath) {
    size_t at = childPath.rfind('/');
    return at == std::string::npos ? std::string() : childPath.substr(0, at);
}

void EffectController::SetupPacks(const std::vector<Engine::Ref<Engine::Node>>& packs) {
    for (size_t i = 0; i < packs.size() && i < metadataList.size(); ++i) {
        Engine::Node* pack = packs[i].Get();
        if (EffectUtil::GetEffectLevel(pack) != metadataList[i].level) continue;
        const auto& list = metadataList[i].effectList;
        for (size_t j = 0; j < list.size(); ++j) {
            if (!pack || int(j) >= pack->transform()->childCount()) continue;
            Engine::Node* child = pack->transform()->GetChild(int(j))->node();
            std::string parentPath = GetParentPath(list[j]);
            Engine::Transform* parent =
                parentPath.empty() ? transform() : transform()->Find(parentPath);
            if (!parent) continue;
            Engine::Node* copy = Engine::Node::Instantiate(child, parent);
            copy->transform()->localPosition(child->transform()->localPosition());
            copy->transform()->localRotation(child->transform()->localRotation());
            copy->transform()->localScale(child->transform()->localScale());
            copy->name(WithoutClone(copy->name()));
        }
    }
}

void EffectController::UninstallPack(int limitLv) {
    for (size_t i = metadataList.size(); i-- > 0;) {
        if (limitLv >= metadataList[i].level) continue;
        for (auto& path : metadataList[i].effectList)
            if (auto* found = transform()->Find(path)) Engine::Object::Destroy(found->node());
    }
}

void EffectController::OnLimitLevelChanged(int level) {
    (void)level;
}

}  // namespace QVGame
