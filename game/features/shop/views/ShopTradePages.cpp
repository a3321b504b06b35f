/*
 * Runs the trade-in pages of the shop window: it switches between a goods list and a trade-in
 * panel, opens or hides the bag window to match, and shows the worth and count of what is picked
 * there. The picks live in BagMgr; the page keeps its mode, its section mask and the state of its
 * switches, and reads the totals from the bag whenever it shows them. Changes to the picks come
 * back through OnPicksChanged. The field mode must be set before SelectMode, which tests it, and
 * SelectMode runs before RebuildEntries because it can write ArgA.
 */
#include "game/features/shop/views/ShopTradePages.h"

#include "engine/scripting/api/events/EngineAction.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/shop/views/ShopEntryView.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/ShopText.h"
#include "game/features/shop/views/ShopWindow.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"

#include <string>

namespace
{
using NuvraEngine::Events::EngineAction;

ShopWindow* Window()
{
    // The methods below use the result without a null test, so they may run only while the window
    // exists.
    return ShopWindow::Find();
}

bool BagWindowShown()
{
    return UIMgr::get_Instance()->IsWindowVisible(ShopWindow::kBagWindowId);
}

System::String* Number(uint32_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

template <void (ShopTradePage::*Handler)()>
EngineAction* Action(ShopTradePage* page)
{
    // The handler is a template argument, so the delegate needs only the page as its target. The
    // cast holds because the delegate is created with EngineAction's own class.
    return static_cast<EngineAction*>(System::Delegate::Of<Handler>(Runtime::ClassOf<EngineAction>(), page));
}

// What a cleared pick panel shows in place of the worth and the count.
constexpr const char* kNoPicks = "-";
} // namespace

// mode is initialised from the parameter listMode, not from the field of that name, which is
// declared later and has no value yet at that point.
ShopTradePage::ShopTradePage(int32_t listMode, bool plainWorth, bool homeRefreshes)
    : mode(listMode), listMode(listMode), plainWorth(plainWorth), homeRefreshes(homeRefreshes)
{
}

int32_t ShopTradePage::ToMode(int32_t n) const
{
    // For kind 2, 0 gives 31 and 1 gives 32; for kind 3 they give 32 and 33. A number that is a
    // mode already, such as 31, passes through.
    if (n == 0 || n == 1)
        return listMode + n;
    return n;
}

void ShopTradePage::OnModeClick(NuvraEngine::GameObject* clicked)
{
    const int32_t n = ObjectNameToIndex(clicked);
    const int32_t m = ToMode(n);
    // A second click on the trade-in button must stop here: ApplyMode would find the bag window
    // shown and hide it.
    if (m == mode)
        return;
    mode = m;
    if (m == listMode + 1)
        sectionMask = kTradeMask;
    else if (m == listMode)
        sectionMask = kListMask;
    // Takes the button number and converts it again; mode already holds the new value, which
    // SelectMode tests.
    SelectMode(n);
    ShopWindow* window = Window();
    window->SetSections(sectionMask);
    ShopMgr::get_Instance()->RebuildEntries();
    window->RefreshList();
    ApplyMode();
}

void ShopTradePage::SelectMode(int32_t n)
{
    const int32_t m = ToMode(n);
    if (mode != listMode && mode != listMode + 1)
        return;
    // Only a member of the enumeration has a button of its own.
    if (m == listMode || m == listMode + 1)
        Window()->HighlightTabButton(m - listMode);
    // Only the list mode writes ArgA; the trade-in mode leaves the last value there, while
    // modeIndex below takes either mode.
    if (mode == listMode)
        ShopMgr::get_Instance()->ArgA = m;
    set_Mode(static_cast<uint8_t>(m));
}

void ShopTradePage::ApplyMode()
{
    ShopWindow* window = Window();
    if (mode == listMode)
    {
        window->SetIconLabel(kPanelIcon, kIconText);
        window->ScrollListTop();
    }
    else
    {
        window->SetSwitchPanelTitle(kPanelIcon, kSwitchTitleText);
        ClearPickTexts();
    }
    if (mode == listMode + 1 && !BagWindowShown())
    {
        BagMgr::OpenWindow71ForKind(Window71Mode::Selection);
        // Without this return, the check below would look at the bag window just opened and could
        // hide it again.
        return;
    }
    // The bag window's trade-in picker closes by hiding its window.
    if (BagWindowShown())
        UIMgr::get_Instance()->HideWindow(ShopWindow::kBagWindowId, true);
}

void ShopTradePage::ShowModes()
{
    Window()->SetTabLabels(modeLabels);
}

void ShopTradePage::TogglePickKind(uint8_t kind, int32_t& picked, ShopSwitch which)
{
    // The bag's change notice redraws window 71 and tells this window (OnPicksChanged).
    BagMgr* bag = BagMgr::get_Instance();
    // Carries the switch's present state into the call; whatever it holds afterwards is stored and
    // shown. Starting from picked 0, it goes in as false, and if it comes back true, picked
    // becomes 1 and the switch lights.
    bool on = picked != 0;
    bag->ToggleSelectAll(bag->GetOwnedOfKind(kind), true, on);
    picked = on ? 1 : 0;
    Window()->SetSwitchSelected(which, on);
}

void ShopTradePage::TogglePickKind1()
{
    // Kinds and switches are crossed: kind 1 belongs to Switch1 and kind 2 to Switch0.
    // WireSwitches and ResetSwitches use the same pairing, so a change has to be made in all of
    // them.
    TogglePickKind(1, pickedKind1, ShopSwitch::Switch1);
}

void ShopTradePage::TogglePickKind2()
{
    TogglePickKind(2, pickedKind2, ShopSwitch::Switch0);
}

void ShopTradePage::ClearPicks()
{
    // Clearing the picks redraws window 71 and tells this window through the bag's notice.
    BagMgr::get_Instance()->ClearSelection();
    // Sent after the clearing, because OnPicksChanged reads the totals from the bag at the moment
    // it is called.
    BagMgr::NotifySelectionChanged();
    ResetSwitches();
}

void ShopTradePage::ConfirmPicks()
{
    ShopMgr::get_Instance()->ConfirmBatchDialog();
}

void ShopTradePage::WireSwitches()
{
    ShopWindow* window = Window();
    window->SetSwitchLabels(switchLabels);
    window->SetSwitchListener(ShopSwitch::Switch1, Action<&ShopTradePage::TogglePickKind1>(this));
    window->SetSwitchListener(ShopSwitch::Switch0, Action<&ShopTradePage::TogglePickKind2>(this));
    window->SetSwitchListener(ShopSwitch::Switch3, Action<&ShopTradePage::ClearPicks>(this));
    window->SetSwitchListener(ShopSwitch::Switch4, Action<&ShopTradePage::ConfirmPicks>(this));
}

void ShopTradePage::ResetSwitches()
{
    pickedKind1 = 0;
    pickedKind2 = 0;
    pickedOther = 0;
    ShopWindow* window = Window();
    window->SetSwitchSelected(ShopSwitch::Switch1, pickedKind1 != 0);
    window->SetSwitchSelected(ShopSwitch::Switch0, pickedKind2 != 0);
    window->SetSwitchSelected(ShopSwitch::Switch2, pickedOther != 0);
}

System::String* ShopTradePage::Worth() const
{
    System::String* worth = Number(BagMgr::get_Instance()->GetSelectedValueTotal());
    // Kind 3 shows the bare number; kinds 2 and 255 put it into text 20542.
    return plainWorth ? worth : TextUtil::GetText(kWorthText, ShopText::Args({worth}));
}

void ShopTradePage::OnPicksChanged()
{
    System::String* count = Number(BagMgr::get_Instance()->GetSelectedAmountTotal());
    Window()->SetSwitchPanelTexts(Worth(), TextUtil::GetEmptyText(), TextUtil::GetText(kCountText, ShopText::Args({count})));
}

void ShopTradePage::OnTradeDone()
{
    // Reads the bag's total at this moment, so the picks must still be selected when this is
    // called. The tip uses the worded form for every kind, plainWorth or not.
    System::String* worth = TextUtil::GetText(kWorthText, ShopText::Args({Number(BagMgr::get_Instance()->GetSelectedValueTotal())}));
    TextUtil::ShowTip(kTipStyle, System::String::Concat(TextUtil::GetText(kGainText), worth));
}

void ShopTradePage::ClearPickTexts()
{
    System::String* none = System::String::NewUtf8(kNoPicks);
    Window()->SetSwitchPanelTexts(none, TextUtil::GetEmptyText(), TextUtil::GetText(kCountText, ShopText::Args({none})));
}

void ShopTradePage::ShowOptions()
{
    Window()->SetSwitchPanelOptions(true, false, kMoneyItem, 0);
}

void ShopTradePage::Refresh()
{
    // The money amount goes in the second slot, where currencyIcons has the money item.
    const uint32_t amounts[ShopWindow::kCurrencySlotCount] = {0, PlayerDataMgr::get_Instance()->GetResourceAmount(kMoneyItem)};
    Window()->SetCurrencyAmounts(amounts);
}

void ShopTradePage::ShowCurrencyIcons()
{
    Window()->SetCurrencyIcons(currencyIcons);
}

void ShopTradePage::ClearMarkers()
{
    Window()->HideMarkers();
}

void ShopTradePage::OnHome()
{
    UIMgr* ui = UIMgr::get_Instance();
    // Going home would otherwise leave this page's companion window to whatever BackToMain does
    // with it, so it is hidden explicitly first.
    if (BagWindowShown())
        ui->HideWindow(ShopWindow::kBagWindowId, true);
    ui->BackToMain();
    if (homeRefreshes)
        Refresh();
    ShopMgr* shop = ShopMgr::get_Instance();
    shop->KeepState = false;
    if (homeRefreshes)
        shop->BatchPending = false;
}

void ShopTradePage::OnBack()
{
    UIMgr::get_Instance()->GoBack();
}

void ShopTradePage::OnEnter()
{
    ShopMgr* shop = ShopMgr::get_Instance();
    if (!shop->KeepState)
    {
        int32_t n = 0;
        if (shop->ArgFlag)
        {
            // The same byte means different things per kind: 32 is the trade-in mode for kind 2
            // but the list mode for kind 3.
            n = get_Mode();
            // A byte that is neither mode leaves the page in no mode (the shop shows nothing).
            mode = n == listMode || n == listMode + 1 ? n : 0;
            shop->ArgFlag = false;
        }
        else
            mode = listMode;
        // In mode 0 this returns at once, leaving the highlight and ArgA unchanged.
        SelectMode(n);
    }
    // Worked out on every enter, a kept state included. The trade-in mask 3075 has SwitchPanel
    // (1024) where the list mask 2131 has IconPanel (16) and ListArea (64).
    if (mode == listMode + 1)
        sectionMask = kTradeMask;
    else if (mode == listMode)
        sectionMask = kListMask;
    ShopWindow* window = Window();
    window->SetSections(sectionMask);
    window->SetIconLabel(kPanelIcon, kIconText);
    window->SetHeaderTitle(kTitleText);
    shop->RebuildEntries();
    // Follows the rebuild, so in list mode the scroll to the top comes after the entries are made.
    // In trade-in mode this is the step that opens the bag window.
    ApplyMode();
    WireSwitches();
    ShowCurrencyIcons();
    ShowOptions();
    ResetSwitches();
    ClearMarkers();
}

void RegisterShopPageClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ShopKind2Page, System::Object>(game, "", "ShopKind2Page");
    Runtime::RegisterClass<ShopKind255Page, System::Object>(game, "", "ShopKind255Page");
    Runtime::RegisterClass<ShopKind3Page, System::Object>(game, "", "ShopKind3Page");
}

void ShopTradePage::FillLine(int32_t line, System::ArrayOf<ShopEntryView*>* views)
{
    // The true says that the goods start below the list header.
    ShopCellFill::FillGoodsLine(line, views, true, entry, entryIndex);
}
