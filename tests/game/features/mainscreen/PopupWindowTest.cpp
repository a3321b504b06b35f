// The popup window (window 9) over real UI elements: number popups from 999 to 1000 roll four
// digits and settle on 1000 with the arrow up, from 1000 to 5 settle on "0005" with the arrow
// turned; the layout by digit count; a popup queued into an idle window starts one interval
// later; texts are paced 0.6 s apart; only one number waits; records wait for a free item; the
// window closes once everything is shown; clearing the queue resets the items of that kind; a
// value change announced as features announce it (ShowValueChange, OpenWindow9) rolls in it; a
// grant the scripted world pushes (3/100) floats its named items in it ("+100 gold").
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/ColorTable.h"
#include "game/ui/UIMgr.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/popup/views/PopupWindow.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/System/String.h"
#include "game/world/startup/GrantHandlers.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/framework/TextUtil.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Vector2;
using NuvraEngine::Vector3;

namespace
{
const NuvraEngine::Color kGreen{0.2f, 0.9f, 0.2f, 1.0f};

class PopupWindowTest : public UIScriptTest
{
protected:
    PopupWindowTest()
    {
        FloatTextMgr::DestroyInstance();
        // The texts come from the data manager's table, as the game reads them.
        TextUtil::SetTextSource(GetDataTextSource());
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* root = MakeElement("Popups", canvas, 0, 0, 400, 400);
        window = root->AddComponent<PopupWindow>();
        window->textTemplate = MakeElement("Text", root, 0, 0, 100, 30);
        MakeElement(PopupWindow::kLabelName, window->textTemplate, 0, 0, 100, 30)->AddComponent<NuvraEngine::UI::Text>();
        window->numberTemplate = MakeElement("Number", root, 0, 0, 100, 30);
        MakeElement(PopupWindow::kBackName, window->numberTemplate, 0, 0, 100, 30);
        MakeElement(PopupWindow::kValueName, window->numberTemplate, 0, 0, 100, 30);
        MakeElement(PopupWindow::kLabelName, window->numberTemplate, 0, 0, 100, 30)->AddComponent<NuvraEngine::UI::Text>();
        MakeElement(PopupWindow::kArrowName, window->numberTemplate, 0, 0, 20, 20)->AddComponent<NuvraEngine::UI::Image>();
        window->OnInit();
        root->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(PopupWindow::kWindowId, window));
    }
    ~PopupWindowTest() override
    {
        DG::Tweening::DOTween::KillAll();
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
        FloatTextMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    // Frames of the window (while it is shown, as the engine updates it) and the tween kit.
    void Run(float seconds, float frame = 0.05f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += frame)
        {
            if (window->get_isActiveAndEnabled())
                window->Step(frame);
            DG::Tweening::DOTween::ManualUpdate(frame);
        }
    }
    static std::string LabelOf(PopupItem* item) { return item->label->get_text()->ToUtf8(); }
    static FloatTextMgr* Queue() { return FloatTextMgr::get_Instance(); }
    // As feature code announces: queue the item, then open window 9.
    static void AddNumber(uint32_t first, uint32_t second, Vector3 at)
    {
        Queue()->AddValueChange(static_cast<int32_t>(first), static_cast<int32_t>(second), kGreen.r, kGreen.g, kGreen.b,
                                kGreen.a, at.x, at.y, at.z, 1.0f);
        FloatTextMgr::OpenWindow9();
    }
    static void AddText(const char* text, float seconds)
    {
        Queue()->AddTextScaled(System::String::NewUtf8(text), kGreen.r, kGreen.g, kGreen.b, kGreen.a, 0.0f, 0.0f, 0.0f,
                               seconds);
        FloatTextMgr::OpenWindow9();
    }

    UIMgr* ui = nullptr;
    PopupWindow* window = nullptr;
};
} // namespace

TEST_F(PopupWindowTest, NumbersRollTheirDigitCountAndSettleZeroPadded)
{
    const struct
    {
        uint32_t first;
        uint32_t second;
        const char* end;
        float arrow;
    } cases[] = {{999, 1000, "1000", 0.0f}, {1000, 5, "0005", 180.0f}, {7, 7, "7", 180.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.end);
        AddNumber(c.first, c.second, Vector3{10.0f, 20.0f, 0.0f});
        ASSERT_TRUE(ui->IsWindowVisible(PopupWindow::kWindowId));
        // The window just opened: its timers are clear, so the popup starts at the first frame.
        Run(0.05f);
        PopupItem* item = window->GetNumberItem(0);
        ASSERT_TRUE(item->active);
        EXPECT_EQ(LabelOf(item), std::to_string(c.first));
        EXPECT_NEAR(item->arrow->get_transform()->get_localEulerAngles().z, c.arrow, 1e-3f);
        const float n = static_cast<float>(std::string(c.end).size());
        EXPECT_EQ(item->arrow->get_rectTransform()->get_anchoredPosition(), (Vector2{n * 40 + 94, -6}));
        EXPECT_EQ(item->back->get_sizeDelta(), (Vector2{n * 30 + 240, 56}));
        EXPECT_EQ(item->valueRect->get_anchoredPosition(), (Vector2{n * -18, 6}));
        EXPECT_FALSE(item->arrow->get_gameObject()->get_activeSelf());
        // Rolling: values of the digit count only.
        Run(0.5f);
        EXPECT_TRUE(item->arrow->get_gameObject()->get_activeSelf());
        const int64_t low = c.second < 10 && c.first < 10 ? 1 : 1000;
        for (int i = 0; i < 20; ++i)
        {
            Run(0.01f, 0.01f);
            const int64_t shown = std::stoll(LabelOf(item));
            if (!item->stopped)
            {
                EXPECT_GE(shown, low);
                EXPECT_LT(shown, low * 10);
            }
        }
        Run(0.3f);
        EXPECT_EQ(LabelOf(item), c.end);
        EXPECT_NEAR(item->root->get_transform()->get_localPosition().y, 50.0f, 1e-3f);
        Run(0.5f);
        EXPECT_FALSE(item->active);
        EXPECT_FALSE(ui->IsWindowVisible(PopupWindow::kWindowId));
        EXPECT_EQ(Queue()->GetShownCount(), 0);
    }
}

TEST_F(PopupWindowTest, ATextQueuedIntoAnIdleWindowStartsOneIntervalLaterAndTextsArePaced)
{
    ui->ShowWindow(PopupWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    Run(0.1f);
    AddText("+5", 0.6f);
    AddText("+6", 0.6f);
    Run(0.5f);
    EXPECT_FALSE(window->GetTextItem(0)->active);
    Run(0.15f);
    ASSERT_TRUE(window->GetTextItem(0)->active);
    EXPECT_EQ(LabelOf(window->GetTextItem(0)), "+5");
    EXPECT_EQ(window->GetTextItem(0)->label->get_color(), kGreen);
    EXPECT_FALSE(window->GetTextItem(1)->active);
    Run(0.6f);
    EXPECT_TRUE(window->GetTextItem(1)->active);
    // Each text ends one second after its start; then the window closes.
    Run(1.5f);
    EXPECT_FALSE(window->GetTextItem(0)->active);
    EXPECT_FALSE(window->GetTextItem(1)->active);
    EXPECT_FALSE(ui->IsWindowVisible(PopupWindow::kWindowId));
}

TEST_F(PopupWindowTest, OneNumberWaitsAndRecordsWaitForAFreeItem)
{
    AddNumber(1, 2, Vector3{});
    AddNumber(3, 4, Vector3{});
    Run(PopupWindow::kNumberInterval);
    EXPECT_EQ(window->GetNumberItem(0)->firstValue, 3u);
    EXPECT_EQ(Queue()->GetPendingValueCount(), 0);

    // Six texts: five items show, the sixth stays queued until one is free, then shows.
    for (int i = 0; i < 6; ++i)
        AddText("x", 4.0f);
    Run(PopupWindow::kTextInterval * 5 + 0.05f);
    for (int i = 0; i < PopupWindow::kPoolSize; ++i)
        EXPECT_TRUE(window->GetTextItem(i)->active) << i;
    Run(PopupWindow::kTextInterval);
    EXPECT_EQ(Queue()->GetPendingTextCount(), 1);
    Run(4.0f);
    EXPECT_EQ(Queue()->GetPendingTextCount(), 0);
    Run(5.0f);
    EXPECT_EQ(Queue()->GetShownCount(), 0);
    EXPECT_FALSE(ui->IsWindowVisible(PopupWindow::kWindowId));
}

TEST_F(PopupWindowTest, ClearingTheQueueResetsTheWindowsItemsOfThatKindAndHidesTheIdleWindow)
{
    AddText("a", 4.0f);
    AddText("b", 4.0f);
    AddNumber(1, 2, Vector3{});
    Run(0.05f);
    ASSERT_TRUE(window->GetTextItem(0)->active);
    ASSERT_TRUE(window->GetNumberItem(0)->active);
    EXPECT_EQ(Queue()->GetShownCount(), 2);

    Queue()->ClearTexts();
    EXPECT_EQ(Queue()->GetPendingTextCount(), 0);
    EXPECT_FALSE(window->GetTextItem(0)->active) << "the shown text is reset and handed back";
    EXPECT_TRUE(window->GetNumberItem(0)->active);
    EXPECT_EQ(Queue()->GetShownCount(), 1);
    EXPECT_TRUE(ui->IsWindowVisible(PopupWindow::kWindowId)) << "a number is still shown";

    Queue()->ClearValueChanges();
    EXPECT_FALSE(window->GetNumberItem(0)->active);
    EXPECT_EQ(Queue()->GetShownCount(), 0);
    EXPECT_FALSE(ui->IsWindowVisible(PopupWindow::kWindowId));
}

TEST_F(PopupWindowTest, AValueChangeAnnouncedAsFeaturesAnnounceItRollsInWindow9)
{
    // The lineup's strength change: ShowValueChange, then OpenWindow9.
    Queue()->ShowValueChange(100, 250);
    FloatTextMgr::OpenWindow9();
    ASSERT_TRUE(ui->IsWindowVisible(PopupWindow::kWindowId));
    Run(0.05f);
    PopupItem* item = window->GetNumberItem(0);
    ASSERT_TRUE(item->active);
    EXPECT_EQ(LabelOf(item), "100");
    // From the queue's start position, 0.05 s into its 30-unit rise over 0.3 s.
    EXPECT_NEAR(item->root->get_transform()->get_localPosition().y, FloatTextMgr::kValueChangeY + 5.0f, 1e-3f);
    Run(1.5f);
    EXPECT_FALSE(item->active);
    EXPECT_EQ(Queue()->GetShownCount(), 0);
    EXPECT_FALSE(ui->IsWindowVisible(PopupWindow::kWindowId));
}

// Against the scripted world: a grant of a kind that applies it to the player's data floats each
// named item with an amount ("+100 gold"), one line below the other; ids 0, zero amounts and ids
// without a row are left out; a grant applied quietly (kind 30) floats nothing.
TEST_F(PopupWindowTest, AGrantFromTheScriptedWorldFloatsItsNamedItemsInWindow9)
{
    DataMgr::DestroyInstance();
    auto* texts = System::ArrayOf<TextTable>::New(2);
    texts->At(0) = TextTable{9007, System::String::NewUtf8("gold")};
    texts->At(1) = TextTable{9301, System::String::NewUtf8("Potion")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    auto* items = System::ArrayOf<ItemRow>::New(2);
    items->At(0).id = 7;
    items->At(0).nameText = 9007;
    items->At(1).id = 301;
    items->At(1).nameText = 9301;
    DataMgr::get_Instance()->StoreItemRows(items);
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    NetClient::Init();
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    LoopbackGameWorld world(server, GameWorldConfig{});
    auto grant = [&](uint8_t kind, std::initializer_list<std::pair<uint16_t, uint32_t>> list) {
        FrameWriter w;
        w.PutByte(kind).PutByte(static_cast<uint8_t>(list.size()));
        for (const auto& [id, amount] : list)
            w.PutUInt16(id).PutUInt32(amount);
        return server.SendFrame(3, 100, w.Body());
    };

    // The quiet grant comes first: had it floated, "+999 gold" would lead.
    ASSERT_TRUE(grant(30, {{7, 999}}));
    ASSERT_TRUE(grant(13, {{7, 100}, {0, 5}, {301, 0}, {4444, 3}, {301, 2}}));
    ASSERT_TRUE(NetTest::PumpUntil([this] { return ui->IsWindowVisible(PopupWindow::kWindowId); }));
    EXPECT_EQ(Queue()->GetPendingTextCount(), 2);
    Run(0.05f);
    PopupItem* first = window->GetTextItem(0);
    ASSERT_TRUE(first->active);
    EXPECT_EQ(LabelOf(first), "+100 gold");
    EXPECT_EQ(first->label->get_color(), ColorTable::Entry(FloatTextMgr::kRiseColour));
    Run(0.6f);
    PopupItem* second = window->GetTextItem(1);
    ASSERT_TRUE(second->active);
    ASSERT_NE(second->record, nullptr);
    EXPECT_EQ(System::String::ToUtf8(second->record->Caption), "+2 Potion");
    EXPECT_EQ(second->record->StartPosition.y, -GrantHandlers::kFloatTextStep);
    EXPECT_EQ(Queue()->GetPendingTextCount(), 0);

    NetClient::Shutdown();
    RequestWaitMgr::get_Instance()->ClearAll();
    server.Stop();
}
