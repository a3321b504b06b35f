// The process set-up of the window tests that speak group 1 (session/Group1TestMain.h).
#include "tests/game/features/session/Group1TestMain.h"

int main(int argc, char** argv)
{
    return RunGroup1Tests(argc, argv, "Reports Test Domain");
}
