#pragma once
// The launch steps, in the order they run; a failed launch resumes at the step that failed.

namespace QVGame {

class ELaunchStep {
public:
    static constexpr int None = 0;
    static constexpr int LoadResList = 1;
    static constexpr int InitManager = 2;
    static constexpr int LaunchLua = 3;
    static constexpr int Succeed = 4;
};

}  // namespace QVGame
