#pragma once
// Property ids of the material switches that drive blending and the brief variants.
#include "base/Annotate.h"

namespace QVGame {

class SIDs {
public:
    static const int SrcBlend;
    static const int DstBlend;
    static const int ZWrite;
    static const int BriefVariants;
    static const int BVDissolve;
    static const int BVDirDissolve;
    static const int BVGray;
    static const int BVStone;
    static const int BVColor;
};

}  // namespace QVGame
