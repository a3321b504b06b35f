// Sets the process up as the player does on its main thread, with the battle's classes, the battle
// result window's and the network client with the group-5 handlers installed. The registry stays open.
#include "game/net/NetClient.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battleresult/views/BattleResultWindow.h"
#include "game/features/battle/Group5Handlers.h"
#include "tests/game/features/battle/rules/BattleProcess.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!InitializeBattleProcess("Battle Flow Test Domain"))
        return 1;
    RegisterBattleViewClasses();
    RegisterBattleResultWindowClasses();
    NetClient::SetHandlerInstaller(&Group5Handlers::Register);
    NetClient::Init();
    return RUN_ALL_TESTS();
}
