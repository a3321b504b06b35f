/*
 * Turns tab numbers into the page's members and keeps the shop manager's filter, the window's
 * highlight and the page's mode in step with the chosen one. Entering the page and clicking a tab
 * both go through SelectTab, and the goods list is rebuilt only afterwards. The page draws nothing
 * itself: labels, sections, title and currencies are handed to the shop window. The manager's
 * KeepState and ArgFlag decide which tab an entry starts on.
 */
#include "game/windows/shop/ShopTabRowPages.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/ui/UIMgr.h"
#include "game/windows/shop/ShopMgr.h"
#include "game/windows/shop/ShopWindow.h"
#include "platform/runtime/MetadataRegistry.h"

ShopTabRowPage::ShopTabRowPage(const Config& config) : config(config), mode(config.modeValue) {}

// With modeValue 20, tab 2 gives 22, while 21 is a member already and stays 21. The result can
// still be a non-member, so SelectTab checks it again.
int32_t ShopTabRowPage::MemberOf(int32_t tab) const
{
    // A number that is a member already (the long form's mode byte) stays itself.
    return PositionOf(tab) >= 0 ? tab : config.modeValue + tab;
}

int32_t ShopTabRowPage::PositionOf(int32_t member) const
{
    // The range test runs before the label lookup, which keeps the index inside tabLabels. A label
    // of 0 means that position has no button.
    const int32_t position = member - config.modeValue;
    return position >= 0 && position < ShopWindow::kTabButtonCount && config.tabLabels[position] != 0 ? position : -1;
}

void ShopTabRowPage::SelectTab(int32_t tab)
{
    if (mode != config.modeValue)
        return;
    const int32_t member = MemberOf(tab);
    const int32_t position = PositionOf(member);
    // A tab number past the page's buttons has no member.
    if (position < 0)
        return;
    ShopMgr::GetWindow80()->HighlightTabButton(position);
    ShopMgr::get_Instance()->ShopKindFilter = member;
    set_Mode(static_cast<uint8_t>(member));
}

void ShopTabRowPage::OnModeClick(NuvraEngine::GameObject* clicked)
{
    ShopWindow* window = ShopMgr::GetWindow80();
    window->SetSections(sectionMask);
    SelectTab(ObjectNameToIndex(clicked));
    // The rebuild follows SelectTab because that is where ShopKindFilter changes; RefreshList then
    // counts the rebuilt entries.
    ShopMgr::get_Instance()->RebuildGoodsList();
    window->RefreshList();
}

void ShopTabRowPage::ShowModes()
{
    ShopMgr::GetWindow80()->SetTabLabels(config.tabLabels);
}

uint32_t ShopTabRowPage::GetCurrencyAmount() const
{
    return PlayerDataMgr::get_Instance()->GetResourceAmount(static_cast<uint8_t>(config.currencyItems[0]));
}

void ShopTabRowPage::ShowCurrencies()
{
    const int32_t position = mode - config.modeValue;
    // With modeValue 20, mode 21 picks currencyItems[1]; a mode outside the three positions shows
    // item 0.
    const uint16_t item = position >= 0 && position < 3 ? config.currencyItems[position] : 0;
    ShopWindow* window = ShopMgr::GetWindow80();
    const uint16_t icons[ShopWindow::kCurrencySlotCount] = {0, item};
    window->SetCurrencyIcons(icons);
    Refresh();
}

void ShopTabRowPage::Refresh()
{
    const uint32_t amounts[ShopWindow::kCurrencySlotCount] = {0, GetCurrencyAmount()};
    ShopMgr::GetWindow80()->SetCurrencyAmounts(amounts);
}

void ShopTabRowPage::HideMarkers()
{
    ShopMgr::GetWindow80()->HideMarkers();
}

void ShopTabRowPage::OnHome()
{
    UIMgr::get_Instance()->BackToMain();
    // With KeepState cleared, the next OnEnter selects its tab anew. OnBack leaves the flag as it
    // is.
    ShopMgr::get_Instance()->KeepState = false;
}

void ShopTabRowPage::OnBack()
{
    UIMgr::get_Instance()->GoBack();
}

void ShopTabRowPage::OnEnter()
{
    ShopMgr* shop = ShopMgr::get_Instance();
    // A kept state skips the tab selection, so the filter stays as it was; the sections, title,
    // goods and currencies are still set again below.
    if (!shop->KeepState)
    {
        int32_t tab = 0;
        if (shop->ArgFlag)
        {
            // The long form's mode byte is both the mode and the tab number.
            mode = get_Mode();
            tab = get_Mode();
            // The arguments count for one entry only; the next one without them starts on tab 0.
            shop->ArgFlag = false;
        }
        else
            mode = config.modeValue;
        SelectTab(tab);
    }
    ShopWindow* window = ShopMgr::GetWindow80();
    window->SetSections(sectionMask);
    window->SetHeaderTitle(config.titleText);
    shop->RebuildGoodsList();
    ShowCurrencies();
    HideMarkers();
}

void RegisterShopTabRowPageClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ShopKind10Page, System::Object>(game, "", "ShopKind10Page");
    Runtime::RegisterClass<ShopKind9Page, System::Object>(game, "", "ShopKind9Page");
    Runtime::RegisterClass<ShopKind8Page, System::Object>(game, "", "ShopKind8Page");
    Runtime::RegisterClass<ShopKind7Page, System::Object>(game, "", "ShopKind7Page");
}
