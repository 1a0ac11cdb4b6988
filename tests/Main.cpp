#include <gtest/gtest.h>

#include "base/Thread.h"

int main(int argc, char** argv) {
    qv::MarkMainThread();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
