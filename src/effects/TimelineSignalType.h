#pragma once

namespace QVGame {

// Ids of the signals that cutscene clips send on the event bus. A signal clip that is not a
// dialogue sends its own id plus 1000 when it stops.
enum class TimelineSignalType {
    None = 0,
    Dialogue = 1,
    DialogueStop = 2,
    TimeScale = 3,
    Qte = 4,
    QteStop = 5,
    Reserve1 = 6,
    Reserve2 = 7,
    Reserve3 = 8,
    Reserve4 = 9,
    Reserve5 = 10,
};

}  // namespace QVGame
