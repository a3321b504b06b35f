// Reward tips and notices (the skipped kinds, units counting one) and the shortage prompts by
// resource kind.
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/ui/UIMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/multipage/Window80Mgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/shop/ShopMgr.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tests/game/features/prompts/PromptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks the reward and shortage prompts by calling RewardPromptUtil's static methods and reading
// back what reached the registered windows. The constructor fills the text, item and unit tables,
// then attaches a UIMgr and registers a tip window and a dialog window on it. The tests read those
// two windows, the state of the managers behind them and, for one purchase, the bytes a loopback
// server received. UIMgr and FloatTextMgr are shared through statics, so the destructor resets
// both, and a test that uses further managers destroys them itself.
class RewardPromptUtilTest : public ApiTest
{
protected:
    RewardPromptUtilTest()
    {
        // The ids tie the tables together: 501 names the item row and 500 the unit row below, so a
        // reward {2, 250} reads "Silver" and {15, 7} reads "Hero".
        StorePromptTexts({{20109, "Rewards"}, {21249, "{0} x{1}"}, {20004, "Buy"}, {28098, "Short"},
                          {36143, "Need gold"}, {28002, "Need coins"}, {21533, "Short of picks"}, {21534, "Pick more"}, {28083, "Need wood"}, {21152, "Need gems"}, {20878, "Not enough {0}"}, {500, "Hero"},
                          {501, "Silver"}, {210388, "Middle"}, {210115, "Right"}});
        auto* items = System::ArrayOf<ItemRow>::New(1);
        items->At(0).Init(0);
        // Resource kind 2 finds its name through this id, which is how the shortage tip at the end
        // of the second test comes to say "Silver".
        items->At(0).id = 2;
        items->At(0).nameText = 501;
        items->At(0).grade = 3;
        DataMgr::get_Instance()->StoreItemRows(items);
        auto* units = System::ArrayOf<CharacterRow>::New(1);
        units->At(0).Init(0);
        // For reward kind 15 the second number is this id and not an amount, so {15, 7} names this
        // unit.
        units->At(0).id = 7;
        units->At(0).nameText = 500;
        units->At(0).grade = 2;
        DataMgr::get_Instance()->StoreCharacterRows(units);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        tips = Register<TipWindow>();
        dialog = Register<DialogWindow>();
        // Drops a manager left by an earlier test, so the pending count read later covers this
        // test's notices alone.
        FloatTextMgr::DestroyInstance();
    }
    ~RewardPromptUtilTest() override
    {
        FloatTextMgr::DestroyInstance();
        UIMgr::ResetStatics();
    }

    // Puts the window on its own inactive object and registers it under the id its class declares.
    // A refused registration is reported with EXPECT, because gtest's ASSERT macros need a
    // function returning void.
    template <class T>
    T* Register()
    {
        NuvraEngine::GameObject* holder = NewObject("Window");
        holder->SetActive(false);
        T* window = holder->AddComponent<T>();
        EXPECT_TRUE(ui->RegisterWindow(T::kWindowId, window));
        return window;
    }
    // Copies the entries in order into the managed array the prompt methods take. In each pair the
    // kind comes first and its value second.
    static System::ArrayOf<RewardPromptEntry>* Rewards(std::initializer_list<RewardPromptEntry> entries)
    {
        auto* list = System::ArrayOf<RewardPromptEntry>::New(static_cast<int32_t>(entries.size()));
        int32_t i = 0;
        for (const RewardPromptEntry& entry : entries)
            list->At(i++) = entry;
        return list;
    }

    UIMgr* ui = nullptr;
    TipWindow* tips = nullptr;
    DialogWindow* dialog = nullptr;
};
} // namespace

TEST_F(RewardPromptUtilTest, SkippedKindsLeaveTheHeaderAloneAndAUnitCountsOne)
{
    // All four kinds are skipped, so the tip is the bare header, with no line break after it.
    RewardPromptUtil::ShowRewardMessage(Rewards({{0, 5}, {29, 1}, {30, 2}, {50, 3}}));
    EXPECT_EQ(Shown(tips->GetTipText()), "Rewards");
    EXPECT_EQ(tips->GetTipStyle(), 7);

    // Kind 30 adds no line and no blank one: three entries give the header and two lines, in list
    // order.
    const std::string message = Shown(RewardPromptUtil::RewardMessage(Rewards({{15, 7}, {2, 250}, {30, 9}})));
    const std::string hero = Shown(RewardPromptUtil::RewardLine({15, 7}));
    // Matching from the end of the colour tag checks name and count without fixing the colour. The
    // count is 1 although the entry holds 7.
    EXPECT_NE(hero.find(">Hero</color> x1"), std::string::npos) << hero;
    EXPECT_NE(Shown(RewardPromptUtil::RewardLine({2, 250})).find(">Silver</color> x250"), std::string::npos);
    EXPECT_EQ(message, "Rewards\n" + hero + "\n" + Shown(RewardPromptUtil::RewardLine({2, 250})));
    // A skipped kind gives null, not an empty text.
    EXPECT_EQ(RewardPromptUtil::RewardLine({50, 1}), nullptr);

    // The notices: the header and one notice a line, then window 9 and the state.
    RewardPromptUtil::ShowRewardNotices(Rewards({{0, 1}, {2, 3}}), true);
    // Two entries give two texts, the header and the notice for kind 2, because kind 0 is skipped
    // here as well.
    EXPECT_EQ(FloatTextMgr::get_Instance()->GetPendingTextCount(), 2);
    EXPECT_EQ(FeatureStateMgr::get_Instance()->GetLastKind(), 16);
    EXPECT_EQ(FeatureStateMgr::get_Instance()->GetLastValue(), 1);
}

TEST_F(RewardPromptUtilTest, ShortagesShowTheirDialogOrTheTipOfTheLastRow)
{
    RewardPromptUtil::ShowNotEnoughResource(5, 99);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(Shown(dialog->GetTitle()), "Short");
    EXPECT_EQ(Shown(dialog->GetText()), "Need gold");
    EXPECT_EQ(Shown(dialog->GetButtonLabel(2)), "Buy");
    // Button 2 is the one that acts: it has both a label and a callback, while button 0 has no
    // callback and the middle one stays hidden.
    EXPECT_NE(dialog->GetButtonCallback(2), nullptr);
    EXPECT_EQ(dialog->GetButtonCallback(0), nullptr);
    EXPECT_FALSE(dialog->IsMiddleButtonShown());
    EXPECT_EQ(dialog->GetAlignment(), 4);

    RewardPromptUtil::ShowNotEnoughResource(4, 0);
    EXPECT_EQ(Shown(dialog->GetText()), "Need wood");
    // The same dialog showed kind 5 just before with a callback on this button, so null also
    // proves that the earlier callback was replaced.
    EXPECT_EQ(dialog->GetButtonCallback(2), nullptr);

    // Kind 42's button opens the shop page of window 80 with its selection pending.
    NuvraEngine::GameObject* holder = NewObject("Window80");
    holder->SetActive(false);
    // A plain WindowBase is enough here, since the test checks the navigation entry and not the
    // content of the window.
    ASSERT_TRUE(ui->RegisterWindow(Window80Mgr::kWindowId, holder->AddComponent<WindowBase>()));
    // Emptying the stack and dropping the manager before the prompt means that the entry and the
    // pending selection read below come from this button press.
    UIMgr::ClearNavigationStack();
    Window80Mgr::DestroyInstance();
    RewardPromptUtil::ShowNotEnoughResource(42, 0);
    EXPECT_EQ(Shown(dialog->GetText()), "Need gems");
    ASSERT_NE(dialog->GetButtonCallback(2), nullptr);
    dialog->PressMessageButton(2);
    System::ArrayOf<int32_t>* args = ui->GetCurrentEntry().args;
    std::vector<int32_t> opened;
    // With null arguments the loop adds nothing, and the comparison below fails instead of the
    // test crashing.
    for (int32_t i = 0; args != nullptr && i < args->GetLength(); ++i)
        opened.push_back(args->At(i));
    EXPECT_EQ(opened, (std::vector<int32_t>{1, 22, 0, 1, 0, 22}));
    EXPECT_TRUE(Window80Mgr::get_Instance()->pendingSelection);
    dialog->Update();
    UIMgr::ClearNavigationStack();
    Window80Mgr::DestroyInstance();

    // Kind 2 and kinds outside the table: the tip, with the item's name or none.
    RewardPromptUtil::ShowNotEnoughResource(2, 0);
    EXPECT_EQ(Shown(tips->GetTipText()), "Not enough Silver");
    RewardPromptUtil::ShowNotEnoughResource(77, 0);
    // No item row has id 77, so the placeholder is filled with nothing and the space before it
    // remains.
    EXPECT_EQ(Shown(tips->GetTipText()), "Not enough ");
}

TEST_F(RewardPromptUtilTest, ANullListRaises)
{
    // The runtime throws managed exceptions as pointers, so the expected type is the pointer;
    // naming the class itself would not match.
    EXPECT_THROW(RewardPromptUtil::ShowRewardMessage(nullptr), System::NullReferenceException*);
}

TEST_F(RewardPromptUtilTest, KindsOneAndTwentySixConfirmThroughTheirInstalledFollowUps)
{
    RegisterShopClasses();
    // Without a follow-up the prompt still shows its "Buy" label, but the button has no callback.
    // This half must run before InstallShortageFollowUps.
    for (int32_t kind : {1, 26})
    {
        RewardPromptUtil::ShowNotEnoughResource(kind, 0);
        EXPECT_EQ(Shown(dialog->GetButtonLabel(2)), "Buy");
        EXPECT_EQ(dialog->GetButtonCallback(2), nullptr) << kind;
    }

    InstallShortageFollowUps();
    NuvraEngine::GameObject* holder = NewObject("Window18");
    holder->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(PickMgr::kWindowId, holder->AddComponent<WindowBase>()));
    UIMgr::ClearNavigationStack();
    // A new manager ensures that OpenedByRequest was set by this press.
    PickMgr::DestroyInstance();
    RewardPromptUtil::ShowNotEnoughResource(26, 0);
    EXPECT_EQ(Shown(dialog->GetTitle()), "Short of picks");
    ASSERT_NE(dialog->GetButtonCallback(2), nullptr);
    dialog->PressMessageButton(2);
    EXPECT_EQ(ui->GetCurrentEntry().id, PickMgr::kWindowId);
    EXPECT_TRUE(PickMgr::get_Instance()->OpenedByRequest);
    dialog->Update();
    UIMgr::ClearNavigationStack();

    // Kind 1 asks the game server (3/30) for the prices of the counted-purchase offer's two
    // actions, 5 and 61.
    PaidActionMgr::DestroyInstance();
    NetClient::Init();
    LoopbackGameServer server;
    // The server has to be listening before the client connects, and the connection must stand
    // before the button sends its request.
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    RewardPromptUtil::ShowNotEnoughResource(1, 0);
    EXPECT_EQ(Shown(dialog->GetText()), "Need coins");
    ASSERT_NE(dialog->GetButtonCallback(2), nullptr);
    dialog->PressMessageButton(2);
    // One request covers both actions, so the count is 1 and not 2.
    EXPECT_EQ(PaidActionMgr::get_Instance()->GetPendingCount(), 1);
    std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, 3);
    EXPECT_EQ(frame->subtype, 30);
    // The body opens with the number of actions, 2, followed by three bytes for each: 5, 0, 0 and
    // 61, 0, 0.
    EXPECT_EQ(frame->body, (std::vector<uint8_t>{2, 5, 0, 0, 61, 0, 0}));
    dialog->Update();
    NetClient::Close();
    server.Stop();

    // The follow-ups outlive the fixture, so they are set back to null. Otherwise the null
    // callbacks expected at the start of this test would fail on a repeated run.
    RewardPromptUtil::SetShortageFollowUp(1, nullptr);
    RewardPromptUtil::SetShortageFollowUp(26, nullptr);
    PaidActionMgr::DestroyInstance();
    PickMgr::DestroyInstance();
}
