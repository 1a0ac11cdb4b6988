#include "effects/cutscene/TimelineData.h"

namespace QVGame {

int TimelineData::ActorInfoList::Count() const {
    return int(array.size());
}

int TimelineData::CamInfoList::Count() const {
    return int(array.size());
}

int TimelineData::EffectInfoList::Count() const {
    return int(array.size());
}

int TimelineData::ReserveInfoList::Count() const {
    return int(array.size());
}

}  // namespace QVGame
