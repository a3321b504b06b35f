#include "game/features/battle/BattleScriptHooks.h"
#include "game/features/battle/Group5Handlers.h"
#include "game/net/NetClient.h"

// The battle: its flow, window, unit cards and the scripts' battle hooks; message group 5.
void RegisterBattle()
{
    RegisterBattleClasses();
}

// Its message handlers, stored when the network client builds its handler table.
void RegisterBattleHandlers()
{
    Group5Handlers::Register();
    // The answers to the battle's round requests (5/21 the round done, 5/22 the round's
    // commands) are taken once per request, as its start and wave-end replies are: a duplicate,
    // or one that answers nothing sent, is dropped. The round itself (5/20) comes unasked.
    NetClient::MarkReplyId(5, 21);
    NetClient::MarkReplyId(5, 22);
}
