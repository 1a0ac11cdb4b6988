/*
 * Holds the editor's drop-down tables and the lookups between a row's position and its stored
 * value. Each table is a function-local static, so the returned reference stays good until the
 * program exits. The list classes copy the labels into textList in row order, so one position
 * serves both vectors. The area table also keeps an index from area kind to position, which
 * GetIndex and GetColor use.
 */
#include "maps/editor/MapOptionConfig.h"

#include "base/Error.h"
#include "maps/navigation/ENavArea.h"

namespace QVEditor {

OptionList::OptionList(std::vector<Option> options) : list(std::move(options)) {
    // Reads the member, since the parameter has been moved from. The labels are copied once, so a
    // later change to list does not reach textList or Length().
    for (auto& o : list) textList.push_back(o.text);
}

EnavOptionList::EnavOptionList(std::vector<EnavOption> options) : list(std::move(options)) {
    for (size_t i = 0; i < list.size(); ++i) {
        textList.push_back(list[i].text);
        // If two rows name the same kind, the later one wins here, while both stay in list.
        index_[list[i].enavArea] = int(i);
    }
}

// Uses find rather than operator[], which could not be called in a const method and would add a
// missing kind at position 0.
int EnavOptionList::GetIndex(int32_t enavArea) const {
    auto it = index_.find(enavArea);
    if (it == index_.end())
        throw Engine::ArgumentError("EnavOptionList: no option for area kind " +
                                    std::to_string(enavArea));
    return it->second;
}

int32_t EnavOptionList::GetENavArea(int index) const {
    // The sign is tested before the cast to size_t, where a negative index would become a huge
    // one.
    if (index < 0 || index >= int(list.size()))
        throw Engine::ArgumentError("EnavOptionList: no option at " + std::to_string(index));
    return list[size_t(index)].enavArea;
}

// Goes through GetIndex, so a kind without a row raises the same error instead of giving a default
// colour.
Engine::Color EnavOptionList::GetColor(int32_t enavArea) const {
    return list[size_t(GetIndex(enavArea))].color;
}

const OptionList& MapOptionConfig::NpcTypes() {
    // Values match positions here, which does not hold for every table: use the row's value, not
    // its position, when storing.
    static const OptionList l({{"NPC", 0, ""}, {"门", 1, ""}});
    return l;
}

// The values are separate bits, so a set of rows adds up without clashes: the first and third give
// 1 + 4 = 5.
const OptionList& MapOptionConfig::CareerLimit() {
    static const OptionList l({{"剑士", 1, ""}, {"弓箭手", 2, ""}, {"法师", 4, ""}});
    return l;
}

const OptionList& MapOptionConfig::MapOwnerTypes() {
    static const OptionList l({{"系统拥有地图", 0, ""}, {"家族地图", 1, ""}, {"玩家地图", 2, ""}});
    return l;
}

// The values have gaps: position 1 stores 4 and position 2 stores 6.
const OptionList& MapOptionConfig::MapOwnerCamp() {
    static const OptionList l({{"PK模式", 0, ""}, {"和平模式", 4, ""}, {"自由模式", 6, ""}});
    return l;
}

// Row i stores 1 shifted left by i, so all eight together make 255.
const OptionList& MapOptionConfig::FightModes() {
    static const OptionList l({{"和平模式", 1, ""},
                               {"全体模式", 2, ""},
                               {"强制模式", 4, ""},
                               {"敌对模式", 8, ""},
                               {"势力模式", 16, ""},
                               {"服务器模式", 32, ""},
                               {"组队模式", 64, ""},
                               {"帮派模式", 128, ""}});
    return l;
}

// The last two carry 15 and 12 as the editor has always stored them.
const OptionList& MapOptionConfig::RestrictionTypes() {
    // The first eight rows are separate bits, from 1 up to 128.
    static const OptionList l({{"禁止PK", 1, ""},
                               {"禁止使用坐骑", 2, ""},
                               {"禁止原地复活", 4, ""},
                               {"禁止复活点复活", 8, ""},
                               {"切换战斗模式", 16, ""},
                               {"禁止使用宠物", 32, ""},
                               {"禁止组队", 64, ""},
                               {"禁止变身", 128, ""},
                               {"禁止仙娃", 15, ""},
                               {"禁止异兽", 12, ""}});
    return l;
}

// Four rows share the value 0, so the key is what tells these rows apart, and each needs its own.
const OptionList& MapOptionConfig::SpecialAttrTypes() {
    static const OptionList l({{"可释放XP技能", 1, "canUseXP"},
                               {"跨服地图", 0, "isCross"},
                               {"黑白显示", 0, "discolored"},
                               {"统一刷怪方案概率", 0, "lockRate"},
                               {"可跟随队长进入", 0, "canFollowEnter"}});
    return l;
}

const OptionList& MapOptionConfig::MapInstanceTypes() {
    static const OptionList l({{"世界地图", 0, ""}, {"副本地图", 1, ""}, {"BOSS地图", 2, ""}});
    return l;
}

const OptionList& MapOptionConfig::HangupTypes() {
    static const OptionList l({{"范围挂机", 0, ""},
                               {"禁止挂机", 1, ""},
                               {"场景挂机", 2, ""},
                               {"特殊挂机", 3, ""},
                               {"三光挂机", 4, ""}});
    return l;
}

// Separate bits again, starting at 1, so position 0 stores 1 and position 2 stores 4.
const OptionList& MapOptionConfig::RevivalType() {
    static const OptionList l({{"出生点复活", 1, ""}, {"原地复活", 2, ""}, {"疲劳度", 4, ""}});
    return l;
}

const EnavOptionList& MapOptionConfig::EnavOptions() {
    using A = QVGame::ENavArea;
    // Half-transparent red, shared by the eight rows from Door6 to DoorEnd, so a colour alone does
    // not identify a door.
    const Engine::Color door(1, 0, 0, 0.5f);
    // The row order sets the positions that GetIndex returns and GetENavArea takes: position 2 is
    // A::Water. Inserting a row moves those after it.
    static const EnavOptionList l({
        {A::None, "不可走", {0, 0, 0, 1}},
        {A::Walk, "走路（默认）", {1, 1, 1, 1}},
        {A::Water, "游泳", {0, 1, 1, 1}},
        {A::Door1, "门1", {1, 0.5f, 0.5f, 1}},
        {A::Door2, "门2", {0.5f, 1, 1, 1}},
        {A::Door3, "门3", {1, 0.5f, 1, 1}},
        {A::Door4, "门4", {1, 1, 0.5f, 1}},
        {A::Door5, "门5", {0.5f, 0.5f, 1, 1}},
        {A::Door6, "门6", door},
        {A::Door7, "门7", door},
        {A::Door8, "门8", door},
        {A::Door9, "门9", door},
        {A::Door10, "门10", door},
        {A::Door11, "门11", door},
        {A::Door12, "门12", door},
        {A::DoorEnd, "门13", door},
        {A::WalkSlope, "走路（斜坡）", {0.5f, 0.5f, 0.5f, 1}},
        {A::WalkUneven, "走路（表面不平整）", {1, 235.f / 255, 4.f / 255, 1}},
    });
    return l;
}

}  // namespace QVEditor
