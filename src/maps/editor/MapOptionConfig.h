#pragma once
// The choices the map-configuration editor offers: fixed tables of labels and stored values,
// built once on first use. Editor data only: not exported to Lua, not read at run time.
#include <map>
#include <string>
#include <vector>

#include "base/Annotate.h"
#include "base/Maths.h"

namespace QVEditor {

struct QV_HIDDEN QV_NOSLOT Option {
    std::string text;
    int32_t value = 0;
    std::string key;  // the stored key of a keyed option; empty for plain ones
};

class QV_HIDDEN QV_NOSLOT OptionList {
public:
    explicit OptionList(std::vector<Option> options);
    std::vector<Option> list;
    std::vector<std::string> textList;
    int Length() const { return int(textList.size()); }
};

struct QV_HIDDEN QV_NOSLOT EnavOption {
    int32_t enavArea = 0;  // an area kind of QVGame::ENavArea
    std::string text;
    Engine::Color color;
};

class QV_HIDDEN QV_NOSLOT EnavOptionList {
public:
    explicit EnavOptionList(std::vector<EnavOption> options);
    std::vector<EnavOption> list;
    std::vector<std::string> textList;
    // The position of a kind; a kind without an option raises Engine::ArgumentError.
    int GetIndex(int32_t enavArea) const;
    // The kind at a position; out of range raises Engine::ArgumentError.
    int32_t GetENavArea(int index) const;
    Engine::Color GetColor(int32_t enavArea) const;

private:
    std::map<int32_t, int> index_;
};

class QV_HIDDEN QV_NOSLOT MapOptionConfig {
public:
    static inline const std::string CenterTown = "1104001";
    static constexpr int32_t airWallZoneId = 61;

    static const OptionList& NpcTypes();
    static const OptionList& CareerLimit();
    static const OptionList& MapOwnerTypes();
    static const OptionList& MapOwnerCamp();
    static const OptionList& FightModes();
    static const OptionList& RestrictionTypes();
    static const OptionList& SpecialAttrTypes();
    static const OptionList& MapInstanceTypes();
    static const OptionList& HangupTypes();
    static const OptionList& RevivalType();
    static const EnavOptionList& EnavOptions();
};

}  // namespace QVEditor
