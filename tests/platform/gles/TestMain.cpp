// Mesa's software rasteriser's own races (both accesses inside the driver) are not reported.
#include "platform/gles/DriverRaceFilter.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
