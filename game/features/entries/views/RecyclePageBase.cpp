/*
 * Carries out the steps that both pages of window 18 share, using the selection in PickMgr and the
 * setters of RecycleWindow. A list line or a tray slot changes the selection, then the page's own
 * UpdateTotals runs and both lists are refilled. A tab click stores the new mode in PickMgr and
 * lets the window open the matching page. Wherever the window is needed it is looked up afresh,
 * and without it the step that needs it is skipped.
 */
#include "game/features/entries/views/RecyclePageBase.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/features/entries/views/UnitInfoWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <string>

RecycleWindow* RecyclePageBase::GetWindow18()
{
    RecycleWindow* window = nullptr;
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(RecycleWindow::kWindowId, window))
        return nullptr;
    return window;
}

void RecyclePageBase::ShowMessage(uint32_t id)
{
    PromptMgr::get_Instance()->ShowMessage(kMessageStyle, TextUtil::GetText(id));
}

void RecyclePageBase::Back()
{
    PickMgr::get_Instance()->ClearSelection();
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

int32_t RecyclePageBase::ModeOfTabName(NuvraEngine::GameObject* tab)
{
    if (!NuvraEngine::Object::op_Implicit(tab))
        return 0;
    const std::string name = System::String::ToUtf8(tab->get_name());
    // The match is exact. A name not in the table ends as mode 0, so a click on such a tab acts
    // like one on the first mode.
    for (int32_t mode = 0; mode < UnitInfoWindow::kPageCount; ++mode)
        if (name == UnitInfoWindow::kPageNames[mode])
            return mode;
    return 0;
}

void RecyclePageBase::OnModeTabClick(NuvraEngine::GameObject* tab)
{
    PickMgr* recycle = PickMgr::get_Instance();
    const int32_t mode = ModeOfTabName(tab);
    // A click on the open mode's tab stops here, so the selection is kept.
    if (mode == recycle->CurrentTab)
        return;
    // OpenPage picks the page from CurrentTab, so the new mode must be stored before the window is
    // called.
    recycle->CurrentTab = mode;
    recycle->ClearSelection();
    if (RecycleWindow* window = GetWindow18(); window != nullptr)
        window->OpenPage();
}

void RecyclePageBase::ShowModeTabTexts()
{
    RecycleWindow* window = GetWindow18();
    if (window == nullptr)
        return;
    auto* ids = System::ArrayOf<int32_t>::New(3);
    ids->At(0) = 20488;
    ids->At(1) = 20127;
    ids->At(2) = 21068;
    window->SetModeTabTexts(ids);
}

void RecyclePageBase::ToggleAt(int32_t index)
{
    PickMgr* recycle = PickMgr::get_Instance();
    // With ten keys held a new key is refused, but one already selected gets through, as this same
    // toggle is what takes it out.
    if (recycle->GetSelectedCount() >= kMaxSelection && !recycle->IsSelected(index))
    {
        ShowMessage(kFullText);
        return;
    }
    recycle->LastToggledKey = index;
    recycle->ToggleSelected(index);
    UpdateTotals();
    RefreshBoth();
}

void RecyclePageBase::RemoveAtTray(int32_t position)
{
    PickMgr* recycle = PickMgr::get_Instance();
    const int32_t key = recycle->GetSelectedAt(position);
    // A position whose key is not selected changes nothing and refreshes nothing.
    if (!recycle->IsSelected(key))
        return;
    recycle->LastToggledKey = key;
    recycle->Deselect(key);
    UpdateTotals();
    RefreshBoth();
}

void RecyclePageBase::ShowCommon(int32_t mode, uint16_t currencyA, uint16_t currencyB)
{
    // The mode is stored before the window lookup, so it holds even when no window is found.
    PickMgr::get_Instance()->CurrentTab = mode;
    RecycleWindow* window = GetWindow18();
    if (window == nullptr)
        return;
    window->ShowButtons(kButtonMask);
    window->SetTitleText(kTitleText);
    window->SetTitle2Text(kTitle2Text);
    window->SetTitle3Text(kTitle3Text);
    window->SetButtonTexts(kButtonAText, kButtonBText);
    window->SetTotals(0, 0);
    auto* ids = System::ArrayOf<uint16_t>::New(2);
    ids->At(0) = currencyA;
    ids->At(1) = currencyB;
    window->SetResultIcons(ids);
    window->SetCurrencyIcons(ids);
}

void RecyclePageBase::ShowHeldAmounts(uint16_t currencyA, uint16_t currencyB)
{
    RecycleWindow* window = GetWindow18();
    if (window == nullptr)
        return;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    auto* values = System::ArrayOf<int32_t>::New(2);
    // The id is cut to one byte: 259 would read resource 3, so both currency ids must stay below
    // 256.
    values->At(0) = static_cast<int32_t>(player->GetResourceAmount(static_cast<uint8_t>(currencyA)));
    values->At(1) = static_cast<int32_t>(player->GetResourceAmount(static_cast<uint8_t>(currencyB)));
    window->SetCurrencyValues(values);
}

void RecyclePageBase::RefreshLists(int32_t lineCount)
{
    RecycleWindow* window = GetWindow18();
    if (window == nullptr)
        return;
    window->SetCellLineCount(lineCount);
    window->ResetTray();
    window->ScrollCellListToLine(0);
}

void RecyclePageBase::RefreshBoth()
{
    RecycleWindow* window = GetWindow18();
    if (window == nullptr)
        return;
    window->RefreshCellList();
    window->RefreshTray();
}

void RecyclePageBase::RegisterClass(Runtime::ClassBuilder<RecyclePageBase>&) {}
