/*
 * Drives the slot transfer window: the player picks a main entry, one of its slots and a candidate
 * from a list built for that slot, sees the rate and confirms. Opening the window goes through
 * Refresh and FullRefresh, browsing the main list through StepEntry and SelectSlot; candidate
 * changes go through ShowCandidate, which ends in ShowComparison. List cells look the window up on
 * each fill and let it draw them, and a click on a candidate cell returns to ShowCandidate.
 * mainEntry, candidate and slotPosition are the shared selection that the drawing, the rate and
 * the sent request read.
 */
#include "game/features/entrytraining/views/SlotTransferWindow.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/ColorTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/multipage/Window80Mgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <string>

namespace
{
// The tips of result codes 1-12.
constexpr uint32_t kTransferResultTexts[12] = {20867, 20868, 68715, 68716, 68717, 68718,
                                               68719, 68720, 68714, 68721, 68722, 68723};
// The value StepEntry takes to mean that a list line holds no entry; it never steps onto such a
// line.
constexpr uint8_t kNoEntry = 255;

// The engine's own object-to-bool conversion decides whether a widget may be used; the helpers
// below skip one that fails it.
template <class T>
bool TransferLive(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

System::String* TransferUtf8(const char* text) { return System::String::NewUtf8(text); }

void TransferShow(NuvraEngine::GameObject* object, bool shown)
{
    if (TransferLive(object))
        object->SetActive(shown);
}

template <class T>
void TransferShowOf(T* component, bool shown)
{
    if (TransferLive(component))
        component->get_gameObject()->SetActive(shown);
}

void TransferText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (TransferLive(text))
        text->set_text(value);
}

NuvraEngine::Color TransferColour(uint8_t r, uint8_t g, uint8_t b) { return ColorTable::FromBytes(r, g, b, 255); }

// The level is boxed as an Int32, since the formatter takes objects as its arguments.
System::String* LevelText(uint16_t level)
{
    return System::StringFormatter::Format(TextUtil::GetText(SlotTransferWindow::kLevelText), {Runtime::Box<int32_t>(level)});
}

template <class T>
T* Named(NuvraEngine::GameObject* root, const std::string& name)
{
    return FindChildComponent<T>(root, TransferUtf8(name.c_str()));
}

// The unit type of a row (a zeroed one before the tables load).
CharacterRow TypeOf(const PlayerRow& row)
{
    DataMgr* data = DataMgr::get_Instance();
    // The zeroed row has grade 0, so the callers' grade + 1 then asks for index 1.
    return data->GetCharacterTable() != nullptr ? data->GetCharacter(row.dataId) : CharacterRow{};
}

PlayerRow RowOf(uint8_t entry) { return PlayerDataMgr::get_Instance()->GetUnitRow(entry); }

EntryListMgr* Lists() { return EntryListMgr::get_Instance(); }

// Handler is a compile-time member pointer, so the delegate needs only the window as its target.
// When the layout has no live button of that name, the action simply gets no click.
template <void (SlotTransferWindow::*Handler)()>
void TransferClick(NuvraEngine::GameObject* root, const char* name, SlotTransferWindow* window)
{
    auto* button = FindChildComponent<NuvraEngine::UI::Button>(root, TransferUtf8(name));
    if (!TransferLive(button))
        return;
    // The old listeners go first; otherwise a second InitWidgets would make one click run the
    // handler twice.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), window)));
}

// Child widgets are searched under the slot's own root because the slot cells share the same child
// names. Without the root the search stops early and the other widgets stay unset.
SlotTransferSlotWidgets BindSlot(NuvraEngine::GameObject* root, const std::string& name)
{
    SlotTransferSlotWidgets slot;
    slot.root = FindNamedChild(root, TransferUtf8(name.c_str()));
    if (slot.root == nullptr)
        return slot;
    slot.qualityGraphic = Named<NuvraEngine::UI::Graphic>(slot.root, "Quality");
    slot.qualityText = Named<NuvraEngine::UI::Text>(slot.root, "QualityText");
    slot.nameText = Named<NuvraEngine::UI::Text>(slot.root, "Name");
    slot.levelText = Named<NuvraEngine::UI::Text>(slot.root, "Level");
    slot.selectedMarker = FindNamedChild(slot.root, TransferUtf8("Selected"));
    slot.extra = FindNamedChild(slot.root, TransferUtf8("Extra"));
    return slot;
}

// The list under the named object (the object itself or its scroll content).
LoopScrollList* NamedList(NuvraEngine::GameObject* root, const char* name)
{
    NuvraEngine::GameObject* object = FindNamedChild(root, TransferUtf8(name));
    return object != nullptr ? object->GetComponentInChildren<LoopScrollList>() : nullptr;
}

// Null when there is no UIMgr or the window is not registered under its id; the cells then leave
// themselves unfilled.
SlotTransferWindow* RegisteredTransferWindow()
{
    SlotTransferWindow* window = nullptr;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->TryGetWindow<SlotTransferWindow>(SlotTransferWindow::kWindowId, window);
    return window;
}
} // namespace

// root is what FillCell shows and hides for an empty line: the button's object when there is one,
// otherwise the frame's, otherwise the whole cell. The button is looked at last so that it wins
// over the frame.
void SlotTransferCellWidgets::Bind(NuvraEngine::GameObject* cell)
{
    frame = Named<NuvraEngine::UI::Image>(cell, "Frame");
    root = TransferLive(frame) ? frame->get_gameObject() : cell;
    icon = Named<NuvraEngine::UI::Image>(cell, "Icon");
    levelText = Named<NuvraEngine::UI::Text>(cell, "Level");
    badge = Named<NuvraEngine::UI::Image>(cell, "Badge");
    button = Named<NuvraEngine::UI::Button>(cell, "Button");
    if (TransferLive(button))
        root = button->get_gameObject();
    selectedMarker = FindNamedChild(cell, TransferUtf8("Selected"));
}

// Code 1 reads index 0 (20867) and code 12 reads index 11 (68723). Any other code gives 0, which
// OnTransferResult takes as no tip.
uint32_t SlotTransferWindow::TransferResultText(uint8_t code)
{
    return code >= 1 && code <= 12 ? kTransferResultTexts[code - 1] : 0;
}

int32_t SlotTransferWindow::OwnedCount(uint16_t item)
{
    return BagMgr::get_Instance()->CountOfId(item);
}

// A slot is a pair in the player's row: the key is the id in the skill table, the amount is the
// level. A position outside the pairs is read as id 0, and without the skill table a zeroed record
// comes back, whose value27 of 0 keeps Refresh and StepEntry from choosing the slot.
SkillRow SlotTransferWindow::SlotRecordAt(const PlayerRow& row, uint8_t position)
{
    const uint16_t id = position < PlayerRow::kPairCount ? row.pairs[position].key : 0;
    DataMgr* data = DataMgr::get_Instance();
    return data->GetSkillTable() != nullptr ? data->GetSkill(id) : SkillRow{};
}

// A fixed record cannot be chosen as the main slot (SelectSlot) nor confirmed as the candidate's
// (OnConfirm), and it is drawn in its own colours.
bool SlotTransferWindow::IsFixed(const SkillRow& record) { return record.value7 == kFixedKind; }

// The difference of two stages without its sign, worked out in one byte. Stages 3 and 5 give 254
// after the wrap, which is turned into 256 - 254 = 2; stages 5 and 3 give 2 directly. The result
// is 0 to 128 and equals the plain difference as long as the stages are at most 128 apart.
uint8_t SlotTransferWindow::StageDistance(uint8_t mainStage, uint8_t candidateStage)
{
    const uint8_t d = static_cast<uint8_t>(mainStage - candidateStage);
    return d >= 129 ? static_cast<uint8_t>(256 - d) : d;
}

// The rate as a fraction, not yet capped. With multiplier 1.5, base rate 40 and stages 10 apart,
// the factor is (90 * 0.5 + 100) * 0.01 = 1.45 and the rate 1.5 * 0.4 * 1.45 = 0.87.
float SlotTransferWindow::ComputeRate(float multiplier, uint8_t baseRate, uint8_t mainStage, uint8_t candidateStage)
{
    const int32_t d = StageDistance(mainStage, candidateStage);
    // Closer stages raise the rate: the factor is 1.5 for equal stages, 1.0 at a distance of 100
    // and 0.86 at the largest distance, 128. d is signed here so that 100 - d may go below zero.
    const float factor = (static_cast<float>(100 - d) * 0.5f + 100.0f) * 0.01f;
    return multiplier * (static_cast<float>(baseRate) / 100.0f) * factor;
}

// The cap is applied here and only to the shown number: 1.2 becomes 100, while the fraction is cut
// off, so 0.456 becomes 45.
int32_t SlotTransferWindow::RatePercent(float value)
{
    return static_cast<int32_t>(std::min(value * 100.0f, 100.0f));
}

System::String* SlotTransferWindow::GetWindowName() { return TransferUtf8(kName); }

// Finds the widgets by their names in the layout and wires the buttons. A name that is not found
// is not an error here; the drawing code tests the widgets before it uses them.
void SlotTransferWindow::InitWidgets()
{
    NuvraEngine::GameObject* self = get_gameObject();
    titleText = Named<NuvraEngine::UI::Text>(self, "Title");
    labelText = Named<NuvraEngine::UI::Text>(self, "Label");
    candidateList = NamedList(self, "CandidateList");
    emptyHint = FindNamedChild(self, TransferUtf8("EmptyHint"));
    rateText = Named<NuvraEngine::UI::Text>(self, "Rate");
    confirmGraphic = Named<NuvraEngine::UI::Graphic>(self, "Confirm");
    mainNameText = Named<NuvraEngine::UI::Text>(self, "MainName");
    mainList = NamedList(self, "MainList");
    candidateFrame = Named<NuvraEngine::UI::Image>(self, "CandidateFrame");
    candidateNameText = Named<NuvraEngine::UI::Text>(self, "CandidateName");
    candidateIcon = Named<NuvraEngine::UI::Image>(self, "CandidateIcon");
    candidateLevelText = Named<NuvraEngine::UI::Text>(self, "CandidateLevel");
    candidateBadge = Named<NuvraEngine::UI::Image>(self, "CandidateBadge");
    hintText = Named<NuvraEngine::UI::Text>(self, "Hint");
    // The names carry the slot position, not the cell index: cell i belongs to position i +
    // kFirstPosition, the same mapping that ShowEntrySlots and ShowCandidate use.
    for (int32_t i = 0; i < kSlotCells; ++i)
    {
        mainSlots[i] = BindSlot(self, "MainSlot" + std::to_string(i + kFirstPosition));
        candidateSlots[i] = BindSlot(self, "CandidateSlot" + std::to_string(i + kFirstPosition));
    }
    for (int32_t side = 0; side < 2; ++side)
    {
        NuvraEngine::GameObject* root = FindNamedChild(self, TransferUtf8(side == 0 ? "CompareMain" : "CompareCandidate"));
        compare[side].root = root;
        if (root == nullptr)
            continue;
        compare[side].icon = Named<NuvraEngine::UI::Image>(root, "Icon");
        compare[side].nameText = Named<NuvraEngine::UI::Text>(root, "Name");
        compare[side].qualityGraphic = Named<NuvraEngine::UI::Graphic>(root, "Quality");
        compare[side].qualityText = Named<NuvraEngine::UI::Text>(root, "QualityText");
    }
    // Index 0 is booster A and index 1 booster B, the order that ShowBoosters and ShowBoosterState
    // rely on.
    for (int32_t which = 0; which < 2; ++which)
    {
        NuvraEngine::GameObject* root = FindNamedChild(self, TransferUtf8(which == 0 ? "BoosterA" : "BoosterB"));
        if (root == nullptr)
            continue;
        boosters[which].checkMark = Named<NuvraEngine::UI::Image>(root, "Check");
        boosters[which].icon = Named<NuvraEngine::UI::Image>(root, "Icon");
        boosters[which].countText = Named<NuvraEngine::UI::Text>(root, "Count");
    }
    TransferClick<&SlotTransferWindow::OnPrevEntry>(self, "Prev", this);
    TransferClick<&SlotTransferWindow::OnNextEntry>(self, "Next", this);
    TransferClick<&SlotTransferWindow::OnBoosterAToggle>(self, "BoosterA", this);
    TransferClick<&SlotTransferWindow::OnBoosterBToggle>(self, "BoosterB", this);
    TransferClick<&SlotTransferWindow::OnMainSlotDetail>(self, "MainDetail", this);
    TransferClick<&SlotTransferWindow::OnCandidateSlotDetail>(self, "CandidateDetail", this);
    TransferClick<&SlotTransferWindow::OnConfirm>(self, "Confirm", this);
    TransferClick<&SlotTransferWindow::OnBack>(self, "Back", this);
    TransferClick<&SlotTransferWindow::OnHome>(self, "Home", this);
    TransferClick<&SlotTransferWindow::OnHelp>(self, "Help", this);
    // These buttons sit on the main slot cells themselves, so their names have to stay in step
    // with the ones built from kFirstPosition above.
    TransferClick<&SlotTransferWindow::OnSelectSlot2>(self, "MainSlot2", this);
    TransferClick<&SlotTransferWindow::OnSelectSlot3>(self, "MainSlot3", this);
    TransferClick<&SlotTransferWindow::OnSelectSlot4>(self, "MainSlot4", this);
}

void SlotTransferWindow::OnInit()
{
    // The lists are prepared before Refresh sets line counts and scrolls them.
    if (TransferLive(mainList))
        mainList->EnsureInit();
    if (TransferLive(candidateList))
        candidateList->EnsureInit();
    for (int32_t which = 0; which < 2; ++which)
        if (TransferLive(boosters[which].icon))
            boosters[which].icon->set_sprite(GameUtil::GetItemIconSprite(which == 0 ? kBoosterA : kBoosterB));
}

// Becoming visible starts over on the first entry, since 0 stands for no particular entry in
// Refresh.
void SlotTransferWindow::OnVisible(bool visible)
{
    if (visible)
        Refresh(0);
}

void SlotTransferWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // Only a single argument names an entry; no arguments, or more than one, give 0 and so the
    // first entry.
    uint8_t entry = args != nullptr && args->GetLength() == 1 ? static_cast<uint8_t>(args->At(0)) : 0;
    // An entry that names none of the player's rows would show an empty main side: the window
    // opens on the first entry instead.
    if (entry != 0 && RowOf(entry).dataId == 0)
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
            ("Slot transfer: entry " + std::to_string(entry) + " names no row; opened on the first entry.").c_str()));
        entry = 0;
    }
    Refresh(entry);
}

// Stores the selection as given: nothing is checked, loaded or redrawn.
void SlotTransferWindow::Select(uint8_t entry, uint8_t candidateEntry, uint8_t position)
{
    mainEntry = entry;
    candidate = candidateEntry;
    slotPosition = position;
}

// Sets the state without looking at the owned counts and without redrawing; ShowBoosters later
// switches off a booster that is not owned. The multiplier has to follow booster A here because
// UpdateRate reads the multiplier and not the flag.
void SlotTransferWindow::SetBoosters(bool a, bool b)
{
    boosterAOn = a;
    boosterBOn = b;
    rateMultiplier = a ? kBoosterAMultiplier : 1.0f;
}

// This count is the baseline against which OnTransferResult tells whether a transfer used up a
// booster B.
void SlotTransferWindow::RememberBoosterCount()
{
    rememberedBoosterB = OwnedCount(kBoosterB);
}

// Sets the window up for an entry, or for the first one in the list when entry is 0. The main
// entry and a first slot position must be settled before FullRefresh, which scrolls to the one and
// falls back on the other.
void SlotTransferWindow::Refresh(uint8_t entry)
{
    RememberBoosterCount();
    TransferText(titleText, TextUtil::GetText(kTitleText));
    TransferText(labelText, TextUtil::GetText(kLabelText));
    if (entry != 0)
        mainEntry = entry;
    else
    {
        // The list is rebuilt only on this path; with a given entry the list is used as it stands.
        Lists()->RebuildEntryList(0, 0, 1, 0);
        Lists()->SetSelectedRow(Lists()->GetEntryAt(0));
        mainEntry = Lists()->GetSelectedRow();
    }
    slotPosition = 0;
    const PlayerRow row = RowOf(mainEntry);
    // The first slot whose value27 is not 0 is taken; if no slot has one, the position stays 0.
    // StepEntry searches again and also passes over fixed records.
    for (uint8_t p = kFirstPosition; p < kFirstPosition + kSlotCells; ++p)
        if (SlotRecordAt(row, p).value27 != 0)
        {
            slotPosition = p;
            break;
        }
    FullRefresh();
}

// Reloads both sides with no candidate chosen. The order matters: RefreshEntryList scrolls to the
// main entry first, because StepEntry takes the main entry from the line the list stands on.
void SlotTransferWindow::FullRefresh()
{
    // With -1, StepEntry(0) does not take the current line for one already loaded and skip it.
    lastLine = -1;
    RefreshEntryList();
    StepEntry(0);
    // StepEntry may stop early, on a line without an entry or on a fixed slot, so the candidate
    // side is cleared and its list rebuilt here in any case.
    ShowCandidate(0);
    RefreshCandidateList();
}

void SlotTransferWindow::RefreshEntryList()
{
    if (!TransferLive(mainList))
        return;
    mainList->SetLineCount(Lists()->GetEntryCount(), false);
    mainList->ScrollToLine(std::max(0, Lists()->IndexOfRow(mainEntry)), false);
    mainList->RefreshItems();
}

void SlotTransferWindow::LoadEntry(uint8_t entry)
{
    mainRow = RowOf(entry);
}

void SlotTransferWindow::StepEntry(int32_t step)
{
    // Without a live list the main entry's own index serves as the current line, or 0 when it is
    // not listed.
    const int32_t first = TransferLive(mainList) ? mainList->GetFirstVisibleLine() : std::max(0, Lists()->IndexOfRow(mainEntry));
    const int32_t line = first + step;
    if (line == lastLine)
        return;
    const uint8_t e = Lists()->GetEntryAt(line);
    if (e == kNoEntry)
        return;
    mainEntry = e;
    // Remembered before the list moves, so a later StepEntry(0) that finds the list on this line
    // returns at once instead of clearing the candidate again.
    lastLine = line;
    LoadEntry(e);
    ShowEntrySlots();
    // The first slot that is not fixed and has a value27 is preferred; when there is none, the
    // previous position is tried again.
    uint8_t position = slotPosition;
    for (uint8_t p = kFirstPosition; p < kFirstPosition + kSlotCells; ++p)
    {
        const SkillRow record = SlotRecordAt(mainRow, p);
        if (!IsFixed(record) && record.value27 != 0)
        {
            position = p;
            break;
        }
    }
    // SelectSlot draws the slots once more, since the selected marker depends on the position. On
    // a fixed slot it only shows its tip, and the drawing done above is what stays.
    SelectSlot(position);
    Lists()->SetSelectedRow(mainEntry);
    // Only a real step moves the list; with step 0 it already stands on the line.
    if (step != 0 && TransferLive(mainList))
        mainList->TweenToLine(line);
}

// Chooses the main entry's slot to be replaced. The candidate list is built for one position, so a
// new position drops the candidate and rebuilds the list. A fixed slot is refused with a tip, and
// position, candidate and boosters stay as they were.
void SlotTransferWindow::SelectSlot(int32_t position)
{
    if (IsFixed(SlotRecordAt(RowOf(mainEntry), static_cast<uint8_t>(position))))
    {
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kFixedSlotTip));
        return;
    }
    // Set before the redraw, because the slot markers, the comparison and the candidate list all
    // read it.
    slotPosition = static_cast<uint8_t>(position);
    candidate = 0;
    ShowEntrySlots();
    ShowCandidate(0);
    RefreshCandidateList();
}

// Draws one slot of either side; row decides whose. The marker follows slotPosition on both sides,
// as a transfer uses the same position of both entries.
void SlotTransferWindow::FillSlotCell(SlotTransferSlotWidgets& cell, const PlayerRow& row, uint8_t position)
{
    const SkillRow record = SlotRecordAt(row, position);
    const bool fixed = IsFixed(record);
    if (TransferLive(cell.qualityGraphic))
        cell.qualityGraphic->set_color(fixed ? ColorTable::FromBytes(255, 255, 255, 255) : ColorTable::GetColorByIndex(record.category));
    TransferText(cell.qualityText, GameUtil::GetPairText2(record.value7, record.category));
    TransferText(cell.nameText, TextUtil::GetText(record.nameText));
    const uint16_t level = position < PlayerRow::kPairCount ? row.pairs[position].amount : 0;
    // A record without a name, such as the zeroed one, gets an empty level rather than a level of
    // an unnamed skill.
    TransferText(cell.levelText, record.nameText != 0 ? LevelText(level) : TextUtil::GetEmptyText());
    TransferShow(cell.selectedMarker, slotPosition == position);
    TransferShow(cell.extra, false);
    const NuvraEngine::Color colour = fixed ? TransferColour(196, 122, 147) : TransferColour(255, 232, 193);
    if (TransferLive(cell.nameText))
        cell.nameText->set_color(colour);
    if (TransferLive(cell.levelText))
        cell.levelText->set_color(colour);
}

// Draws the main side from a freshly read row, so that changed player data shows without
// LoadEntry. It also switches both boosters off, so a choice of boosters does not carry over to
// another entry or slot.
void SlotTransferWindow::ShowEntrySlots()
{
    TransferText(hintText, TextUtil::GetText(kHintText));
    const PlayerRow row = RowOf(mainEntry);
    if (TransferLive(mainNameText))
    {
        mainNameText->set_text(GameUtil::GetUnitName(row.dataId));
        mainNameText->set_color(ColorTable::GetGradeColor(TypeOf(row).grade + 1));
    }
    for (int32_t i = 0; i < kSlotCells; ++i)
    {
        const uint8_t p = static_cast<uint8_t>(kFirstPosition + i);
        // A cell whose slot record id is 0 is left as it is.
        if (p < PlayerRow::kPairCount && row.pairs[p].key != 0)
            FillSlotCell(mainSlots[i], row, p);
    }
    ResetBoosters();
}

// Makes entry the candidate and draws its side; 0 clears it. An entry that is not in the candidate
// list is drawn as no candidate, with the hint in place of its widgets.
void SlotTransferWindow::ShowCandidate(uint8_t entry)
{
    // Stored before the list is refreshed, because FillCandidateCell compares each cell's entry
    // with it to place the selected marker.
    candidate = entry;
    if (Lists()->GetCandidateCount() > 0 && TransferLive(candidateList))
        candidateList->RefreshItems();
    candidateRow = RowOf(entry);
    const bool listed = Lists()->IndexOfCandidate(entry) != -1;
    TransferShow(hintText != nullptr ? hintText->get_gameObject() : nullptr, !listed);
    if (!listed)
    {
        TransferText(candidateNameText, TextUtil::GetEmptyText());
        TransferText(candidateLevelText, TextUtil::GetEmptyText());
        TransferShowOf(candidateIcon, false);
        TransferShowOf(candidateFrame, false);
        for (SlotTransferSlotWidgets& cell : candidateSlots)
            TransferShow(cell.root, false);
    }
    else
    {
        const CharacterRow type = TypeOf(candidateRow);
        if (TransferLive(candidateIcon))
        {
            candidateIcon->get_gameObject()->SetActive(true);
            candidateIcon->set_sprite(GameUtil::GetUnitIcon(candidateRow.dataId));
        }
        if (TransferLive(candidateNameText))
        {
            candidateNameText->set_text(GameUtil::GetUnitName(candidateRow.dataId));
            candidateNameText->set_color(ColorTable::GetGradeColor(type.grade + 1));
        }
        TransferText(candidateLevelText, LevelText(candidateRow.Level()));
        if (TransferLive(candidateBadge))
            candidateBadge->set_sprite(GameUtil::GetNumberedSprite(candidateRow.StarRank()));
        if (TransferLive(candidateFrame))
        {
            candidateFrame->get_gameObject()->SetActive(true);
            candidateFrame->set_sprite(GameUtil::GetSpriteByGrade(type.grade + 1));
        }
        for (int32_t i = 0; i < kSlotCells; ++i)
        {
            const uint8_t p = static_cast<uint8_t>(kFirstPosition + i);
            // Unlike on the main side, a slot with id 0 is hidden here, so nothing of the previous
            // candidate stays visible.
            const bool shown = p < PlayerRow::kPairCount && candidateRow.pairs[p].key != 0;
            TransferShow(candidateSlots[i].root, shown);
            if (shown)
                FillSlotCell(candidateSlots[i], candidateRow, p);
        }
    }
    ShowComparison();
}

// Puts the chosen slot of both entries side by side and brings the rate, the confirm colour and
// the boosters up to date. Without a listed candidate the second panel is hidden.
void SlotTransferWindow::ShowComparison()
{
    // Runs first because it reloads mainRow and candidateRow, from which the records below are
    // taken.
    UpdateRate();
    const SkillRow main = SlotRecordAt(mainRow, slotPosition);
    const bool found = Lists()->IndexOfCandidate(candidate) != -1;
    // The zeroed record has no icon number and name text 0, so the second panel is emptied as well
    // as hidden.
    const SkillRow other = found ? SlotRecordAt(candidateRow, slotPosition) : SkillRow{};
    const auto quality = [](const SlotTransferCompareWidgets& panel, const SkillRow& record) {
        const bool fixed = IsFixed(record);
        if (TransferLive(panel.qualityGraphic))
            panel.qualityGraphic->set_color(fixed ? ColorTable::FromBytes(255, 255, 255, 255)
                                                  : ColorTable::GetColorByIndex(record.category));
        TransferText(panel.qualityText, GameUtil::GetPairText2(record.value7, record.category));
    };
    SlotTransferCompareWidgets& first = compare[0];
    if (TransferLive(first.icon))
        first.icon->set_sprite(GameUtil::GetIconSprite(main.iconNumber));
    TransferText(first.nameText, TextUtil::GetText(main.nameText));
    quality(first, main);
    SlotTransferCompareWidgets& second = compare[1];
    TransferShowOf(second.icon, found);
    if (TransferLive(second.icon))
        second.icon->set_sprite(other.iconNumber != 0 ? GameUtil::GetIconSprite(other.iconNumber) : nullptr);
    TransferText(second.nameText, TextUtil::GetText(other.nameText));
    TransferShow(second.root, found);
    if (found)
        quality(second, other);
    // Grey is only a look: the button still takes clicks, and OnConfirm itself returns when there
    // is no candidate.
    if (TransferLive(confirmGraphic))
        confirmGraphic->set_color(found ? TransferColour(245, 245, 245) : TransferColour(153, 153, 153));
    ShowBoosters();
}

// Works out the rate from the current multiplier and selection and writes it as a whole
// percentage. It has to run after each change of these; a booster toggle and a kept candidate call
// it directly, other changes reach it through ShowComparison.
void SlotTransferWindow::UpdateRate()
{
    mainRow = RowOf(mainEntry);
    candidateRow = RowOf(candidate);
    const SkillRow other = SlotRecordAt(candidateRow, slotPosition);
    LineupTables* tables = LineupTables::get_Instance();
    // The base rate is the value27 of the candidate's record, as a percentage; the stages come
    // from the linked records of the two units.
    rate = ComputeRate(rateMultiplier, other.value27, tables->GetLinkedRecord(mainRow.dataId).stage,
                       tables->GetLinkedRecord(candidateRow.dataId).stage);
    // With no candidate the shown rate is 0, whatever the formula gave for an empty row.
    if (candidate == 0)
        rate = 0.0f;
    TransferText(rateText, System::StringFormatter::Format(TransferUtf8(kRateFormat), {Runtime::Box<int32_t>(RatePercent(rate))}));
}

// Draws one booster and changes no state; which is 0 for A and 1 for B.
void SlotTransferWindow::ShowBoosterState(int32_t which, bool on)
{
    SlotTransferBoosterWidgets& booster = boosters[which];
    if (TransferLive(booster.checkMark))
        booster.checkMark->set_sprite(UIMgr::GetCachedAsset(TransferUtf8(on ? kCheckOnSprite : kCheckOffSprite)));
    if (TransferLive(booster.icon))
        booster.icon->set_color(on ? TransferColour(245, 245, 245) : TransferColour(153, 153, 153));
}

// Redraws both boosters with their owned counts and switches off one of which none is left. The
// multiplier is not touched here.
void SlotTransferWindow::ShowBoosters()
{
    for (int32_t which = 0; which < 2; ++which)
    {
        const int32_t count = OwnedCount(which == 0 ? kBoosterA : kBoosterB);
        // A reference, so switching it off below changes the window's own flag, which GetRequest
        // reads later.
        bool& on = which == 0 ? boosterAOn : boosterBOn;
        if (count == 0)
            on = false;
        ShowBoosterState(which, on);
        TransferText(boosters[which].countText,
                     System::StringFormatter::Format(TransferUtf8(kCountFormat), {Runtime::Box<int32_t>(count)}));
    }
}

// Here which is 1 for booster A and 2 for booster B, one more than the index of the widgets. A
// booster can be switched only with a listed candidate; with none owned, a dialog offers to get it
// and the state stays as it is.
void SlotTransferWindow::OnBoosterToggle(int32_t which)
{
    if (Lists()->IndexOfCandidate(candidate) == -1)
    {
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kNoCandidateTip));
        return;
    }
    if (which == 1 || which == 2)
    {
        const uint16_t item = which == 1 ? kBoosterA : kBoosterB;
        if (OwnedCount(item) == 0)
        {
            System::String* body = System::StringFormatter::Format(
                TextUtil::GetText(kBoosterBodyText), {TextUtil::GetText(which == 1 ? kBoosterANameText : kBoosterBNameText)});
            // OnGetBooster needs no window, so the delegate has no target.
            auto* get = static_cast<DialogCallback*>(
                System::Delegate::Of<&SlotTransferWindow::OnGetBooster>(Runtime::ClassOf<DialogCallback>(), nullptr));
            PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kBoosterTitleText), body, nullptr, 0, get, 0,
                                                           TextUtil::GetText(kGetBoosterText), kDialogStyle);
            return;
        }
        if (which == 1)
        {
            boosterAOn = !boosterAOn;
            // The multiplier is changed together with the flag, before UpdateRate below reads it.
            // Booster B has no part in the rate.
            rateMultiplier = boosterAOn ? kBoosterAMultiplier : 1.0f;
        }
        else
            boosterBOn = !boosterBOn;
        ShowBoosterState(which - 1, which == 1 ? boosterAOn : boosterBOn);
    }
    UpdateRate();
}

// Clears the state only; the check marks follow when ShowBoosters runs at the end of
// ShowComparison.
void SlotTransferWindow::ResetBoosters()
{
    boosterAOn = false;
    boosterBOn = false;
    rateMultiplier = 1.0f;
}

void SlotTransferWindow::OnGetBooster(System::Object*, int32_t)
{
    // Window 80 on the boosters' page: its six arguments are 1, 1, 0, 1, 0, 1.
    Window80Mgr::get_Instance()->OpenPageSelecting(1, 0, 1, 0);
}

// Shows the details of the chosen slot, of the main entry for side 1 and of the candidate for side
// 2. Side 2 without a candidate does nothing; a position outside the pairs passes on a zeroed
// pair.
void SlotTransferWindow::OnSlotDetail(int32_t side)
{
    PlayerRowPair pair{};
    if (side == 2)
    {
        if (candidate == 0)
            return;
        if (slotPosition < PlayerRow::kPairCount)
            pair = RowOf(candidate).pairs[slotPosition];
    }
    else if (side == 1 && slotPosition < PlayerRow::kPairCount)
        pair = RowOf(mainEntry).pairs[slotPosition];
    EntryListMgr::ShowWindow39(2, pair.key, pair.amount);
}

// Asks before anything is sent: the request goes out only through the dialog's callback. Without a
// candidate nothing happens, and a fixed record of the candidate is refused with a tip.
void SlotTransferWindow::OnConfirm()
{
    if (candidate == 0)
        return;
    const PlayerRow main = RowOf(mainEntry);
    const SkillRow first = SlotRecordAt(main, slotPosition);
    const SkillRow second = SlotRecordAt(RowOf(candidate), slotPosition);
    if (IsFixed(second))
    {
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kFixedCandidateTip));
        return;
    }
    // The question is joined from three texts: the candidate's skill, the main entry's unit, and
    // then the main entry's skill followed by the candidate's.
    System::String* body = System::String::Concat(
        System::StringFormatter::Format(TextUtil::GetText(kConfirmFirstText), {TextUtil::GetText(second.nameText)}),
        TransferUtf8(kFirstSeparator));
    body = System::String::Concat(
        body, System::StringFormatter::Format(TextUtil::GetText(kConfirmSecondText), {GameUtil::GetUnitName(main.dataId)}));
    body = System::String::Concat(body, TransferUtf8(kSecondSeparator));
    body = System::String::Concat(body, System::StringFormatter::Format(TextUtil::GetText(kConfirmThirdText),
                                                                        {TextUtil::GetText(first.nameText),
                                                                         TextUtil::GetText(second.nameText)}));
    // The delegate is bound to this window, so the confirmation works on the window's selection
    // and carries no copy of it.
    auto* send = static_cast<DialogCallback*>(
        System::Delegate::Of<&SlotTransferWindow::OnTransferConfirmed>(Runtime::ClassOf<DialogCallback>(), this));
    System::String* empty = TextUtil::GetEmptyText();
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kConfirmTitleText), body, nullptr, 0, nullptr, 0,
                                                     empty, send, 0, empty, kDialogStyle);
}

// A booster travels as its item id, or 0 when it is off, so the request needs no separate flags.
SlotTransferRequest SlotTransferWindow::GetRequest() const
{
    return SlotTransferRequest{mainEntry, candidate, slotPosition, static_cast<uint16_t>(boosterAOn ? kBoosterA : 0),
                               static_cast<uint16_t>(boosterBOn ? kBoosterB : 0)};
}

// Sends the selection as it is at the moment of sending, not as it was when the dialog opened.
void SlotTransferWindow::SendTransfer()
{
    const SlotTransferRequest request = GetRequest();
    // The order and widths are the message layout: three single bytes and then two UInt16, 7 bytes
    // in all. Swapping two writes would still send, but with the values in the wrong fields.
    PacketCodec::WriteByte(request.mainEntry);
    PacketCodec::WriteByte(request.candidate);
    PacketCodec::WriteByte(request.position);
    PacketCodec::WriteUInt16(request.boosterA);
    PacketCodec::WriteUInt16(request.boosterB);
    NetClient::Send(kTransferGroup, kTransferSubtype, true);
}

void SlotTransferRequest::RegisterClass(Runtime::ClassBuilder<SlotTransferRequest>& builder)
{
    builder.Field("mainEntry", &SlotTransferRequest::mainEntry, Runtime::kFieldPublic);
    builder.Field("candidate", &SlotTransferRequest::candidate, Runtime::kFieldPublic);
    builder.Field("position", &SlotTransferRequest::position, Runtime::kFieldPublic);
    builder.Field("boosterA", &SlotTransferRequest::boosterA, Runtime::kFieldPublic);
    builder.Field("boosterB", &SlotTransferRequest::boosterB, Runtime::kFieldPublic);
}

// Handles the server's answer to a transfer. With 3 booster B remembered, code 5 and 2 left keep
// the candidate and only update boosters and rate; code 5 with 3 left, or code 1 with any count,
// goes through the full refresh and clears it.
void SlotTransferWindow::OnTransferResult(uint8_t code)
{
    if (const uint32_t text = TransferResultText(code))
        TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(text));
    // Done before either path below, so that the rate they show no longer counts a booster A that
    // is gone.
    if (OwnedCount(kBoosterA) == 0)
        rateMultiplier = 1.0f;
    const int32_t boosterB = OwnedCount(kBoosterB);
    if (code != 1 && boosterB != rememberedBoosterB)
    {
        // A failed transfer that used up a booster B keeps the chosen candidate.
        ShowBoosters();
        UpdateRate();
        // The new count becomes the baseline for the next reply; otherwise a later failure that
        // used no booster would look like one that did.
        rememberedBoosterB = boosterB;
        return;
    }
    rememberedBoosterB = boosterB;
    FullRefresh();
    ShowBoosters();
}

// The entry shown here is stored as the selected row first, so EntryListMgr holds it when the
// window has gone back.
void SlotTransferWindow::OnBack()
{
    Lists()->SetSelectedRow(mainEntry);
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

void SlotTransferWindow::OnHome()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->BackToMain();
}

void SlotTransferWindow::OnHelp() { TextUtil::ShowTip(TextUtil::kTipStyle, TextUtil::GetText(kHelpTip)); }

// Draws an entry's unit, level and badge for either list. An entry without a row (dataId 0) hides
// the cell, which is how a line past the last candidate can stay blank.
void SlotTransferWindow::FillCell(uint8_t entry, SlotTransferCellWidgets& cell)
{
    const PlayerRow row = RowOf(entry);
    if (row.dataId == 0)
    {
        TransferShow(cell.root, false);
        TransferShowOf(cell.icon, false);
        return;
    }
    const CharacterRow type = TypeOf(row);
    // Shown again explicitly, because the same cell may have been hidden by an earlier fill.
    TransferShow(cell.root, true);
    if (TransferLive(cell.frame))
        cell.frame->set_sprite(GameUtil::GetSpriteByGrade(type.grade + 1));
    TransferShowOf(cell.icon, true);
    TransferText(cell.levelText, LevelText(row.Level()));
    if (TransferLive(cell.badge))
        cell.badge->set_sprite(GameUtil::GetNumberedSprite(row.StarRank()));
    if (TransferLive(cell.icon))
        cell.icon->set_sprite(GameUtil::GetUnitIcon(row.dataId));
}

void SlotTransferWindow::FillEntryCell(int32_t index, SlotTransferCellWidgets& cell)
{
    if (index < 0)
        return;
    FillCell(Lists()->GetEntryAt(index), cell);
}

// Draws a candidate and gives its button a click for exactly this entry. The click object holds
// the entry as it is now, so it does not depend on what the list contains when the player clicks.
void SlotTransferWindow::FillCandidateCell(int32_t index, SlotTransferCellWidgets& cell)
{
    if (index < 0)
        return;
    const uint8_t entry = Lists()->GetCandidateAt(index);
    FillCell(entry, cell);
    TransferShow(cell.selectedMarker, entry == candidate);
    if (!TransferLive(cell.button))
        return;
    auto* click = Runtime::New<SlotTransferCandidateClick>();
    click->window = this;
    click->entry = entry;
    // A cell is filled again on each list refresh; a listener left from an earlier fill would also
    // select the entry it showed then.
    cell.button->get_onClick()->RemoveAllListeners();
    cell.button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&SlotTransferCandidateClick::Invoke>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}

// Rebuilds the candidates for the main entry and the chosen slot, so both must be set before the
// call. With no candidates the hint takes the list's place.
void SlotTransferWindow::RefreshCandidateList()
{
    // The slot records are read from the skill table (none before the tables load).
    if (DataMgr::get_Instance()->GetSkillTable() != nullptr)
        Lists()->RebuildCandidateList(mainEntry, slotPosition);
    const int32_t count = Lists()->GetCandidateCount();
    if (count <= 0)
    {
        // With an empty list no entry can be a candidate, so a leftover choice must not reach
        // OnConfirm or the request.
        candidate = 0;
        TransferShowOf(candidateList, false);
        TransferShow(emptyHint, true);
        return;
    }
    TransferShow(emptyHint, false);
    if (!TransferLive(candidateList))
        return;
    // Undoes the hiding done when an earlier selection had no candidates.
    candidateList->get_gameObject()->SetActive(true);
    // One line more than candidates: the last cell stays empty.
    candidateList->SetLineCount(count + 1, false);
    // A new set of candidates starts at the top, whatever the scroll position of the old one.
    candidateList->ScrollToLine(0, false);
    candidateList->RefreshItems();
}

// Leads a click on a candidate cell back to the window, which redraws the list and the comparison
// for the new choice.
void SlotTransferCandidateClick::Invoke()
{
    if (window != nullptr)
        window->ShowCandidate(entry);
}

NuvraEngine::GameObject* SlotTransferCell::GetGameObject() { return get_gameObject(); }

// The widgets are searched once, on the first fill, and then reused, as the cell's own layout
// stays the same while its content changes.
SlotTransferCellWidgets& SlotTransferCell::Widgets()
{
    if (!bound)
    {
        cell.Bind(get_gameObject());
        bound = true;
    }
    return cell;
}

// Looked up anew on each fill rather than kept, so a cell follows the window that is registered
// now, or gets null when there is none.
SlotTransferWindow* SlotTransferCell::FindWindow()
{
    window = RegisteredTransferWindow();
    return window;
}

void SlotTransferCell::RegisterClass(Runtime::ClassBuilder<SlotTransferCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("window", &SlotTransferCell::window);
}

// The cell knows only its line; the window turns the line into an entry and draws it into the
// cell's widgets.
void SlotTransferEntryCell::Fill(int32_t index)
{
    if (SlotTransferWindow* owner = FindWindow())
        owner->FillEntryCell(index, Widgets());
}

void SlotTransferCandidateCell::Fill(int32_t index)
{
    if (SlotTransferWindow* owner = FindWindow())
        owner->FillCandidateCell(index, Widgets());
}

// Invoke is registered along with the fields, as it is the method the button's delegate calls.
void SlotTransferCandidateClick::RegisterClass(Runtime::ClassBuilder<SlotTransferCandidateClick>& builder)
{
    builder.Field("window", &SlotTransferCandidateClick::window);
    builder.Field("entry", &SlotTransferCandidateClick::entry);
    builder.Method<&SlotTransferCandidateClick::Invoke>("Invoke");
}

// The names are plain strings apart from the member pointers, so renaming a member does not change
// the name it is registered under.
void SlotTransferWindow::RegisterClass(Runtime::ClassBuilder<SlotTransferWindow>& builder)
{
    builder.Field("rememberedBoosterB", &SlotTransferWindow::rememberedBoosterB);
    builder.Field("titleText", &SlotTransferWindow::titleText);
    builder.Field("candidateList", &SlotTransferWindow::candidateList);
    builder.Field("emptyHint", &SlotTransferWindow::emptyHint);
    builder.Field("slotPosition", &SlotTransferWindow::slotPosition);
    builder.Field("rate", &SlotTransferWindow::rate);
    builder.Field("boosterAOn", &SlotTransferWindow::boosterAOn);
    builder.Field("boosterBOn", &SlotTransferWindow::boosterBOn);
    builder.Field("rateMultiplier", &SlotTransferWindow::rateMultiplier);
    builder.Field("rateText", &SlotTransferWindow::rateText);
    builder.Field("confirmGraphic", &SlotTransferWindow::confirmGraphic);
    builder.Field("labelText", &SlotTransferWindow::labelText);
    builder.Field("mainEntry", &SlotTransferWindow::mainEntry);
    builder.Field("mainNameText", &SlotTransferWindow::mainNameText);
    builder.Field("mainList", &SlotTransferWindow::mainList);
    builder.Field("candidate", &SlotTransferWindow::candidate);
    builder.Field("candidateFrame", &SlotTransferWindow::candidateFrame);
    builder.Field("candidateNameText", &SlotTransferWindow::candidateNameText);
    builder.Field("candidateIcon", &SlotTransferWindow::candidateIcon);
    builder.Field("candidateLevelText", &SlotTransferWindow::candidateLevelText);
    builder.Field("candidateBadge", &SlotTransferWindow::candidateBadge);
    builder.Field("hintText", &SlotTransferWindow::hintText);
    builder.Field("lastLine", &SlotTransferWindow::lastLine);
    builder.Method<&SlotTransferWindow::OnPrevEntry>("OnPrevEntry");
    builder.Method<&SlotTransferWindow::OnNextEntry>("OnNextEntry");
    builder.Method<&SlotTransferWindow::OnEntryListSettled>("OnEntryListSettled");
    builder.Method<&SlotTransferWindow::OnBoosterAToggle>("OnBoosterAToggle");
    builder.Method<&SlotTransferWindow::OnBoosterBToggle>("OnBoosterBToggle");
    builder.Method<&SlotTransferWindow::OnMainSlotDetail>("OnMainSlotDetail");
    builder.Method<&SlotTransferWindow::OnCandidateSlotDetail>("OnCandidateSlotDetail");
    builder.Method<&SlotTransferWindow::OnConfirm>("OnConfirm");
    builder.Method<&SlotTransferWindow::OnTransferConfirmed>("OnTransferConfirmed");
    builder.Method<&SlotTransferWindow::OnBack>("OnBack");
    builder.Method<&SlotTransferWindow::OnHome>("OnHome");
    builder.Method<&SlotTransferWindow::OnHelp>("OnHelp");
    builder.Method<&SlotTransferWindow::OnSelectSlot2>("OnSelectSlot2");
    builder.Method<&SlotTransferWindow::OnSelectSlot3>("OnSelectSlot3");
    builder.Method<&SlotTransferWindow::OnSelectSlot4>("OnSelectSlot4");
}
