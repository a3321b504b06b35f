// The process set-up of the window tests that speak group 1 (session/Group1TestMain.h), with
// window 36's classes (registered by the achievements' views in the game).
#include "game/features/achievements/views/Window36.h"
#include "tests/game/features/session/Group1TestMain.h"

int main(int argc, char** argv)
{
    return RunGroup1Tests(argc, argv, "Handler Test Domain", &RegisterWindow36Classes);
}
