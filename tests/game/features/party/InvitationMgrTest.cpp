// Invitations of other players (4/140) over bodies from the frame writer: the dialog text by kind,
// the repeat of the shown invitation, a new one declining the shown one, refusals while the
// setting is off or a battle runs, the dialog's answers read back at the loopback game server,
// and the verdict texts of 4/141.
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/account/AccountStore.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/party/InvitationMgr.h"
#include "game/features/party/PartyMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr uint32_t kPlayerId = 7001;
constexpr uint32_t kFormatText = 900;

std::vector<std::string> s_InvitationTips;
void RecordInvitationTip(int32_t style, System::String* text)
{
    s_InvitationTips.push_back(std::to_string(style) + ":" + System::String::ToUtf8(text));
}

// Code 1 placeholders take the caller's text arguments (the game's resolver does more).
bool TextArgument(System::String*& value, int32_t code, int32_t parameter, System::ArrayOf<System::Object*>* args)
{
    if (code != 1 || args == nullptr || parameter < 0 || parameter >= args->GetLength())
        return false;
    value = static_cast<System::String*>(args->At(parameter));
    return true;
}

// Window 1 as the invitation sees it: only whether it is visible.
class InvitationDialogWindow final : public WindowBase
{
public:
    static void RegisterClass(Runtime::ClassBuilder<InvitationDialogWindow>&) {}
};

// 4/140: title 901, format 900, the inviter, then the kind's own fields.
FrameWriter Invitation(uint32_t id, const std::u16string& name, uint8_t kind)
{
    FrameWriter w;
    w.PutUInt32(901).PutUInt32(kFormatText).PutUInt32(id).PutText(name).PutByte(kind);
    return w;
}

class InvitationMgrTest : public ApiTest
{
protected:
    InvitationMgrTest() : texts("t")
    {
        if (!Runtime::ClassOf<InvitationDialogWindow>()->IsRegistered())
            Runtime::RegisterClass<InvitationDialogWindow, WindowBase>(
                Runtime::MetadataRegistry::CreateImage("InvitationTests.dll"), "Tests", "InvitationDialogWindow");
        previousSource = TextUtil::GetTextSource();
        previousTip = TextUtil::GetTipHandler();
        texts.Set(kFormatText, "%1&0%|%1&1%|%1&2%");
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordInvitationTip);
        TextUtil::SetValueResolver(&TextArgument);
        s_InvitationTips.clear();
        InvitationMgr::DestroyInstance();
        PartyMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PlayerDataMgr::get_Instance()->SetPlayerId(kPlayerId);
        AccountStore::get_Instance()->SetFlag(InvitationMgr::kSettingFlag, true);
        // A UI manager of another test (or one a message made) answers for none of these.
        UIMgr::DestroyInstance();
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        EXPECT_TRUE(ui->RegisterWindow(InvitationMgr::kDialogWindow, NewObject("Window1")->AddComponent<InvitationDialogWindow>()));
        NetClient::Init();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~InvitationMgrTest() override
    {
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        UIMgr::DestroyInstance();
        UIMgr::ResetStatics();
        TextUtil::SetTipHandler(previousTip);
        TextUtil::SetTextSource(previousSource);
        TextUtil::SetValueResolver(nullptr);
        if (BattleMgr::HasInstance())
            BattleMgr::get_Instance()->SetInBattle(false);
        InvitationMgr::DestroyInstance();
        PartyMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    static void Receive(const FrameWriter& w)
    {
        Packet packet = HandlerPacket(InvitationMgr::kGroup, InvitationMgr::kInvitationSubtype, w.Body());
        InvitationMgr::OnInvitationMessage(packet);
    }
    // The next frame the server got; a probe (7/6) sent first shows that nothing came before it.
    std::string NextSent() { return NetTest::NextSentFrame(server, false); }
    bool NothingSent()
    {
        PartyMgr::get_Instance()->RequestCandidates(2);
        return NextSent() == "7/6: 2";
    }
    static InvitationMgr* Invitations() { return InvitationMgr::get_Instance(); }
    static std::string DialogText() { return System::String::ToUtf8(Invitations()->GetDialogText()); }

    EchoTextSource texts;
    TextSource* previousSource = nullptr;
    TextUtil::TipHandler previousTip = nullptr;
    LoopbackGameServer server;
    UIMgr* ui = nullptr;
};
} // namespace

TEST_F(InvitationMgrTest, ANewInvitationDeclinesTheShownOne)
{
    // Kind 3: the extra value, the choice (1: text 20948) and the extra text.
    FrameWriter first = Invitation(501, u"Ana", 3);
    first.PutUInt16(77).PutByte(1).PutText(u"Hall");
    Receive(first);
    EXPECT_TRUE(Invitations()->IsShowing());
    EXPECT_EQ(Invitations()->GetShownKind(), 3);
    EXPECT_EQ(Invitations()->GetInviterId(), 501u);
    EXPECT_EQ(DialogText(), "Ana|t20948|Hall");

    // The same invitation again while window 1 is visible: nothing.
    ui->ShowWindow(InvitationMgr::kDialogWindow, nullptr);
    Receive(first);
    EXPECT_TRUE(NothingSent());

    // Another one: the shown one is declined (code 2) as the kind-3 invitation it was, with its
    // extra value; then the new one shows.
    Receive(Invitation(502, u"Bo", 2));
    EXPECT_EQ(NextSent(), "4/141: 2 245 1 0 0 3 77 0");
    EXPECT_EQ(Invitations()->GetShownKind(), 2);
    EXPECT_EQ(Invitations()->GetInviterId(), 502u);
    EXPECT_EQ(DialogText().substr(0, 3), "Bo|") << DialogText();

    // The dialog's answers: 3 and above send nothing and keep the state; 2 accepts (code 3).
    Invitations()->OnDialogButton(3);
    EXPECT_TRUE(NothingSent());
    EXPECT_TRUE(Invitations()->IsShowing());
    Invitations()->OnDialogButton(2);
    EXPECT_EQ(NextSent(), "4/141: 3 246 1 0 0 2");
    EXPECT_FALSE(Invitations()->IsShowing());
    EXPECT_EQ(Invitations()->GetInviterId(), 0u);
}

TEST_F(InvitationMgrTest, RefusalsWithoutADialog)
{
    // The player's own id, and no id: ignored, nothing answered.
    Receive(Invitation(kPlayerId, u"Me", 2));
    Receive(Invitation(0, u"", 2));
    EXPECT_TRUE(NothingSent());
    EXPECT_FALSE(Invitations()->IsShowing());

    // A battle in progress: answered with code 2, never shown.
    BattleMgr::get_Instance()->SetInBattle(true);
    Receive(Invitation(503, u"Cy", 1).PutUInt16(4));
    EXPECT_EQ(NextSent(), "4/141: 2 247 1 0 0 1");
    EXPECT_FALSE(Invitations()->IsShowing());
    EXPECT_EQ(PartyMgr::get_Instance()->GetInviterId(), 0u) << "kind 1 is not recorded with the party";
    BattleMgr::get_Instance()->SetInBattle(false);

    // Kind 1 shown: the inviter is recorded with the party.
    Receive(Invitation(504, u"Di", 1).PutUInt16(4));
    EXPECT_EQ(PartyMgr::get_Instance()->GetInviterId(), 504u);
    Invitations()->OnDialogButton(0);
    EXPECT_EQ(NextSent(), "4/141: 1 248 1 0 0 1");
    EXPECT_EQ(PartyMgr::get_Instance()->GetInviterId(), 0u);

    // The invitation setting off: declined at once.
    AccountStore::get_Instance()->SetFlag(InvitationMgr::kSettingFlag, false);
    Receive(Invitation(505, u"Ed", 2));
    EXPECT_EQ(NextSent(), "4/141: 2 249 1 0 0 2");
    EXPECT_FALSE(Invitations()->IsShowing());
    AccountStore::get_Instance()->SetFlag(InvitationMgr::kSettingFlag, true);
}

// 4/141's verdicts as (kind, code, further fields, message shown).
TEST_F(InvitationMgrTest, VerdictTexts)
{
    PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("Me"));
    texts.Set(600, "<%1&0%>");
    struct Case
    {
        uint8_t kind;
        uint8_t code;
        FrameWriter rest;
        const char* shown;
    } cases[] = {
        {2, 1, FrameWriter(), ""},
        {2, 2, FrameWriter().PutText(u"Ana").PutUInt32(600), "7:<Ana>"},
        {2, 3, FrameWriter(), "7:t980078"},
        {2, 11, FrameWriter(), "7:t980083"},
        {2, 12, FrameWriter().PutText(u"Bo").PutUInt32(600).PutUInt32(9), "7:<Bo>"},
        {4, 12, FrameWriter().PutText(u"Me").PutUInt32(600).PutUInt32(9), ""},
        // Kind 1: the party hears the value (9 is no candidate of its list: its own message).
        {1, 12, FrameWriter().PutText(u"Bo").PutUInt32(600).PutUInt32(9), "7:t21471"},
        {2, 13, FrameWriter(), "7:Invitation answer 13"},
        {2, 21, FrameWriter().PutUInt32(601), "7:t601"},
        {2, 26, FrameWriter(), "7:t210555"},
        {2, 27, FrameWriter(), "7:Invitation answer 27"},
        {2, 2, FrameWriter(), "7:"}, // a short body reads zeros: text 0, empty
    };
    for (const Case& c : cases)
    {
        FrameWriter w;
        w.PutByte(c.kind).PutByte(c.code).PutBytes(c.rest.Body());
        Packet packet = HandlerPacket(InvitationMgr::kGroup, InvitationMgr::kAnswerSubtype, w.Body());
        InvitationMgr::OnAnswerMessage(packet);
        std::string shown;
        for (const std::string& tip : s_InvitationTips)
            shown += tip;
        s_InvitationTips.clear();
        EXPECT_EQ(shown, c.shown) << int(c.kind) << "/" << int(c.code);
    }
}
