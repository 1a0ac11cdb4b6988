#pragma once
// Lets a piece of work run at most once in an engine frame.
namespace QVGame {

class GPUSkinningExecuteOncePerFrame {
public:
    int frameCount = -1;  // the frame in which the work last ran

    bool CanBeExecute() const;
    void MarkAsExecuted();
};

}  // namespace QVGame
