#include "host/PlayerEntryPoints.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

namespace
{
// A rendering API the graphics layer has no device for ends the start with the device message.
TEST(PlayerGraphicsStartTest, AnUnknownRenderingApiFailsTheDeviceCreation)
{
    EXPECT_EXIT(
        {
            dup2(STDERR_FILENO, STDOUT_FILENO);
            const char* const arguments[] = {"player"};
            PlayerSetupCommandLine(1, arguments);
            PlayerSetRenderingApi(5);
            PlayerInitGraphics();
            std::fflush(stdout);
            std::_Exit(0);
        },
        testing::ExitedWithCode(1), "\n   gfx device intialization failed\n$");
}
} // namespace
