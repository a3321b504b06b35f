// The further group-15 messages over bodies from the frame writer: the board results with their
// tip (other codes and short bodies change nothing), the request codes' tips, the pair values,
// window 138's switch only while the window is visible and only for 0 and 1, the guild's option
// flag, and the connection's state flag cleared by exactly the handlers that clear it.
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/windows/activities/Group15Handlers.h"
#include "game/windows/boards/BoardListMgr.h"
#include "game/windows/boards/BoardListMgrA.h"
#include "game/windows/boards/BoardListMgrB.h"
#include "game/windows/guild/GuildMgr.h"
#include "game/windows/players/Window138.h"
#include "game/windows/playervars/PairValueMgr.h"
#include "game/windows/playervars/PlayerVarMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Feeds hand-built bodies straight to the group-15 handlers and checks what they leave in the
// board, pair value, guild and window objects, in the connection's state flag and in the list of
// shown tips. That list is a function static because the tip handler is a lambda without captures
// and needs somewhere global to write. Each entry is the tip's style, a space and its text, and
// the text source echoes the text id after a "#", so "7 #21139" is style 7 with text 21139. The
// list and the managers outlive a test, so the fixture clears them before each one.
std::vector<std::string>& Group15Tips()
{
    static std::vector<std::string> tips;
    return tips;
}

// Calls the handler directly, without dispatch: the subtype only labels the packet, and the
// function pointer decides which code runs. An empty brace list as body means no bytes at all,
// while {0} is a single zero byte.
void Deliver15(void (*handler)(Packet&), uint8_t subtype, const std::vector<uint8_t>& body)
{
    Packet packet = HandlerPacket(15, subtype, body);
    handler(packet);
}

class Group15HandlersTest : public ApiTest
{
protected:
    Group15HandlersTest()
    {
        RegisterBoardListClasses();
        RegisterPlayerVarClasses();
        RegisterWindow138Classes();
        DestroyManagers();
        Group15Tips().clear();
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            Group15Tips().push_back(std::to_string(style) + " " + System::String::ToUtf8(text));
        });
    }
    // The text source is a member of this fixture, so its pointer is taken out of the static
    // TextUtil before the member is destroyed.
    ~Group15HandlersTest() override
    {
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
        DestroyManagers();
    }
    static void DestroyManagers()
    {
        // Managers that live on would carry their result counts and stored values into the next
        // test, and the checks for exactly one result would fail.
        BoardListMgrA::DestroyInstance();
        BoardListMgrB::DestroyInstance();
        PairValueMgr::DestroyInstance();
        GuildMgr::DestroyInstance();
    }

    EchoTextSource texts{"#"};
};
} // namespace

TEST_F(Group15HandlersTest, BoardResultsReachTheirBoardAndShowTheirTip)
{
    // Result A is 1 + 1 + 2 + 4 = 8 bytes including its leading code 1. Result B has one more
    // 32-bit value, 12 bytes in all.
    const std::vector<uint8_t> resultA = FrameWriter().PutByte(1).PutByte(3).PutUInt16(500).PutUInt32(70000).Body();
    const std::vector<uint8_t> resultB =
        FrameWriter().PutByte(1).PutByte(4).PutUInt16(600).PutUInt32(80000).PutUInt32(9).Body();
    Deliver15(&Group15Handlers::OnBoardResultA, 12, resultA);
    Deliver15(&Group15Handlers::OnBoardResultB, 22, resultB);
    EXPECT_EQ(BoardListMgrA::get_Instance()->GetLastResult(), (BoardResultA{3, 500, 70000}));
    EXPECT_EQ(BoardListMgrB::get_Instance()->GetLastResult(), (BoardResultB{4, 600, 80000, 9}));
    EXPECT_EQ(Group15Tips(), (std::vector<std::string>{"7 #21139", "7 #21139"}));

    // Another code, an empty body and a result cut short (B without its last value) change
    // nothing and show nothing.
    const std::vector<std::vector<uint8_t>> refused = {
        {2, 3, 0, 0, 0, 0, 0, 0}, {}, std::vector<uint8_t>(resultA.begin(), resultA.end() - 1)};
    for (const std::vector<uint8_t>& body : refused)
        Deliver15(&Group15Handlers::OnBoardResultA, 12, body);
    // Result A's body starts with the accepted code 1 but has only 8 of the 12 bytes B needs, so
    // its length alone is what refuses it.
    Deliver15(&Group15Handlers::OnBoardResultB, 22, resultA);
    // Counting results also catches a refused body that is stored with the same values as before,
    // which comparing the last result would miss.
    EXPECT_EQ(BoardListMgrA::get_Instance()->GetResultCount(), 1);
    EXPECT_EQ(BoardListMgrB::get_Instance()->GetResultCount(), 1);
    EXPECT_EQ(Group15Tips().size(), 2u);
}

TEST_F(Group15HandlersTest, RequestCodesShowTheirTipsAndPairValuesAreKeptByKind)
{
    // The codes go out in rising order, so the three tips appear in the order of the codes that
    // show one. The other three codes and the empty body add nothing.
    for (uint8_t code : {0, 1, 2, 3, 4, 5})
        Deliver15(&Group15Handlers::OnRequestCode, 23, {code});
    Deliver15(&Group15Handlers::OnRequestCode, 23, {});
    EXPECT_EQ(Group15Tips(), (std::vector<std::string>{"7 #980032", "7 #980033", "7 #980034"}));

    // Code 1 carries a byte and code 2 a word. Both use key 0x10002, which shows that the two
    // kinds are kept apart and that the key is not cut to 16 bits, where it would become 2.
    Deliver15(&Group15Handlers::OnPairValue, 24, FrameWriter().PutByte(1).PutUInt32(0x10002).PutByte(7).Body());
    Deliver15(&Group15Handlers::OnPairValue, 24, FrameWriter().PutByte(2).PutUInt32(0x10002).PutUInt16(900).Body());
    // A later value replaces; a word cut short, an unknown code and an empty body change nothing.
    Deliver15(&Group15Handlers::OnPairValue, 24, FrameWriter().PutByte(1).PutUInt32(0x10002).PutByte(8).Body());
    // Only one byte follows the key where a word needs two, so key 5 must stay absent.
    Deliver15(&Group15Handlers::OnPairValue, 24, FrameWriter().PutByte(2).PutUInt32(5).PutByte(1).Body());
    Deliver15(&Group15Handlers::OnPairValue, 24, FrameWriter().PutByte(3).PutUInt32(6).PutUInt16(1).Body());
    Deliver15(&Group15Handlers::OnPairValue, 24, {});
    PairValueMgr* values = PairValueMgr::get_Instance();
    uint8_t byteValue = 0;
    uint16_t wordValue = 0;
    EXPECT_TRUE(values->TryGetByteValue(0x10002, byteValue));
    EXPECT_EQ(byteValue, 8);
    EXPECT_TRUE(values->TryGetWordValue(0x10002, wordValue));
    EXPECT_EQ(wordValue, 900);
    EXPECT_FALSE(values->TryGetWordValue(5, wordValue));
    // A failed lookup sets the output to 0; it does not leave the 900 read just before.
    EXPECT_EQ(wordValue, 0);
    EXPECT_FALSE(values->TryGetByteValue(6, byteValue));
    EXPECT_FALSE(values->TryGetWordValue(6, wordValue));
}

TEST_F(Group15HandlersTest, Window138sSwitchFollowsOnlyWhileVisibleAndTheGuildTakesItsFlag)
{
    // A UI manager another test left behind keeps its windows.
    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* holder = NewObject("Window");
    auto* window = holder->AddComponent<Window138>();
    // The handler is given only a packet, so it has to find the window through the UI manager;
    // without this registration the later checks would have nothing to act on.
    ASSERT_TRUE(ui->RegisterWindow(Window138::kWindowId, window));
    // Hidden: nothing.
    Deliver15(&Group15Handlers::OnWindow138Switch, 27, {1});
    EXPECT_FALSE(window->GetSwitch());
    window->SetVisible(true);
    // The steps build on one another: 2 comes while the switch is on and 255 while it is off, so
    // an ignored value is seen to keep either state. The last step leaves it on for the empty body
    // below, which would turn it off if read as 0.
    const struct
    {
        uint8_t flag;
        bool after;
    } cases[] = {{1, true}, {2, true}, {0, false}, {255, false}, {1, true}};
    for (const auto& c : cases)
    {
        Deliver15(&Group15Handlers::OnWindow138Switch, 27, {c.flag});
        EXPECT_EQ(window->GetSwitch(), c.after) << int(c.flag);
    }
    Deliver15(&Group15Handlers::OnWindow138Switch, 27, {});
    EXPECT_TRUE(window->GetSwitch());

    GuildMgr* guild = GuildMgr::get_Instance();
    // Unlike the window's switch, the guild flag takes every value: 1 sets it and both 2 and 0
    // clear it. Each clearing value follows a 1, so the change can be seen.
    for (const auto& [value, on] : std::vector<std::pair<uint8_t, bool>>{{1, true}, {2, false}, {1, true}, {0, false}})
    {
        Deliver15(&Group15Handlers::OnGuildOption, 28, {value});
        EXPECT_EQ(guild->GetOptionFlag(), on) << int(value);
    }
}

TEST_F(Group15HandlersTest, TheStateFlagIsClearedByTheRequestRepliesOnly)
{
    const struct
    {
        void (*handler)(Packet&);
        uint8_t subtype;
        bool clears;
    } cases[] = {{&Group15Handlers::OnBoardResultA, 12, true}, {&Group15Handlers::OnBoardCode, 13, true},
                 {&Group15Handlers::OnBoardResultB, 22, true}, {&Group15Handlers::OnRequestCode, 23, true},
                 {&Group15Handlers::OnPairValue, 24, true},    {&Group15Handlers::OnWindow138Switch, 27, false},
                 {&Group15Handlers::OnGuildOption, 28, false}};
    for (const auto& c : cases)
    {
        // The flag starts at a nonzero value each round, so a handler that clears it can be told
        // from one that leaves it alone. The bodies are empty, so the clearing does not depend on
        // a readable message.
        NetClient::SetStateFlag(3);
        Deliver15(c.handler, c.subtype, {});
        EXPECT_EQ(NetClient::GetStateFlag(), c.clears ? 0 : 3) << int(c.subtype);
    }
    // The flag is static and the fixture does not reset it; the last handlers in the table leave
    // it at 3.
    NetClient::SetStateFlag(0);
}
