// The half floats of the bone texture: rounded to nearest (ties to even), with subnormals,
// infinities and NaN kept, since a wrong rounding moves every baked vertex.
#include <gtest/gtest.h>

#include <cmath>

#include "GpuSkinningBake.h"

TEST(GpuSkinningBake, HalfFloats) {
    const struct {
        float in;
        uint16_t out;
    } cases[] = {
        {0.f, 0x0000},
        {-0.f, 0x8000},
        {1.f, 0x3c00},
        {-2.f, 0xc000},
        {0.1f, 0x2e66},
        {65504.f, 0x7bff},
        {65520.f, 0x7c00},
        {1e6f, 0x7c00},
        {-1e6f, 0xfc00},
        {5.9604645e-8f, 0x0001},
        {6.1035156e-5f, 0x0400},
        {1e-9f, 0x0000},
        {1.00048828125f, 0x3c00},  // halfway between 0x3c00 and 0x3c01: to even
        {1.00146484375f, 0x3c02},  // halfway between 0x3c01 and 0x3c02: to even
        {INFINITY, 0x7c00},
    };
    for (const auto& c : cases) EXPECT_EQ(qvpack::FloatToHalf(c.in), c.out) << c.in;
    EXPECT_EQ(qvpack::FloatToHalf(NAN) & 0x7c00, 0x7c00);
    EXPECT_NE(qvpack::FloatToHalf(NAN) & 0x03ff, 0);
}
