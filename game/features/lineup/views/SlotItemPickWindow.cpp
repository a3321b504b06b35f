/*
 * Lets the player pick one item from the lineup manager's candidates and passes it on for
 * equipping, training or use as stage-up material. OnShow takes the first selection and the mode,
 * fills the detail part and sizes the scroll list. Each list line then fills its cells through the
 * window's FillCell. A click on a cell comes back through SelectEntry, and Confirm acts on
 * selectedIndex by mode. Candidates are read from the manager by index each time, so the candidate
 * list has to be ready before the window is shown and must keep its order while it is open.
 */
#include "game/features/lineup/views/SlotItemPickWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemGroupTable.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/SlotItemStageUpWindow.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/Text/StringBuilder.h"

#include <string>

namespace
{
// Goes through the engine object's bool conversion, so that widgets not found by name are skipped
// by the helpers below.
template <class T>
bool PickPresent(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void PickLabel(NuvraEngine::UI::Text* text, System::String* value)
{
    if (PickPresent(text))
        text->set_text(value);
}

// The handler is a template argument because Delegate::Of takes the method that way. Old listeners
// are removed first, so a repeated InitWidgets does not make one click run the handler twice.
template <void (SlotItemPickWindow::*Handler)()>
void PickClick(NuvraEngine::GameObject* root, const char* name, SlotItemPickWindow* window)
{
    auto* button = FindChildComponent<NuvraEngine::UI::Button>(root, System::String::NewUtf8(name));
    if (!PickPresent(button))
        return;
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Handler>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), window)));
}

// Null in, null out, like the two helpers after it, so a lookup for a missing child can be chained
// without tests in between.
NuvraEngine::Transform* PickChild(NuvraEngine::Transform* parent, const std::string& name)
{
    return parent == nullptr ? nullptr : parent->Find(System::String::NewUtf8(name.c_str()));
}

template <class T>
T* PickComponent(NuvraEngine::Transform* transform)
{
    return transform == nullptr ? nullptr : transform->GetComponent<T>();
}

NuvraEngine::GameObject* PickObject(NuvraEngine::Transform* transform)
{
    return transform == nullptr ? nullptr : transform->get_gameObject();
}

void PickShow(NuvraEngine::GameObject* object, bool shown)
{
    if (PickPresent(object))
        object->SetActive(shown);
}

void PickSprite(NuvraEngine::UI::Image* image, NuvraEngine::Sprite* sprite)
{
    if (PickPresent(image))
        image->set_sprite(sprite);
}

System::String* PickUtf8(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

// Collects one cell's widgets. The frame image and the button sit on the cell's root, the others
// on named children, and a missing child leaves its field null.
SlotItemPickCell* GatherPickCell(NuvraEngine::Transform* root)
{
    auto* cell = Runtime::New<SlotItemPickCell>();
    cell->root = root->get_gameObject();
    cell->frame = root->GetComponent<NuvraEngine::UI::Image>();
    cell->icon = PickComponent<NuvraEngine::UI::Image>(PickChild(root, SlotItemPickWindow::kIconName));
    cell->levelText = PickComponent<NuvraEngine::UI::Text>(PickChild(root, SlotItemPickWindow::kLevelName));
    cell->stageText = PickComponent<NuvraEngine::UI::Text>(PickChild(root, SlotItemPickWindow::kStageName));
    // Children are numbered from 1, the array from 0: tints[0] is "Tint1".
    for (int32_t i = 0; i < SlotItemPickCell::kTintCount; ++i)
        cell->tints[i] = PickComponent<NuvraEngine::UI::Graphic>(PickChild(root, "Tint" + std::to_string(i + 1)));
    cell->selectedMarker = PickObject(PickChild(root, "Selected"));
    cell->equippedMarker = PickObject(PickChild(root, "Equipped"));
    cell->button = root->GetComponent<NuvraEngine::UI::Button>();
    // A root without a button gets one, so that BindClick has something to attach to.
    if (!PickPresent(cell->button))
        cell->button = cell->root->AddComponent<NuvraEngine::UI::Button>();
    return cell;
}

// Finds the window while it is registered under the id, shown or not. Callers treat null as
// nothing to do.
template <class T>
T* LoadedWindow(int32_t id)
{
    T* window = nullptr;
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(id, window))
        return nullptr;
    return window;
}
} // namespace

// Called on every fill, since one cell shows different candidates as the list is filled anew. The
// index is stored in the cell and the listener reads it at click time; without the clearing,
// listeners would pile up and one click would select several times.
void SlotItemPickCell::BindClick(int32_t value)
{
    index = value;
    if (!PickPresent(button))
        return;
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&SlotItemPickCell::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
}

// Looks the window up by id at the click, so a cell needs no pointer back to it.
void SlotItemPickCell::OnClick()
{
    if (auto* window = LoadedWindow<SlotItemPickWindow>(SlotItemPickWindow::kWindowId))
        window->SelectEntry(index);
}

void SlotItemPickCell::RegisterClass(Runtime::ClassBuilder<SlotItemPickCell>& builder)
{
    builder.Field("root", &SlotItemPickCell::root, Runtime::kFieldPublic);
    builder.Field("frame", &SlotItemPickCell::frame, Runtime::kFieldPublic);
    builder.Field("icon", &SlotItemPickCell::icon, Runtime::kFieldPublic);
    builder.Field("levelText", &SlotItemPickCell::levelText, Runtime::kFieldPublic);
    builder.Field("stageText", &SlotItemPickCell::stageText, Runtime::kFieldPublic);
    builder.Field("selectedMarker", &SlotItemPickCell::selectedMarker, Runtime::kFieldPublic);
    builder.Field("equippedMarker", &SlotItemPickCell::equippedMarker, Runtime::kFieldPublic);
    builder.Field("button", &SlotItemPickCell::button, Runtime::kFieldPublic);
    builder.Field("index", &SlotItemPickCell::index, Runtime::kFieldPublic);
    builder.Method<&SlotItemPickCell::OnClick>("OnClick");
}

// Gathers the cells on the first call and returns the same array afterwards; children added later
// are not noticed.
System::ArrayOf<SlotItemPickCell*>* SlotItemPickLine::GetCells()
{
    if (cells != nullptr)
        return cells;
    int32_t found = 0;
    // The managed array has a fixed length, so the cells go into a local buffer until their number
    // is known.
    SlotItemPickCell* gathered[SlotItemPickWindow::kCellsPerLine] = {};
    for (int32_t i = 0; i < SlotItemPickWindow::kCellsPerLine; ++i)
        if (NuvraEngine::Transform* root = PickChild(get_transform(), "Cell" + std::to_string(i + 1)))
            gathered[found++] = GatherPickCell(root);
    cells = System::ArrayOf<SlotItemPickCell*>::New(found);
    for (int32_t i = 0; i < found; ++i)
        cells->At(i) = gathered[i];
    return cells;
}

// Called with the line's number in the list. The position in the cell array serves as the column,
// from which FillCell works out the candidate.
void SlotItemPickLine::Fill(int32_t line)
{
    auto* window = LoadedWindow<SlotItemPickWindow>(SlotItemPickWindow::kWindowId);
    if (window == nullptr)
        return;
    System::ArrayOf<SlotItemPickCell*>* lineCells = GetCells();
    for (int32_t column = 0; column < lineCells->GetLength(); ++column)
        window->FillCell(line, column, lineCells->At(column));
}

void SlotItemPickLine::RegisterClass(Runtime::ClassBuilder<SlotItemPickLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("cells", &SlotItemPickLine::cells);
}

// Counted from 0; the labels add 1, so a stored 0 is shown as level 1.
uint8_t SlotItemPickWindow::ItemLevel(const LineupItemCandidate& entry)
{
    return entry.item.byteD;
}

// Also counted from 0. The first of the record's two 16-bit values is the stage, the second the
// experience.
uint16_t SlotItemPickWindow::ItemStage(const LineupItemCandidate& entry)
{
    return entry.item.pair[0];
}

uint16_t SlotItemPickWindow::ItemExperience(const LineupItemCandidate& entry)
{
    return entry.item.pair[1];
}

// Passed on to the stage-up window, as is GetPartText, so both windows work from the same numbers
// and names.
uint16_t SlotItemPickWindow::GetMaxExp(int32_t level, int32_t quality)
{
    return SlotItemStageUpWindow::GetMaxExp(level, quality);
}

System::String* SlotItemPickWindow::GetPartText(int32_t part)
{
    return SlotItemStageUpWindow::GetPartText(part);
}

// Builds the coloured attribute text, one line per attribute with its name, the current value and
// the next one. Stage decides the colours, level the values.
System::String* SlotItemPickWindow::BuildAttributeLines(uint16_t itemId, int32_t level, int32_t stage)
{
    const ItemGroupRecord group = ItemGroupTable::GroupOfItem(itemId);
    auto* lines = Runtime::New<System::Text::StringBuilder>();
    for (int32_t i = 0; i < ItemGroupRecord::kAttributeCount; ++i)
    {
        const ItemAttribute& attribute = group.attributes[i];
        // An unused entry gives no line but still counts in i, so the unlocking of the entries
        // after it does not shift.
        if (attribute.kind == 0)
            continue;
        // Entry i opens at stage i: at stage 1 entries 0 and 1 are unlocked and the later ones get
        // the locked colour.
        const bool unlocked = i <= stage;
        const NuvraEngine::Color& nameColor = ColorTable::Entry(unlocked ? kUnlockedNameColor : kLockedColor);
        const NuvraEngine::Color& valueColor = ColorTable::Entry(unlocked ? kUnlockedValueColor : kLockedColor);
        int32_t current = 0;
        int32_t next = 0;
        // Writes both results through reference parameters.
        SlotItemStageUpWindow::AttributeValues(attribute, level, current, next);
        // Kinds from kPercentKinds upwards are percentages. The current value gets the sign
        // appended, while for the next value the sign is part of the closing text.
        const bool percent = attribute.kind >= kPercentKinds;
        System::String* name =
            ColorTable::Colorize(System::String::Concat(GetPartText(attribute.part), GameUtil::GetAttributeName(attribute.kind)), nameColor);
        System::String* currentText =
            ColorTable::Colorize(PickUtf8(kValuePrefix + std::to_string(current) + (percent ? kPercentLiteral : "")), nameColor);
        // The next value has a colour of its own once unlocked; a locked line uses one colour
        // throughout.
        System::String* nextText =
            ColorTable::Colorize(PickUtf8(kNextBefore + std::to_string(next) + (percent ? kNextAfterPercent : kNextAfter)), valueColor);
        lines->Append(name);
        lines->Append(currentText);
        lines->Append(nextText);
        lines->Append(u'\n');
    }
    return lines->ToString();
}

System::String* SlotItemPickWindow::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

void SlotItemPickWindow::InitWidgets()
{
    NuvraEngine::GameObject* self = get_gameObject();
    icon = FindChildComponent<NuvraEngine::UI::Image>(self, System::String::NewUtf8(kIconName));
    nameText = FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kNameName));
    levelText = FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kLevelName));
    stageText = FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kStageName));
    stageTint = FindChildComponent<NuvraEngine::UI::Graphic>(self, System::String::NewUtf8(kStageTintName));
    frame = FindChildComponent<NuvraEngine::UI::Image>(self, System::String::NewUtf8(kFrameName));
    attributesText = FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kAttributesName));
    expText = FindChildComponent<NuvraEngine::UI::Text>(self, System::String::NewUtf8(kExperienceName));
    expBar = FindChildComponent<NuvraEngine::UI::Image>(self, System::String::NewUtf8(kExperienceBarName));
    // The list sits on the grid object or, in a scroll view, on its content below it.
    NuvraEngine::GameObject* gridObject = FindNamedChild(self, System::String::NewUtf8(kGridName));
    grid = PickPresent(gridObject) ? gridObject->GetComponentInChildren<LoopScrollList>() : nullptr;
    PickClick<&SlotItemPickWindow::Confirm>(self, kConfirmName, this);
    PickClick<&SlotItemPickWindow::Close>(self, kCloseName, this);
}

void SlotItemPickWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // Absent arguments count as 0, also for a null array: {3} alone selects candidate 3 in mode 0.
    const auto arg = [args](int32_t i) { return args != nullptr && i < args->GetLength() ? args->At(i) : 0; };
    mode = arg(1);
    const int32_t count = LineupMgr::get_Instance()->CandidateCount();
    // Rounds up so that a partly filled last line is counted. If a line had 4 cells, 9 candidates
    // would give (9 + 3) / 4 = 3 lines, and 0 candidates give 0.
    const int32_t lines = (count + kCellsPerLine - 1) / kCellsPerLine;
    // Comes before the list is refreshed, because FillCell compares with the selectedIndex set
    // here. The detail part is filled even when there is no grid.
    ShowDetail(arg(0));
    if (!PickPresent(grid))
        return;
    if (gridNeedsInit)
    {
        // The list is set up at the first show that finds it, not in InitWidgets; later shows skip
        // this.
        gridNeedsInit = false;
        grid->EnsureInit();
    }
    grid->SetLineCount(lines);
    grid->ScrollToLine(0);
    // Lines that stay in place may stand for other candidates than at the last show, so the cells
    // are filled again explicitly.
    grid->RefreshItems();
}

void SlotItemPickWindow::FillCell(int32_t line, int32_t column, SlotItemPickCell* cell)
{
    if (cell == nullptr)
        return;
    LineupMgr* lineups = LineupMgr::get_Instance();
    const int32_t index = line * kCellsPerLine + column;
    if (index < 0 || index >= lineups->CandidateCount())
    {
        PickShow(cell->root, false);
        return;
    }
    // An earlier fill may have hidden this cell, so it has to be switched on again.
    PickShow(cell->root, true);
    const LineupItemCandidate entry = lineups->GetCandidate(index);
    const ItemRow item = DataMgr::get_Instance()->GetItem(entry.item.id);
    // The icon belongs to the item's group, whereas frame, grade text and tints follow the grade
    // of the item itself.
    PickSprite(cell->icon, GameUtil::GetIconSprite(ItemGroupTable::GroupOfItem(entry.item.id).iconId));
    PickSprite(cell->frame, GameUtil::GetSpriteByGrade(item.grade));
    PickLabel(cell->levelText, System::Number::ToString(static_cast<int32_t>(ItemLevel(entry)) + 1));
    // The grade is added to a base id, so the grade texts must have consecutive ids.
    PickLabel(cell->stageText, TextUtil::GetText(kGradeTextBase + item.grade));
    for (NuvraEngine::UI::Graphic* tint : cell->tints)
        if (PickPresent(tint))
            tint->set_color(ColorTable::GetGradeColor(item.grade));
    PickShow(cell->selectedMarker, index == selectedIndex);
    // Compares roster indices, not list positions: the marker shows the item the current lineup
    // holds.
    PickShow(cell->equippedMarker, entry.rosterIndex == lineups->GetCurrentLineupItem());
    cell->BindClick(index);
}

// ShowDetail must run first, since it sets selectedIndex; the refresh then refills the cells,
// which takes the marker off the old one and puts it on the new one.
void SlotItemPickWindow::SelectEntry(int32_t index)
{
    ShowDetail(index);
    if (PickPresent(grid))
        grid->RefreshItems();
}

// Writes the selection that Confirm later acts on and fills the detail part from that candidate.
void SlotItemPickWindow::ShowDetail(int32_t index)
{
    selectedIndex = index;
    const LineupItemCandidate entry = LineupMgr::get_Instance()->GetCandidate(index);
    const ItemRow item = DataMgr::get_Instance()->GetItem(entry.item.id);
    const ItemGroupRecord group = ItemGroupTable::GroupOfItem(entry.item.id);
    const int32_t level = ItemLevel(entry);
    const int32_t stage = ItemStage(entry);
    const int32_t experience = ItemExperience(entry);
    PickLabel(nameText, TextUtil::GetText(group.nameTextId));
    PickSprite(icon, GameUtil::GetIconSprite(group.iconId));
    // The level and experience texts are composite formats ("{0}"), as every reader of them
    // formats them.
    PickLabel(levelText, System::StringFormatter::Format(TextUtil::GetText(kLevelText), {System::Number::ToString(level + 1)}));
    // The stage picks its text by offset from a base id: stage 0 uses the base itself.
    PickLabel(stageText, TextUtil::GetText(kStageTextBase + static_cast<uint32_t>(stage)));
    if (PickPresent(stageTint))
        stageTint->set_color(ColorTable::GetGradeColor(stage + 1));
    // At the last level there is no next one to fill up to, so a fixed text replaces the numbers
    // and the bar is emptied.
    if (level >= kLastLevel)
    {
        PickLabel(expText, System::String::NewUtf8(kMaxLiteral));
        if (PickPresent(expBar))
            expBar->set_fillAmount(0.0f);
    }
    else
    {
        // Asked with the level as displayed (stored level + 1) and the item's grade.
        const uint16_t maximum = GetMaxExp(level + 1, item.grade);
        PickLabel(expText, System::StringFormatter::Format(TextUtil::GetText(kExperienceText),
                                                           {System::Number::ToString(experience),
                                                            System::Number::ToString(static_cast<int32_t>(maximum))}));
        if (PickPresent(expBar))
            expBar->set_fillAmount(maximum == 0 ? 0.0f : static_cast<float>(experience) / static_cast<float>(maximum));
    }
    PickSprite(frame, GameUtil::GetSpriteByGrade(item.grade));
    PickLabel(attributesText, BuildAttributeLines(entry.item.id, level, stage));
}

// Cases that end in break go on to hide the window; those that return leave it open. It hides the
// window directly and does not call Close, so the refreshes there belong to leaving without a
// choice.
void SlotItemPickWindow::Confirm()
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    const LineupItemCandidate entry = lineups->GetCandidate(selectedIndex);
    switch (mode)
    {
    case kModeEquip:
        // Takes the position in the candidate list, whereas the other two modes pass on the item's
        // roster index.
        lineups->RequestAttachItem(selectedIndex);
        break;
    case kModeTraining:
    {
        // An item at the last level is turned down with a message, and the window stays open for
        // another choice.
        if (ItemLevel(entry) == kLastLevel)
        {
            PromptMgr::get_Instance()->ShowMessage(kMessageStyle, TextUtil::GetText(kLastLevelText));
            return;
        }
        const uint8_t current = lineups->GetSelectedSlot();
        // Worked out before the assignment below, as that may change the slot records. It notes
        // which other slots hold the chosen item: if it sits in slot 0 while slot 1 is selected,
        // slot 0 is flagged.
        bool heldElsewhere[LineupMgr::kItemSlotCount] = {};
        for (int32_t slot = 0; slot < LineupMgr::kItemSlotCount; ++slot)
        {
            const ItemSlotRecord record = lineups->GetItemSlot(slot);
            // The item id is tested as well, because an empty slot's roster index says nothing and
            // could match by chance.
            heldElsewhere[slot] = slot != current && record.item.id != LineupMgr::kNoItemId && record.rosterIndex == entry.rosterIndex;
        }
        lineups->AssignCandidateToSelectedSlot(entry.rosterIndex);
        lineups->SetSlotsLoaded(true);
        if (auto* training = LoadedWindow<SlotItemTrainingWindow>(SlotItemTrainingWindow::kWindowId))
        {
            // Slots that held the item before are refreshed first, so they are up to date when the
            // training window resumes.
            for (int32_t slot = 0; slot < LineupMgr::kItemSlotCount; ++slot)
                if (heldElsewhere[slot])
                    training->RefreshSlot(static_cast<uint8_t>(slot));
            training->ResumeAfterPick();
        }
        break;
    }
    case kModeMaterial:
        // Without a loaded stage-up window the choice is dropped, yet this window still closes.
        if (auto* stageUp = LoadedWindow<SlotItemStageUpWindow>(SlotItemStageUpWindow::kWindowId))
            stageUp->SetMaterial(entry.rosterIndex);
        break;
    // An unknown mode changes nothing and keeps the window open.
    default:
        return;
    }
    UIMgr::get_Instance()->HideWindow(kWindowId, true);
}

// Leaves without a choice. The window is hidden first, then the one that asked is brought up to
// date: the lineup window for equipping, the stage-up entry list for material. The training mode
// needs no step here.
void SlotItemPickWindow::Close()
{
    UIMgr::get_Instance()->HideWindow(kWindowId, true);
    // Still the mode of this show, as OnShow is what sets it and hiding does not.
    if (mode == kModeEquip)
    {
        if (FormationWindow* lineup = FormationWindow::Find())
            lineup->Refresh();
    }
    else if (mode == kModeMaterial && LoadedWindow<SlotItemStageUpWindow>(SlotItemStageUpWindow::kWindowId) != nullptr)
    {
        SlotItemStageUpWindow::RefreshEntryList();
    }
}

// Lists the widgets found by InitWidgets together with the state kept between calls: mode,
// selectedIndex and gridNeedsInit. The two button handlers are registered under their own names.
void SlotItemPickWindow::RegisterClass(Runtime::ClassBuilder<SlotItemPickWindow>& builder)
{
    builder.Field("mode", &SlotItemPickWindow::mode);
    builder.Field("icon", &SlotItemPickWindow::icon);
    builder.Field("nameText", &SlotItemPickWindow::nameText);
    builder.Field("levelText", &SlotItemPickWindow::levelText);
    builder.Field("stageText", &SlotItemPickWindow::stageText);
    builder.Field("stageTint", &SlotItemPickWindow::stageTint);
    builder.Field("frame", &SlotItemPickWindow::frame);
    builder.Field("attributesText", &SlotItemPickWindow::attributesText);
    builder.Field("expText", &SlotItemPickWindow::expText);
    builder.Field("expBar", &SlotItemPickWindow::expBar);
    builder.Field("grid", &SlotItemPickWindow::grid);
    builder.Field("selectedIndex", &SlotItemPickWindow::selectedIndex);
    builder.Field("gridNeedsInit", &SlotItemPickWindow::gridNeedsInit);
    builder.Method<&SlotItemPickWindow::Confirm>("Confirm");
    builder.Method<&SlotItemPickWindow::Close>("Close");
}
