// The headless player's process entry (see PlayerRun.h).
#include "apps/player/PlayerRun.h"

int main(int argc, char** argv)
{
    RunPlayer(argc, argv);
}
