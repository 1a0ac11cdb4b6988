/*
 * Plain integer ids for polygon areas, in the form MapManager passes to the navigation library
 * when it sets an area's cost.
 */
#pragma once
// The area kinds that navigation data marks its polygons with.

namespace QVGame {

class ENavArea {
public:
    static constexpr int None = 0;
    static constexpr int Walk = 1;
    static constexpr int Water = 2;
    // The twelve doors take consecutive ids, so door n has id n + 2; DoorEnd is the next value
    // after them.
    static constexpr int Door1 = 3;
    static constexpr int Door2 = 4;
    static constexpr int Door3 = 5;
    static constexpr int Door4 = 6;
    static constexpr int Door5 = 7;
    static constexpr int Door6 = 8;
    static constexpr int Door7 = 9;
    static constexpr int Door8 = 10;
    static constexpr int Door9 = 11;
    static constexpr int Door10 = 12;
    static constexpr int Door11 = 13;
    static constexpr int Door12 = 14;
    static constexpr int DoorEnd = 15;
    static constexpr int WalkSlope = 16;
    static constexpr int WalkUneven = 17;
    static constexpr int WalkQuick = 18;
    static constexpr int WalkEnd = 64;
    // Jump ids start right after WalkEnd, so the two ranges do not overlap.
    static constexpr int JumpIdBegin = 65;
    static constexpr int JumpIdEnd = 127;
};

}  // namespace QVGame
