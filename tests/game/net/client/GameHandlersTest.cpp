// The player's handler installer reaches the network client: the scene actors' group-2 messages
// and the title message 4/118 are handled in the player too, beside the scene's script replies
// (group 18); the battle's player list, own team and the challenge history sit at 5/35, 5/36 and
// 5/51.
#include "game/features/battle/Group5Handlers.h"
#include "game/features/triopick/TrioPickMgr.h"
#include "game/net/NetClient.h"
#include "game/world/startup/GameSwitchboard.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
class GameHandlersTest : public ApiTest
{
protected:
    ~GameHandlersTest() override
    {
        NetClient::Shutdown();
        NetClient::SetHandlerInstaller(nullptr);
    }
};
} // namespace

TEST_F(GameHandlersTest, ThePlayersInstallerStoresTheSceneActorAndSceneReplyHandlers)
{
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    struct Id
    {
        uint8_t group;
        uint8_t subtype;
    };
    for (const Id id : {Id{2, 3}, Id{2, 4}, Id{2, 5}, Id{2, 6}, Id{2, 16}, Id{2, 26}, Id{2, 29}, Id{2, 34}, Id{4, 118},
                        Id{2, 9}, Id{2, 13}, Id{2, 19}, Id{2, 20}, Id{2, 21}, Id{2, 22}, Id{2, 25}, Id{2, 30}, Id{2, 33},
                        Id{18, 21}, Id{18, 25}, Id{18, 27}, Id{18, 28}})
        EXPECT_NE(NetClient::GetHandler(id.group, id.subtype), nullptr)
            << static_cast<int>(id.group) << "/" << static_cast<int>(id.subtype);
}

TEST_F(GameHandlersTest, TheBattlesTeamsOwnTeamAndTheChallengeHistoryHaveTheirOwnSubtypes)
{
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    EXPECT_EQ(NetClient::GetHandler(5, 35), &Group5Handlers::OnPlayerList);
    EXPECT_EQ(NetClient::GetHandler(5, 36), &Group5Handlers::OnOwnTeam);
    EXPECT_EQ(NetClient::GetHandler(5, 51), &TrioPickMgr::OnHistoryMessage);
}
