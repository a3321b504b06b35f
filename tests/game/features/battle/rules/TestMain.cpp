// Sets the process up as the player does on its main thread (BattleProcess.h). The registry
// stays open.
#include "tests/game/features/battle/rules/BattleProcess.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!InitializeBattleProcess("Battle Rules Test Domain"))
        return 1;
    return RUN_ALL_TESTS();
}
