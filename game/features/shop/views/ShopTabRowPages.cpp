/*
 * Drives the shop window for kinds 4 and 6 to 10: it settles a mode and a tab, stores the chosen
 * tab member in ShopMgr, has the entries rebuilt and pushes icons, amounts and texts into the
 * window. SelectTab is the common step of entering and of tab-row clicks; it needs mode settled
 * beforehand, and RebuildEntries is called after it. Two values are easy to mix up: the field mode
 * is the page's mode, while get_Mode and set_Mode reach modeIndex, the selected tab member. When
 * KeepState is set on ShopMgr, an enter leaves both as they were.
 */
#include "game/features/shop/views/ShopTabRowPages.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/shop/views/ShopEntryView.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopWindow.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"

ShopTabRowPage::ShopTabRowPage(const Config& config) : config(config), mode(config.modeValue) {}

// Kind 10 starts at 14 and has two labels, so tab 1 gives 15, and 15 stays 15. Tab 2 still gives
// 16, which has no button, so the result has to be tested with PositionOf.
int32_t ShopTabRowPage::MemberOf(int32_t tab) const
{
    // A number that is a member already (the long form's mode byte) stays itself.
    return PositionOf(tab) >= 0 ? tab : config.modeValue + tab;
}

int32_t ShopTabRowPage::PositionOf(int32_t member) const
{
    const int32_t position = member - config.modeValue;
    // The range test stands first because it guards the read of tabLabels. A label of 0 means
    // there is no button: for kind 10, member 16 is position 2 and gives -1.
    return position >= 0 && position < ShopWindow::kTabButtonCount && config.tabLabels[position] != 0 ? position : -1;
}

void ShopTabRowPage::SelectTab(int32_t tab)
{
    // In any other mode the highlight, ArgA and modeIndex stay as they were.
    if (mode != config.modeValue)
        return;
    const int32_t member = MemberOf(tab);
    const int32_t position = PositionOf(member);
    // A tab number past the page's buttons has no member.
    if (position < 0)
        return;
    // The window counts buttons from 0 and takes the position; ArgA and modeIndex take the member.
    ShopWindow::Find()->HighlightTabButton(position);
    ShopMgr::get_Instance()->ArgA = member;
    set_Mode(static_cast<uint8_t>(member));
}

void ShopTabRowPage::OnModeClick(NuvraEngine::GameObject* clicked)
{
    ShopWindow* window = ShopWindow::Find();
    window->SetSections(sectionMask);
    SelectTab(ObjectNameToIndex(clicked));
    // Runs after SelectTab, which writes ArgA, and before the list is redrawn. It also runs when
    // SelectTab refused the tab.
    ShopMgr::get_Instance()->RebuildEntries();
    window->RefreshList();
}

void ShopTabRowPage::ShowModes()
{
    ShopWindow::Find()->SetTabLabels(config.tabLabels);
}

uint32_t ShopTabRowPage::GetCurrencyAmount() const
{
    // The cast keeps only the low eight bits. The items configured for these pages, 43 at most,
    // fit; one above 255 would be cut to a different number.
    return PlayerDataMgr::get_Instance()->GetResourceAmount(static_cast<uint8_t>(config.currencyItems[0]));
}

void ShopTabRowPage::ShowCurrencies()
{
    const int32_t position = mode - config.modeValue;
    // Kind 7 in mode 21 is at position 0 and shows item 5. A position outside the three items
    // shows item 0 instead of reading past the array.
    const uint16_t item = position >= 0 && position < 3 ? config.currencyItems[position] : 0;
    ShopWindow* window = ShopWindow::Find();
    // The single currency sits in the second slot; Refresh puts its amount in the same slot, so
    // the two must change together.
    const uint16_t icons[ShopWindow::kCurrencySlotCount] = {0, item};
    window->SetCurrencyIcons(icons);
    Refresh();
}

void ShopTabRowPage::Refresh()
{
    const uint32_t amounts[ShopWindow::kCurrencySlotCount] = {0, GetCurrencyAmount()};
    ShopWindow::Find()->SetCurrencyAmounts(amounts);
}

void ShopTabRowPage::FillLine(int32_t line, System::ArrayOf<ShopEntryView*>* views)
{
    // The false says that goods start on the first line; ShopKind4Page passes true because its
    // list has a header.
    ShopCellFill::FillGoodsLine(line, views, false, entry, entryIndex);
}

void ShopTabRowPage::HideMarkers()
{
    ShopWindow::Find()->HideMarkers();
}

void ShopTabRowPage::OnHome()
{
    UIMgr::get_Instance()->BackToMain();
    // With the flag cleared, the next enter starts from the arguments or the defaults again.
    // OnBack leaves the flag alone.
    ShopMgr::get_Instance()->KeepState = false;
}

void ShopTabRowPage::OnBack()
{
    UIMgr::get_Instance()->GoBack();
}

void ShopTabRowPage::OnEnter()
{
    ShopMgr* shop = ShopMgr::get_Instance();
    if (!shop->KeepState)
    {
        int32_t tab = 0;
        if (shop->ArgFlag)
        {
            // The long form's mode byte is both the mode and the tab number.
            mode = get_Mode();
            tab = get_Mode();
            // Cleared once read, so the long form counts for one enter only.
            shop->ArgFlag = false;
        }
        else
            mode = config.modeValue;
        SelectTab(tab);
    }
    ShopWindow* window = ShopWindow::Find();
    window->SetSections(sectionMask);
    window->SetHeaderTitle(config.titleText);
    shop->RebuildEntries();
    ShowCurrencies();
    HideMarkers();
}

// The names cross over on these pages: the header labels that choose the mode are the window's
// tabs, and the tab row filled by ShowModes is the window's modes.
void ShopHeaderModePage::ShowTabs()
{
    ShopWindow::Find()->SetCurrencyLabels(modeLabels);
}

void ShopHeaderModePage::OnModeClick(NuvraEngine::GameObject* clicked)
{
    ShopWindow* window = ShopWindow::Find();
    window->SetSections(sectionMask);
    SelectTab(ObjectNameToIndex(clicked));
    ShopMgr::get_Instance()->RebuildEntries();
    window->RefreshList();
}

void ShopHeaderModePage::ShowModes()
{
    ShopWindow::Find()->SetTabLabels(kTabLabels);
}

void ShopHeaderModePage::OnHome()
{
    UIMgr::get_Instance()->BackToMain();
    ShopMgr::get_Instance()->KeepState = false;
}

void ShopHeaderModePage::OnBack()
{
    UIMgr::get_Instance()->GoBack();
}

void ShopHeaderModePage::EnterModeAndTab()
{
    ShopMgr* shop = ShopMgr::get_Instance();
    if (shop->KeepState)
        return;
    int32_t tab = 0;
    if (shop->ArgFlag)
    {
        // The long form arrives crossed: tabIndex holds the mode and modeIndex the tab. For kind
        // 4, tabIndex 1 and modeIndex 24 give mode 1 and tab 24, which SelectTab accepts as a
        // member.
        mode = get_TabIndex();
        tab = get_Mode();
        shop->ArgFlag = false;
    }
    else
        mode = defaultMode;
    // A mode outside the three labels highlights none.
    if (mode >= 0 && mode < ShopWindow::kHeaderLabelCount)
        ShopWindow::Find()->HighlightHeaderLabel(mode);
    SelectTab(tab);
}

int32_t ShopHeaderModePage::ClickedMode(NuvraEngine::GameObject* clicked) const
{
    // An object without a known name reads as 0, so it picks mode 0 unless that is the current
    // one.
    const int32_t clickedMode = ObjectNameToIndex(clicked);
    return clickedMode == mode || clickedMode < 0 || clickedMode >= ShopWindow::kHeaderLabelCount ? -1 : clickedMode;
}

void ShopKind4Page::SelectTab(int32_t tab)
{
    // Guards the read of kModeTabBase, since mode can come straight from the long form's byte.
    if (mode < 0 || mode > 2)
        return;
    const int32_t base = kModeTabBase[mode];
    // A number that is a member already (the long form's byte) stays itself.
    const int32_t member = tab >= base && tab < base + ShopWindow::kTabButtonCount ? tab : base + tab;
    const int32_t position = member - base;
    if (position < 0 || position >= ShopWindow::kTabButtonCount || kTabLabels[position] == 0)
        return;
    ShopWindow::Find()->HighlightTabButton(position);
    ShopMgr::get_Instance()->ArgA = member;
    set_Mode(static_cast<uint8_t>(member));
}

void ShopKind4Page::OnTabClick(NuvraEngine::GameObject* clicked)
{
    const int32_t clickedMode = ClickedMode(clicked);
    if (clickedMode < 0)
        return;
    // Set before the calls below, which read it. A click on label 2 gives base 25, so ArgA becomes
    // 25, the currency item 27 and the note text 20511.
    mode = clickedMode;
    ShopWindow* window = ShopWindow::Find();
    window->HighlightHeaderLabel(mode);
    ShowModes();
    SelectTab(0);
    ShowCurrencies();
    ShowModeText();
    ShopMgr::get_Instance()->RebuildEntries();
    window->RefreshList();
}

uint32_t ShopKind4Page::GetCurrencyAmount() const
{
    if (mode < 0 || mode > 2)
        return 0;
    return PlayerDataMgr::get_Instance()->GetResourceAmount(static_cast<uint8_t>(kCurrencyItems[mode]));
}

void ShopKind4Page::ShowCurrencies()
{
    // The typed zero keeps the whole expression uint16_t; a plain 0 would make it int, which the
    // braces reject as narrowing.
    const uint16_t icons[ShopWindow::kCurrencySlotCount] = {0, mode >= 0 && mode <= 2 ? kCurrencyItems[mode] : uint16_t{0}};
    ShopWindow::Find()->SetCurrencyIcons(icons);
    Refresh();
}

void ShopKind4Page::ShowModeText()
{
    // Kind 4's mask 2149 includes the Note section (32), so its text goes there; kind 6's mask has
    // Action (8192) instead.
    if (mode >= 0 && mode <= 2)
        ShopWindow::Find()->SetNoteText(static_cast<uint32_t>(kModeTexts[mode]));
}

void ShopKind4Page::Refresh()
{
    const uint32_t amounts[ShopWindow::kCurrencySlotCount] = {0, GetCurrencyAmount()};
    ShopWindow::Find()->SetCurrencyAmounts(amounts);
}

void ShopKind4Page::OnEnter()
{
    EnterModeAndTab();
    ShopWindow::Find()->SetSections(sectionMask);
    ShopMgr::get_Instance()->RebuildEntries();
    ShowCurrencies();
    ShowModeText();
    // Callable from here because it is static; this page does not derive from ShopTabRowPage.
    ShopTabRowPage::HideMarkers();
}

void ShopKind6Page::SelectTab(int32_t tab)
{
    // Tab numbers are the members here, with no base added. Only the first label is set, so tabs 1
    // to 3 stop at this test, and the range checks must precede the array read.
    if (mode != kDefaultMode || tab < 0 || tab >= ShopWindow::kTabButtonCount || kTabLabels[tab] == 0)
        return;
    ShopWindow::Find()->HighlightTabButton(tab);
    ShopMgr::get_Instance()->ArgA = tab;
    set_Mode(static_cast<uint8_t>(tab));
}

void ShopKind6Page::OnTabClick(NuvraEngine::GameObject* clicked)
{
    const int32_t clickedMode = ClickedMode(clicked);
    if (clickedMode < 0)
        return;
    mode = clickedMode;
    if (mode == kDefaultMode)
        return;
    // The shop is left first, then window 18 opens with the label number, 0 or 1. KeepListOnOpen
    // is set ahead of that call so that the opening finds it.
    UIMgr::get_Instance()->GoBack();
    PickMgr* picks = PickMgr::get_Instance();
    picks->KeepListOnOpen = true;
    picks->ShowWindow18WithValue(mode);
}

void ShopKind6Page::ShowCurrencies()
{
    // Both slots are in use, item 1 first and item 49 second. Refresh lists the amounts in the
    // same order; swapping one alone would put amounts beside the wrong icons.
    const uint16_t icons[ShopWindow::kCurrencySlotCount] = {kCurrencyItems[0], kCurrencyItems[1]};
    ShopWindow::Find()->SetCurrencyBIcons(icons);
    Refresh();
}

void ShopKind6Page::ShowModeText()
{
    if (mode >= 0 && mode <= 2)
        ShopWindow::Find()->SetActionText(static_cast<uint32_t>(kModeTexts[mode]));
}

void ShopKind6Page::Refresh()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint32_t amounts[ShopWindow::kCurrencySlotCount] = {
        player->GetResourceAmount(static_cast<uint8_t>(kCurrencyItems[0])),
        player->GetResourceAmount(static_cast<uint8_t>(kCurrencyItems[1]))};
    ShopWindow::Find()->SetCurrencyBAmounts(amounts);
}

void ShopKind6Page::OnEnter()
{
    EnterModeAndTab();
    ShopMgr* shop = ShopMgr::get_Instance();
    // Called on every enter, a kept state included, and ahead of RebuildEntries.
    shop->RequestStock();
    UIMgr* ui = UIMgr::get_Instance();
    if (!ui->IsWindowVisible(kTopBarWindowId))
        ui->ShowWindow(kTopBarWindowId, System::ArrayOf<int32_t>::New(0));
    ShopWindow::Find()->SetSections(sectionMask);
    shop->RebuildEntries();
    ShowCurrencies();
    ShowModeText();
    ShopTabRowPage::HideMarkers();
}

void ShopKind4Page::FillLine(int32_t line, System::ArrayOf<ShopEntryView*>* views)
{
    ShopCellFill::FillGoodsLine(line, views, true, entry, entryIndex);
}

void ShopKind6Page::FillLine(int32_t line, System::ArrayOf<ShopEntryView*>* views)
{
    ShopCellFill::FillStockLine(line, views, entry, entryIndex);
}

void RegisterShopTabRowPageClasses()
{
    // Each page is registered directly under System::Object. The shared C++ bases get no class
    // here, so every page registers the common fields itself through RegisterPageFields.
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ShopKind10Page, System::Object>(game, "", "ShopKind10Page");
    Runtime::RegisterClass<ShopKind9Page, System::Object>(game, "", "ShopKind9Page");
    Runtime::RegisterClass<ShopKind8Page, System::Object>(game, "", "ShopKind8Page");
    Runtime::RegisterClass<ShopKind7Page, System::Object>(game, "", "ShopKind7Page");
    Runtime::RegisterClass<ShopKind4Page, System::Object>(game, "", "ShopKind4Page");
    Runtime::RegisterClass<ShopKind6Page, System::Object>(game, "", "ShopKind6Page");
}
