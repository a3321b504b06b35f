// Window 80's shell: the show arguments (short, long and broken arrays), the sections by mask, the
// progress text, the currency slots, the array setters given arrays of another length, the home
// and back controls closing windows 84 and 71, an event script's window action opening it, and
// the manager's change events (a window shown twice and hidden once, or destroyed while it
// listens, hears no more of the shop).
#include "game/features/shop/views/ShopKind1Page.h"
#include "game/features/shop/views/ShopTradePages.h"
#include "game/script/EventActionTable.h"
#include "game/script/EventScriptMgr.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/features/shop/ShopTestFixture.h"
#include "tests/game/script/EventScriptTestSupport.h"

#include <algorithm>
#include <span>

using namespace ShopTest;

namespace
{
// Windows 71 and 84 as far as the shop sees them: shown and hidden.
class ShellSideWindow final : public WindowBase
{
public:
    static void RegisterClass(Runtime::ClassBuilder<ShellSideWindow>&) {}
};

class ShopWindowShellTest : public ShopFixture
{
protected:
    ShopWindowShellTest()
    {
        RegisterShopViewClasses();
        static const bool registered = [] {
            Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
            Runtime::RegisterClass<ShellSideWindow, WindowBase>(image, "", "ShellSideWindow");
            return true;
        }();
        (void)registered;
        texts.formats[ShopWindow::kProgressText] = " %112&0%/%112&1%";
        bag = Register<ShellSideWindow>(ShopWindow::kBagWindowId);
        detail = Register<ShellSideWindow>(ShopWindow::kDetailWindowId);
    }
    void ShowShop(const std::vector<int32_t>& args)
    {
        auto* array = System::ArrayOf<int32_t>::New(static_cast<int32_t>(args.size()));
        for (size_t i = 0; i < args.size(); ++i)
            array->At(static_cast<int32_t>(i)) = args[i];
        shop->OnShow(array);
    }
    static int32_t Warnings(const LogCapture& log)
    {
        int32_t count = 0;
        for (const CapturedMessage& message : log.Messages())
            count += message.text.find("widgets") != std::string::npos ? 1 : 0;
        return count;
    }

    ShellSideWindow* bag = nullptr;
    ShellSideWindow* detail = nullptr;
};
} // namespace

TEST_F(ShopWindowShellTest, ShowArgumentsGiveValuesTabAndModeOnlyWithTheOptionSet)
{
    struct Case
    {
        std::vector<int32_t> args;
        int32_t argB;
        uint8_t tab, mode;
    };
    const Case cases[] = {
        {{1, 5, 6}, 6, 0, 0},
        {{1, 5, 6, 1, 2, 1}, 6, 2, 1},
        {{1, 5, 6, 0, 2, 1}, 6, 0, 0},
        {{1, 5, 6, 2147483647, 2, 1}, 6, 0, 0},
        {{1, 5, 6, -1, 2, 1}, 6, 2, 1},
        // Short arrays from scripts: what they hold is taken, nothing read past their end.
        {{1, 5, 6, 1}, 6, 0, 0},
        {{1, 5, 6, 1, 2}, 6, 2, 0},
        {{1}, 0, 0, 0},
    };
    ShowShop({1, 0, 0});
    auto* page = dynamic_cast<ShopKind1Page*>(shop->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases)
    {
        const std::string label = ::testing::PrintToString(c.args);
        page->set_TabIndex(0);
        page->set_Mode(0);
        Shop()->ArgB = -5;
        ShowShop(c.args);
        ASSERT_EQ(shop->GetCurrentPage(), page) << label;
        EXPECT_EQ(Shop()->PageKind, 1) << label;
        EXPECT_EQ(Shop()->ArgB, c.argB) << label;
        EXPECT_EQ(page->get_TabIndex(), c.tab) << label;
        EXPECT_EQ(page->get_Mode(), c.mode) << label;
        EXPECT_FALSE(Shop()->ArgFlag) << label << ": the page took the option";
    }
    // No array, or an empty one: nothing shown, the shop's state untouched.
    Shop()->ArgB = 9;
    shop->OnShow(nullptr);
    ShowShop({});
    EXPECT_EQ(Shop()->PageKind, 1);
    EXPECT_EQ(Shop()->ArgB, 9);
    // A kept state keeps the values of the last show.
    ShowShop({1, 5, 6});
    Shop()->KeepState = true;
    ShowShop({1, 7, 8, 1, 2, 1});
    EXPECT_EQ(Shop()->ArgB, 6);
    EXPECT_EQ(page->get_TabIndex(), 0);
}

TEST_F(ShopWindowShellTest, AHiddenOrDestroyedWindowHearsNoMoreOfTheShop)
{
    shop->Show(nullptr);
    shop->Show(nullptr);
    EXPECT_EQ(Shop()->ShownChanges().GetListenerCount(), 1);
    EXPECT_EQ(Shop()->Changes().GetListenerCount(), 1);
    // Hidden: a purchase's redraw is a shown shop's, none here; the loaded window's texts still follow.
    shop->SetVisible(false);
    EXPECT_EQ(Shop()->ShownChanges().GetListenerCount(), 0);
    Shop()->OnBuyReply(1);
    EXPECT_EQ(shop->GetViewRefreshCount(), 0);
    EXPECT_EQ(shop->GetGoodsRefreshCount(), 0);
    Shop()->ShowStatusTextA(System::String::NewUtf8("x2"));
    EXPECT_EQ(Text(shop->GetSwitchPanelNotice()), "t36163 x2");
    // Destroyed while listening: nothing reaches it.
    shop->Show(nullptr);
    NuvraEngine::Object::DestroyImmediate(shop->get_gameObject());
    EXPECT_EQ(Shop()->ShownChanges().GetListenerCount(), 0);
    EXPECT_EQ(Shop()->Changes().GetListenerCount(), 0);
    Shop()->HideStatusText();
    Shop()->OnBuyReply(1);
    EXPECT_EQ(Text(shop->GetSwitchPanelNotice()), "t36163 x2");
    EXPECT_EQ(shop->GetViewRefreshCount(), 0);
}

TEST_F(ShopWindowShellTest, SectionsShowWhenEveryBitOfTheirFlagIsInTheMask)
{
    const ShopSection all[] = {ShopSection::HeaderRoot, ShopSection::HeaderMark, ShopSection::HeaderThird,
                               ShopSection::Info,       ShopSection::IconPanel,  ShopSection::Note,
                               ShopSection::ListArea,   ShopSection::ObjectB,    ShopSection::ObjectC,
                               ShopSection::SwitchPanel, ShopSection::ObjectD,   ShopSection::HeaderB,
                               ShopSection::Action};
    struct Case
    {
        int32_t mask;
        std::vector<ShopSection> shown;
    };
    const Case cases[] = {
        {2115, {ShopSection::HeaderRoot, ShopSection::HeaderMark, ShopSection::ListArea, ShopSection::ObjectD}},
        {0, {}},
        {512, {}},
        {4096 + 8192 + 1024, {ShopSection::SwitchPanel, ShopSection::HeaderB, ShopSection::Action}},
    };
    for (const Case& c : cases)
    {
        shop->SetSections(c.mask);
        for (ShopSection section : all)
        {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), section) != c.shown.end();
            EXPECT_EQ(shop->IsSectionShown(section), expected) << c.mask << " section " << static_cast<int32_t>(section);
        }
    }
}

TEST_F(ShopWindowShellTest, ProgressAndCurrencySlots)
{
    shop->SetProgress(3, 0);
    EXPECT_EQ(Text(shop->GetProgressText()), "t20205 3/1") << "a maximum of 0 counts as 1";
    EXPECT_FLOAT_EQ(shop->GetProgressFill(), 3.0f);
    shop->SetProgress(1, 4);
    EXPECT_EQ(Text(shop->GetProgressText()), "t20205 1/4");
    EXPECT_FLOAT_EQ(shop->GetProgressFill(), 0.25f);

    const uint16_t ids[] = {0, 1};
    shop->SetCurrencyIcons(ids);
    EXPECT_FALSE(shop->IsCurrencySlotShown(0));
    EXPECT_TRUE(shop->IsCurrencySlotShown(1));
    EXPECT_TRUE(shop->HasCurrencyButton(1));
    const uint16_t other[] = {7, 0};
    shop->SetCurrencyIcons(other);
    EXPECT_TRUE(shop->IsCurrencySlotShown(0));
    EXPECT_FALSE(shop->HasCurrencyButton(0)) << "only item 1's slot opens window 78";
}

TEST_F(ShopWindowShellTest, ArraySettersUseTheShorterArrayWithOneWarning)
{
    // Three currency items for two slots: the two filled, one warning, no index error.
    {
        LogCapture log;
        const uint16_t ids[] = {0, 1, 7};
        shop->SetCurrencyIcons(ids);
        EXPECT_EQ(Warnings(log), 1);
        EXPECT_FALSE(shop->IsCurrencySlotShown(0));
        EXPECT_TRUE(shop->HasCurrencyButton(1));
    }
    // One tab label for four buttons: the first relabelled, the rest keep theirs.
    const int32_t four[] = {11, 12, 13, 14};
    shop->SetTabLabels(four);
    {
        LogCapture log;
        const int32_t one[] = {21};
        shop->SetTabLabels(one);
        EXPECT_EQ(Warnings(log), 1);
    }
    EXPECT_EQ(shop->GetTabLabel(0), 21);
    EXPECT_EQ(shop->GetTabLabel(3), 14);
    // Header labels, the second header's icons, the amounts and the switch labels the same way;
    // arrays of the widgets' length log nothing.
    {
        LogCapture log;
        const int32_t labels[] = {1, 2, 3, 4, 5};
        shop->SetCurrencyLabels(labels);
        const uint16_t icons[] = {9};
        shop->SetCurrencyBIcons(icons);
        const uint32_t amounts[] = {40, 50, 60};
        shop->SetCurrencyAmounts(amounts);
        const uint32_t switches[] = {1, 2};
        shop->SetSwitchLabels(switches);
        EXPECT_EQ(Warnings(log), 4);
    }
    EXPECT_EQ(shop->GetHeaderLabel(2), 3);
    EXPECT_EQ(shop->GetCurrencyBIcon(0), 9);
    EXPECT_EQ(shop->GetCurrencyAmount(1), 50u);
    EXPECT_EQ(Text(shop->GetSwitchLabel(ShopSwitch::Switch1)), "t2");
    EXPECT_EQ(shop->GetSwitchLabel(ShopSwitch::Switch4), nullptr);
    {
        LogCapture log;
        const uint32_t amounts[] = {1, 2};
        shop->SetCurrencyAmounts(amounts);
        EXPECT_EQ(Warnings(log), 0);
    }
}

TEST_F(ShopWindowShellTest, HomeAndBackCloseTheDetailAndTheBagWindow)
{
    // Back (Close): both go.
    ShowShop({7, 0, 0});
    ui->ShowWindow(ShopWindow::kBagWindowId, nullptr);
    ui->ShowWindow(ShopWindow::kDetailWindowId, nullptr);
    shop->Close();
    EXPECT_FALSE(ui->IsWindowVisible(ShopWindow::kDetailWindowId));
    EXPECT_FALSE(ui->IsWindowVisible(ShopWindow::kBagWindowId));
    // Home (Leave) on a page without a trade-in: window 84 goes, window 71 stays.
    ui->ShowWindow(ShopWindow::kBagWindowId, nullptr);
    ui->ShowWindow(ShopWindow::kDetailWindowId, nullptr);
    shop->Leave();
    EXPECT_FALSE(ui->IsWindowVisible(ShopWindow::kDetailWindowId));
    EXPECT_TRUE(ui->IsWindowVisible(ShopWindow::kBagWindowId));
}

// Home (Leave) with window 71 open: the trade-in pages' own home step closes it in either mode
// (before the window's rule for a trade-in is reached); the other pages keep it.
TEST_F(ShopWindowShellTest, HomeClosesTheBagWindowFromTheTradeInPages)
{
    struct Case
    {
        const char* page;
        std::vector<int32_t> args;
        bool bagStays;
    };
    const Case cases[] = {
        {"kind 7", {7, 0, 0}, true},
        {"kind 1", {1, 0, 0}, true},
        {"kind 2 list", {2, 0, 0, 1, 0, 31}, false},
        {"kind 2 trade-in", {2, 0, 0, 1, 0, 32}, false},
        {"kind 255 trade-in", {255, 0, 0, 1, 0, 32}, false},
        {"kind 3 trade-in", {3, 0, 0, 1, 0, 33}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        ShowShop(c.args);
        ui->ShowWindow(ShopWindow::kBagWindowId, nullptr);
        shop->Leave();
        EXPECT_EQ(ui->IsWindowVisible(ShopWindow::kBagWindowId), c.bagStays);
        ui->HideWindow(ShopWindow::kBagWindowId, false);
    }
}

// An event script's window action (272) hands window 80 its six values among sixteen: page kind 2
// opens in the trade-in mode the sixth value names, beside window 71.
TEST_F(ShopWindowShellTest, AScriptsWindowActionOpensPageKindTwoInTheModeItNames)
{
    using ScriptTest::A;
    EventScriptRun* run = Runtime::New<EventScriptRun>();
    run->record.actionCalls = ScriptTest::Calls({{272, ShopWindow::kWindowId, A, A, A, 2, 0, 0, 1, 0, 32}});
    run->result = EventScriptRun::kRunning;
    EventScriptMgr::get_Instance()->GetActions().Execute(*run, 0);
    ASSERT_TRUE(ui->IsWindowVisible(ShopWindow::kWindowId));
    auto* page = dynamic_cast<ShopKind2Page*>(shop->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->get_Mode(), ShopWindow::kTradeInMode);
    EXPECT_FALSE(Shop()->ArgFlag) << "taken by the page";
    EXPECT_TRUE(shop->IsSectionShown(ShopSection::SwitchPanel));
    EXPECT_TRUE(ui->IsWindowVisible(ShopWindow::kBagWindowId));
}
