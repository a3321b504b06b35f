/*
 * Runs the window in which one slot item is raised with another as its material. The window keeps
 * only the chosen rows and the reply count; the candidate list lives in LineupMgr and is shared,
 * holding the whole selection at one time and only possible materials at another. Whoever narrows
 * that list must have it rebuilt before the window lists items again. Control goes from Refresh to
 * a target, through the slot queries to the picker, back in through SetMaterial, and out through
 * Confirm. Prices and results arrive later in callbacks.
 */
#include "game/features/lineup/SlotItemStageUpWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
using StageUpText = NuvraEngine::UI::Text;
using StageUpButton = NuvraEngine::UI::Button;

// Tests through the engine's own object conversion, the common guard for widgets that were not
// found.
template <class T>
bool StageUpPresent(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

System::String* StageUpUtf8(const char* text)
{
    return System::String::NewUtf8(text);
}

void StageUpLabel(StageUpText* text, System::String* value)
{
    if (StageUpPresent(text))
        text->set_text(value);
}

// The handler is a template argument, so each button gets its own delegate bound to the window.
template <void (SlotItemStageUpWindow::*Handler)()>
void StageUpClick(NuvraEngine::GameObject* root, const char* name, SlotItemStageUpWindow* window)
{
    StageUpButton* button = FindChildComponent<StageUpButton>(root, StageUpUtf8(name));
    if (!StageUpPresent(button))
        return;
    // Cleared first, so running InitWidgets again does not make one click call the handler twice.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), window)));
}

void StageUpTip(uint32_t text)
{
    PromptMgr::get_Instance()->ShowMessage(SlotItemStageUpWindow::kMessageStyle, TextUtil::GetText(text));
}
} // namespace

System::String* SlotItemStageUpWindow::GetWindowName()
{
    return StageUpUtf8(kName);
}

// Fills the widget fields the other methods use. The confirm button is looked up for its field and
// again by StageUpClick for its handler.
void SlotItemStageUpWindow::InitWidgets()
{
    NuvraEngine::GameObject* self = get_gameObject();
    materialNameText = FindChildComponent<StageUpText>(self, StageUpUtf8(kMaterialNameName));
    chanceText = FindChildComponent<StageUpText>(self, StageUpUtf8(kChanceName));
    costText = FindChildComponent<StageUpText>(self, StageUpUtf8(kCostName));
    confirmButton = FindChildComponent<StageUpButton>(self, StageUpUtf8(kConfirmName));
    materialPanel = FindNamedChild(self, StageUpUtf8(kMaterialPanelName));
    list = FindChildComponent<LoopScrollList>(self, StageUpUtf8(kListName));
    StageUpClick<&SlotItemStageUpWindow::Confirm>(self, kConfirmName, this);
    StageUpClick<&SlotItemStageUpWindow::RequestMaterialCandidates>(self, kMaterialButtonName, this);
    StageUpClick<&SlotItemStageUpWindow::Close>(self, kCloseName, this);
}

void SlotItemStageUpWindow::OnShow(System::ArrayOf<int32_t>*)
{
    Refresh();
}

void SlotItemStageUpWindow::OnVisible(bool visible)
{
    if (visible)
        Refresh();
}

// Starts from the full list and takes out what the item slots hold, matched by roster index, so an
// item in use can be neither target nor material.
void SlotItemStageUpWindow::RebuildCandidates()
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->BuildCandidates();
    for (int32_t slot = 0; slot < kSlotCount; ++slot)
    {
        const ItemSlotRecord record = lineups->GetItemSlot(slot);
        if (record.state != LineupMgr::kEmptySlot)
            lineups->RemoveCandidatesByRosterIndex(record.rosterIndex);
    }
}

void SlotItemStageUpWindow::RefreshEntryList()
{
    RebuildCandidates();
    LineupMgr* lineups = LineupMgr::get_Instance();
    // The rebuild made a new list, so its keys are computed again before it is sorted.
    lineups->ComputeSortKeys();
    lineups->SortCandidates();
}

// Redraws after a change in the list without moving the scroll position, unlike Refresh.
void SlotItemStageUpWindow::ShowEntryCount()
{
    if (!StageUpPresent(list))
        return;
    list->SetLineCount(LineupMgr::get_Instance()->CandidateCount());
    list->RefreshItems();
}

void SlotItemStageUpWindow::Refresh()
{
    RebuildCandidates();
    LineupMgr* lineups = LineupMgr::get_Instance();
    // Leaves before the target is read: candidate 0 exists only when the count is above 0.
    if (lineups->CandidateCount() == 0)
    {
        UIMgr::get_Instance()->BackToMain();
        StageUpTip(kNoItemsText);
        return;
    }
    // The list is initialised once, on the first refresh that has something to show.
    if (listNeedsInit)
    {
        listNeedsInit = false;
        if (StageUpPresent(list))
            list->EnsureInit();
    }
    lineups->ComputeSortKeys();
    lineups->SortCandidates();
    StageUpLabel(chanceText, StageUpUtf8(kNoMaterialChance));
    // Read after the sort, so the default target is the item on the first line.
    targetRow = lineups->GetCandidate(0).rosterIndex;
    ClearMaterial();
    // Scrolling and redrawing depend on SetLineCount returning true.
    if (StageUpPresent(list) && list->SetLineCount(lineups->CandidateCount()))
    {
        list->ScrollToLine(0);
        list->RefreshItems();
    }
    // The answer comes in OnCostKnown; until then the label keeps its former text.
    PaidActionMgr::get_Instance()->RequestOne(
        kStageUpAction,
        static_cast<IdsCallback*>(System::Delegate::Of<&SlotItemStageUpWindow::OnCostKnown>(Runtime::ClassOf<IdsCallback>(), this)),
        false, 0);
}

void SlotItemStageUpWindow::SelectTarget(uint16_t row)
{
    // The material was picked as a match for the former target, so it is dropped before the row
    // changes.
    ClearMaterial();
    targetRow = row;
    if (StageUpPresent(list))
        list->RefreshItems();
}

// Resets the material row, its labels, the panel and the button together. Here and in SetMaterial
// the button's state follows materialRow, which is what Confirm tests.
void SlotItemStageUpWindow::ClearMaterial()
{
    StageUpLabel(chanceText, StageUpUtf8(kNoMaterialChance));
    if (StageUpPresent(materialPanel))
        materialPanel->SetActive(false);
    materialRow = kNoMaterial;
    StageUpLabel(materialNameText, TextUtil::GetText(kNoMaterialNameText));
    if (StageUpPresent(confirmButton))
        confirmButton->set_interactable(false);
}

// Narrows the shared list to items of the target's template, then asks the server what each slot
// holds. OnSlotQueryReply finishes the work.
void SlotItemStageUpWindow::RequestMaterialCandidates()
{
    // Reset before sending, so the replies of an earlier request are not counted into this one's
    // total.
    replyCount = 0;
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->BuildCandidatesForTemplate(PlayerDataMgr::get_Instance()->GetItemRowAt(targetRow).id);
    // Without this the target could be offered as its own material.
    lineups->RemoveCandidates(targetRow, true);
    // Slot numbers start at 1 in the packet: the two sends carry {1, 1} and {2, 1}.
    for (int32_t slot = 1; slot <= kSlotCount; ++slot)
    {
        PacketCodec::WriteByte(static_cast<uint8_t>(slot));
        PacketCodec::WriteSByte(1);
        NetClient::Send(kGroup, kSlotQuerySubtype, false);
    }
}

void SlotItemStageUpWindow::OnSlotQueryReply(uint16_t row)
{
    ++replyCount;
    LineupMgr* lineups = LineupMgr::get_Instance();
    // Row 255 reports a slot without an item. With replies 255 and 40, only row 40 leaves the
    // candidates.
    if (row != kNoSlotItem)
        lineups->RemoveCandidates(row, true);
    // Opens nothing until both slots have answered, since the second reply may still remove the
    // last candidate.
    if (replyCount != kSlotCount)
        return;
    if (lineups->CandidateCount() > 0)
    {
        auto* args = System::ArrayOf<int32_t>::New(2);
        args->At(0) = 0;
        args->At(1) = kPickMode;
        UIMgr::get_Instance()->ShowWindow(kPickWindow, args);
        return;
    }
    // The list still holds the narrowed selection, so the full one is restored before the tip.
    RefreshEntryList();
    StageUpTip(kNoCandidateText);
}

// Called with the picked row; this is where confirming becomes possible.
void SlotItemStageUpWindow::SetMaterial(uint16_t row)
{
    RebuildCandidates();
    materialRow = row;
    if (StageUpPresent(materialPanel))
        materialPanel->SetActive(true);
    if (StageUpPresent(confirmButton))
        confirmButton->set_interactable(true);
    // The picker worked on the narrowed list; the window needs the full one back.
    RefreshEntryList();
    ShowEntryCount();
}

void SlotItemStageUpWindow::Confirm()
{
    if (materialRow == kNoMaterial)
        return;
    // The target comes first and the material second; swapped, the two items would change roles.
    PacketCodec::WriteUInt16(targetRow);
    PacketCodec::WriteUInt16(materialRow);
    // Detaching follows the writes, so the body handed to the action holds both rows.
    PacketCodec::DetachBody();
    PaidActionMgr::get_Instance()->PerformWithData(kStageUpAction, PacketCodec::GetDetached(), nullptr, 0);
}

void SlotItemStageUpWindow::OnStageUpResult(uint8_t)
{
    // The result's message names the item by its group's name, which the item records do not
    // carry yet; the window is cleared and listed again for every result.
    ClearMaterial();
    RefreshEntryList();
    ShowEntryCount();
}

void SlotItemStageUpWindow::OnCostKnown(bool ok, System::ArrayOf<int32_t>*)
{
    // A failed price request leaves the label as it is.
    if (!ok)
        return;
    const auto cost = static_cast<uint32_t>(PaidActionMgr::get_Instance()->GetCostAmount(kStageUpAction));
    StageUpLabel(costText, StageUpUtf8(std::to_string(cost).c_str()));
}

void SlotItemStageUpWindow::Close()
{
    UIMgr::get_Instance()->BackToMain();
}

// The methods registered here are the ones this window binds as delegates: three clicks and the
// price callback.
void SlotItemStageUpWindow::RegisterClass(Runtime::ClassBuilder<SlotItemStageUpWindow>& builder)
{
    builder.Field("materialNameText", &SlotItemStageUpWindow::materialNameText);
    builder.Field("chanceText", &SlotItemStageUpWindow::chanceText);
    builder.Field("costText", &SlotItemStageUpWindow::costText);
    builder.Field("confirmButton", &SlotItemStageUpWindow::confirmButton);
    builder.Field("materialPanel", &SlotItemStageUpWindow::materialPanel);
    builder.Field("list", &SlotItemStageUpWindow::list);
    builder.Field("targetRow", &SlotItemStageUpWindow::targetRow);
    builder.Field("materialRow", &SlotItemStageUpWindow::materialRow);
    builder.Field("replyCount", &SlotItemStageUpWindow::replyCount);
    builder.Field("listNeedsInit", &SlotItemStageUpWindow::listNeedsInit);
    builder.Method<&SlotItemStageUpWindow::Confirm>("Confirm");
    builder.Method<&SlotItemStageUpWindow::RequestMaterialCandidates>("RequestMaterialCandidates");
    builder.Method<&SlotItemStageUpWindow::Close>("Close");
    builder.Method<&SlotItemStageUpWindow::OnCostKnown>("OnCostKnown");
}

void RegisterSlotItemStageUpClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the other registrations, so a call coming back here during them returns at once.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<SlotItemStageUpWindow, WindowBase>(game, "", "SlotItemStageUpWindow");
}
