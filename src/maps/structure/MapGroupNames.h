#pragma once
// The names of a map's child groups.
#include <string>

namespace QVGame {

class MapGroupNames {
public:
    static inline const std::string BaseInfo = "BaseInfo";
    static inline const std::string RuntimeBatch = "RuntimeBatch";
    static inline const std::string RuntimeBatchStay = "RuntimeBatchStay";
    static inline const std::string DelayLoad = "DelayLoad";
    static inline const std::string FakeShadow = "FakeShadow";
    static inline const std::string Lightmaps = "Lightmaps";
    static inline const std::string LightmapsLD = "LightmapsLD";

    // "Group" followed by the number, sign included.
    static std::string GetGroupName(int i);
};

}  // namespace QVGame
