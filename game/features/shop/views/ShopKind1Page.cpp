/*
 * Runs one page of the shop window: it follows the chosen tab and mode, has the shop rebuild its
 * entries for them and draws the header, info panel and markers. The member tab is what the other
 * steps read, so it has to be set before SelectMode, ShowTabNote and UpdateMarkers. SelectMode in
 * turn stores the mode in the shop before RebuildEntries runs. OnEnter chooses the starting tab,
 * Refresh redraws the amounts and values, and the list calls back through FillLine for its lines.
 */
#include "game/features/shop/views/ShopKind1Page.h"

#include "engine/scripting/api/events/EngineAction.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/shop/views/ShopEntryView.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

namespace
{
// Accepts 0 to 2, which is also the range of kTabNotes; the two sizes must change together.
bool IsTab(int32_t member) { return member >= 0 && member < ShopKind1Page::kTabCount; }
} // namespace

void ShopKind1Page::OnTabClick(NuvraEngine::GameObject* clicked)
{
    const int32_t member = ObjectNameToIndex(clicked);
    // A click on the tab already shown is dropped, so it neither resets the mode nor rebuilds the
    // list.
    if (member == tab || !IsTab(member))
        return;
    tab = member;
    ShopWindow* window = ShopWindow::Find();
    window->HighlightHeaderLabel(tab);
    ShowModes();
    SelectMode(0);
    ShowTabNote();
    ShopMgr::get_Instance()->RebuildEntries();
    window->RefreshList();
    // Comes after the rebuild because the markers depend on whether the new entries are empty.
    UpdateMarkers();
}

void ShopKind1Page::ShowTabs()
{
    ShopWindow::Find()->SetCurrencyLabels(kTabLabels);
}

void ShopKind1Page::OnModeClick(NuvraEngine::GameObject* clicked)
{
    ShopWindow* window = ShopWindow::Find();
    // Sections show on tabs 0 and 1 only; on the third tab the mask is 0.
    window->SetSections(tab == 0 || tab == 1 ? kSectionMask : 0);
    SelectMode(ObjectNameToIndex(clicked));
    ShopMgr::get_Instance()->RebuildEntries();
    window->RefreshList();
}

void ShopKind1Page::SelectMode(int32_t number)
{
    // One button a tab: its number is the only mode.
    if ((tab != 0 && tab != 1) || number < 0 || number >= ShopWindow::kTabButtonCount || kModeLabels[number] == 0)
        return;
    // Only slot 0 has a label, so the member equals the tab: button 0 on tab 1 gives 1.
    const int32_t member = tab + number;
    ShopWindow::Find()->HighlightTabButton(number);
    ShopMgr::get_Instance()->ArgA = member;
    set_Mode(static_cast<uint8_t>(member));
}

void ShopKind1Page::ShowModes()
{
    ShopWindow::Find()->SetTabLabels(kModeLabels);
}

void ShopKind1Page::ShowTabNote()
{
    // The tab can come from the stored tabIndex at an enter, and a value such as 3 has no note;
    // the window's text is then left alone.
    if (IsTab(tab))
        ShopWindow::Find()->SetInfoText3(kTabNotes[tab]);
}

void ShopKind1Page::ShowCurrencyIcons()
{
    ShopWindow::Find()->SetCurrencyIcons(kCurrencyIcons);
}

void ShopKind1Page::Refresh()
{
    ShopWindow* window = ShopWindow::Find();
    ShopMgr* shop = ShopMgr::get_Instance();
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // In the order of kCurrencyIcons, so that each amount stands beside its own icon.
    const uint32_t amounts[ShopWindow::kCurrencySlotCount] = {player->GetResourceAmount(kFirstCurrency),
                                                              player->GetResourceAmount(kSecondCurrency)};
    window->SetCurrencyAmounts(amounts);
    shop->RequestState127();
    window->SetProgress(static_cast<int32_t>(player->GetProgressValue()), kProgressMax);
    window->SetInfoValueText(kRateText, shop->GetRateTenths());
    UpdateMarkers();
}

void ShopKind1Page::UpdateMarkers()
{
    ShopWindow* window = ShopWindow::Find();
    System::ArrayOf<bool>* flags = ShopMgr::get_Instance()->GetTabBadges();
    // Clears everything first, since the early return below relies on the A markers being hidden
    // already.
    window->HideMarkers();
    for (int32_t k = 0; k < flags->GetLength(); ++k)
        if (flags->At(k))
            window->SetMarkerBVisible(2, true);
    ShopMgr* shop = ShopMgr::get_Instance();
    if (tab != 0 || shop->Entries == nullptr || shop->Entries->GetCount() == 0)
        return;
    // With the badges false, true, tab 0 shows marker A 1 but not A 0, and marker B 2 is on as
    // well.
    for (int32_t k = 0; k < flags->GetLength(); ++k)
        window->SetMarkerAVisible(k, flags->At(k));
}

void ShopKind1Page::OnHome()
{
    UIMgr::get_Instance()->BackToMain();
    tab = 0;
    // With the flag cleared the next OnEnter chooses its tab anew. OnBack leaves both the tab and
    // the flag as they are.
    ShopMgr::get_Instance()->KeepState = false;
}

void ShopKind1Page::OnBack()
{
    UIMgr::get_Instance()->GoBack();
}

void ShopKind1Page::OpenWindow83()
{
    // Passes an empty argument array, not null.
    UIMgr::get_Instance()->OpenWindow(kRateWindowId, System::ArrayOf<int32_t>::New(0));
}

void ShopKind1Page::OnEnter()
{
    ShopMgr* shop = ShopMgr::get_Instance();
    ShopWindow* window = ShopWindow::Find();
    // While KeepState is set, the tab and mode of the last visit stay, and only the content is
    // drawn again.
    if (!shop->KeepState)
    {
        int32_t shownTab = 0;
        int32_t modeNumber = 0;
        if (shop->ArgFlag)
        {
            shownTab = get_TabIndex();
            modeNumber = get_Mode();
            // The requested tab and mode count for one enter only; later ones start at tab 0 and
            // mode 0 again.
            shop->ArgFlag = false;
        }
        // A tab past the header's slots has no label to mark (its modes are none).
        tab = shownTab;
        if (tab < ShopWindow::kHeaderLabelCount)
            window->HighlightHeaderLabel(tab);
        SelectMode(modeNumber);
    }
    shop->RequestState127();
    window->SetSections(kSectionMask);
    shop->RebuildEntries();
    window->SetProgress(static_cast<int32_t>(PlayerDataMgr::get_Instance()->GetProgressValue()), kProgressMax);
    window->SetInfoPicture(System::String::NewUtf8(kInfoPicture));
    window->SetInfoText4(kInfoText4);
    window->SetInfoText1(kInfoText1);
    window->SetInfoValueText(kRateText, shop->GetRateTenths());
    window->SetInfoButton(kInfoButtonText,
                          static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&ShopKind1Page::OpenWindow83>(
                              Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    // Sets the icons only; the amounts beside them are written by Refresh.
    ShowCurrencyIcons();
    ShowTabNote();
    UpdateMarkers();
}

void ShopKind1Page::FillLine(int32_t line, System::ArrayOf<ShopEntryView*>* views)
{
    ShopCellFill::FillGoodsLine(line, views, true, entry, entryIndex);
}

void ShopKind1Page::RegisterClass(Runtime::ClassBuilder<ShopKind1Page>& builder)
{
    builder.Field("tab", &ShopKind1Page::tab);
    builder.Field("entry", &ShopKind1Page::entry);
    builder.Field("entryIndex", &ShopKind1Page::entryIndex);
    builder.Field("tabIndex", &ShopKind1Page::tabIndex);
    builder.Field("modeIndex", &ShopKind1Page::modeIndex);
    // The one method registered is the one OnEnter wraps in a delegate for the info button.
    builder.Method<&ShopKind1Page::OpenWindow83>("OpenWindow83");
}

void RegisterShopKind1PageClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ShopKind1Page, System::Object>(game, "", "ShopKind1Page");
}
