// The process set-up of the scene manager's tests (session/Group1TestMain.h).
#include "tests/game/windows/session/Group1TestMain.h"

int main(int argc, char** argv)
{
    return RunGroup1Tests(argc, argv, "Scene Test Domain");
}
