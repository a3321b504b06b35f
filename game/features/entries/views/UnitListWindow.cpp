/*
 * Fills a two-column recycling grid with the entries EntryListMgr currently holds and turns a
 * click on a cell into an action that depends on the window's mode. OnShow or OnVisible sets the
 * mode and, except in mode 6, has the list manager rebuild its shared list. The grid then fills
 * lines through UnitListLine::Fill, which comes back to FillCell for each column. FillCell binds a
 * closure holding the entry and the pick code, and Pick switches on that code. The list has to be
 * ready before the line count, scroll and refresh, since the cells are read from it.
 */
#include "game/features/entries/views/UnitListWindow.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"


namespace
{
using ListText = NuvraEngine::UI::Text;

// Asks the engine's own conversion to bool instead of comparing the pointer, so the widget guards
// below follow the engine's idea of a usable object.
template <class T>
bool ListLive(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void ListShow(NuvraEngine::GameObject* object, bool active)
{
    if (ListLive(object))
        object->SetActive(active);
}

void ListLabel(ListText* label, System::String* text)
{
    if (ListLive(label))
        label->set_text(text);
}

EntryListMgr* Entries()
{
    return EntryListMgr::get_Instance();
}

// The argument at index; the runtime's range error when the array is too short.
int32_t Arg(System::ArrayOf<int32_t>* args, int32_t index)
{
    // A null array counts as too short. The index must not be negative; the callers here pass 0 to
    // 3.
    if (args == nullptr || index >= args->GetLength())
        Runtime::ThrowIndexOutOfRange("The window's show array is shorter than its mode needs.");
    return args->At(index);
}

// The arguments each mode reads (mode 1..8), the mode itself included.
constexpr int32_t kModeArgCounts[8] = {2, 1, 1, 3, 2, 3, 4, 2};
} // namespace

void UnitListCell::RegisterClass(Runtime::ClassBuilder<UnitListCell>& builder)
{
    builder.Field("root", &UnitListCell::root, Runtime::kFieldPublic);
    builder.Field("emptyPlaceholder", &UnitListCell::emptyPlaceholder, Runtime::kFieldPublic);
    builder.Field("kindText", &UnitListCell::kindText, Runtime::kFieldPublic);
    builder.Field("stateText", &UnitListCell::stateText, Runtime::kFieldPublic);
    builder.Field("nameText", &UnitListCell::nameText, Runtime::kFieldPublic);
    builder.Field("levelText", &UnitListCell::levelText, Runtime::kFieldPublic);
    builder.Field("hintBadge", &UnitListCell::hintBadge, Runtime::kFieldPublic);
    builder.Field("button", &UnitListCell::button, Runtime::kFieldPublic);
    builder.Field("portrait", &UnitListCell::portrait, Runtime::kFieldPublic);
    builder.Field("gradeFrame", &UnitListCell::gradeFrame, Runtime::kFieldPublic);
    builder.Field("starImage", &UnitListCell::starImage, Runtime::kFieldPublic);
}

// The array exists from construction on, but the field is public and can be replaced, so Fill
// still checks it.
UnitListLine::UnitListLine() : cells(System::ArrayOf<UnitListCell>::New(kCells)) {}

// The line keeps no reference to its window and looks it up on each fill. Without window 16 the
// cells stay as they were.
void UnitListLine::Fill(int32_t index)
{
    UnitListWindow* window = EntryWindow16();
    if (window == nullptr || cells == nullptr)
        return;
    // Bounded by the constant and by the real length: an array of one fills column 0 only, and a
    // longer one still fills just two.
    for (int32_t column = 0; column < kCells && column < cells->GetLength(); ++column)
        window->FillCell(index, column, cells->At(column));
}

void UnitListLine::RegisterClass(Runtime::ClassBuilder<UnitListLine>& builder)
{
    // The recycling list finds a line's filler by this interface.
    builder.Implements<IListItem>();
    builder.Field("cells", &UnitListLine::cells, Runtime::kFieldPublic);
}

// Entry and code are those of the moment the cell was filled, so a later rebuild of the list does
// not change which unit this click picks.
void EntryCellClosure::Run()
{
    if (ListLive(window))
        window->Pick(entry, code);
}

void EntryCellClosure::RegisterClass(Runtime::ClassBuilder<EntryCellClosure>& builder)
{
    builder.Field("entry", &EntryCellClosure::entry, Runtime::kFieldPublic);
    builder.Field("code", &EntryCellClosure::code, Runtime::kFieldPublic);
    builder.Field("window", &EntryCellClosure::window, Runtime::kFieldPublic);
    builder.Method<&EntryCellClosure::Run>("Run");
}

System::String* UnitListWindow::GetWindowName()
{
    return System::String::NewUtf8(kName);
}

void UnitListWindow::OnInit()
{
    if (ListLive(grid))
        grid->EnsureInit();
}

// Hiding changes nothing. Becoming visible puts the window back to browsing the whole list,
// whatever mode it had before.
void UnitListWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    mode = 1;
    filter = 0;
    SetFilterTabs(true);
    EntryListMgr* entries = Entries();
    entries->RebuildEntryList(0, 0, 0, 0);
    UpdateTitle();
    UpdateLineCount();
    const uint8_t back = entries->GetScrollHint();
    const int32_t position = entries->IndexOfRow(back);
    if (ListLive(grid))
    {
        grid->ScrollToLine(position < 0 ? 0 : position / 2);
        grid->RefreshItems();
    }
    UpdateCountText();
    UpdateEmptyHint();
    targetLine = back;
}

void UnitListWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    const int32_t shownMode = Arg(args, 0);
    // Tested before kModeArgCounts is indexed with mode - 1, which would otherwise reach outside
    // the table.
    const bool known = shownMode >= 1 && shownMode <= 8;
    // Every argument the mode reads, before anything changes.
    int32_t values[4] = {shownMode, 0, 0, 0};
    // Mode 7 has count 4 and fills values[1] to values[3], the most the array holds; mode 2 has
    // count 1 and reads nothing more. A count above 4 would need a larger array.
    if (known)
        for (int32_t i = 1; i < kModeArgCounts[shownMode - 1]; ++i)
            values[i] = Arg(args, i);
    // This runs for an unknown mode too. The field mode then keeps its old value, so a later tab
    // click still rebuilds by the previous mode's rule.
    filter = 0;
    SetFilterTabs(true);
    if (!known)
        return;
    mode = shownMode;
    EntryListMgr* entries = Entries();
    switch (mode)
    {
    case 1:
        // Line, entry, slot and class arguments are kept in a byte, so they must lie in 0 to 255;
        // 260 would arrive as 4.
        targetLine = static_cast<uint8_t>(values[1]);
        entries->RebuildEntryList(0, 0, 0, 0);
        break;
    case 2:
    case 3: entries->RebuildEntryList(0, 0, 0, 0); break;
    case 4:
        referenceEntry = static_cast<uint8_t>(values[1]);
        slotPosition = static_cast<uint8_t>(values[2]);
        entries->RebuildSameIdList(referenceEntry, 0);
        break;
    case 5:
        window28Slot = static_cast<uint8_t>(values[1]);
        targetLine = 0;
        entries->RebuildEntryList(0, 1, 1, 0);
        break;
    case 6:
        referenceEntry = static_cast<uint8_t>(values[1]);
        slotPosition = static_cast<uint8_t>(values[2]);
        targetLine = entries->GetScrollHint();
        break;
    case 7:
        targetLine = static_cast<uint8_t>(values[1]);
        filter = values[2];
        classFilter = static_cast<uint8_t>(values[3]);
        // A non-zero filter argument is binding: 3 keeps the tabs off, while 0 leaves them usable
        // and a tab click then filters within the class.
        filterFixed = values[2] != 0;
        entries->RebuildGroupList(filter, classFilter);
        SetFilterTabs(!filterFixed);
        break;
    default:
        targetLine = static_cast<uint8_t>(values[1]);
        entries->RebuildEntryList(0, 1, 1, 0);
        break;
    }
    UpdateTitle();
    // The grid gets its new number of lines first, so that the scroll and refresh below work on
    // the present list.
    UpdateLineCount();
    if (ListLive(grid))
    {
        grid->ScrollToLine(targetLine);
        grid->RefreshItems();
    }
    UpdateCountText();
    UpdateEmptyHint();
}

// The flags here have to match those in OnShow for the same mode. With other flags, a tab click in
// mode 5 or 8 could bring back the busy units or the main unit that the opening list left out.
void UnitListWindow::RebuildForFilter()
{
    EntryListMgr* entries = Entries();
    switch (mode)
    {
    case 4:
    case 6: entries->RebuildSameIdList(referenceEntry, filter); break;
    case 5:
    case 8: entries->RebuildEntryList(filter, 1, 1, 0); break;
    case 7: entries->RebuildGroupList(filter, classFilter); break;
    default: entries->RebuildEntryList(filter, 0, 0, 0); break;
    }
}

// A tab is recognized by the name of its game object, so a renamed tab would act as filter 0. For
// example, "TabGrade3" matches index 3 and sets filter 3. A missing button also gives 0.
void UnitListWindow::OnFilterTabClick(NuvraEngine::GameObject* button)
{
    int32_t value = 0;
    if (ListLive(button))
    {
        const std::string name = System::String::ToUtf8(button->get_name());
        for (int32_t i = 0; i < kFilterCount; ++i)
            if (name == kFilterNames[i])
                value = i;
    }
    // Keeps a fixed filter even if this is called while the tabs are off. The mode is tested as
    // well, because filterFixed keeps its value when the window is later shown in another mode.
    if (mode == 7 && filterFixed)
        return;
    filter = value;
    RebuildForFilter();
    UpdateLineCount();
    if (ListLive(grid))
    {
        // The old scroll place means nothing in the newly filtered list, so it starts at the top.
        grid->ScrollToLine(0);
        grid->RefreshItems();
    }
    SetFilterTabs(true);
    UpdateEmptyHint();
}

void UnitListWindow::SetFilterTabs(bool enabled)
{
    if (filterTabs == nullptr)
        return;
    for (int32_t i = 0; i < filterTabs->GetLength(); ++i)
        if (ListLive(filterTabs->At(i)))
            filterTabs->At(i)->set_interactable(enabled);
}

void UnitListWindow::UpdateLineCount()
{
    // Adding 1 before the integer division rounds up: 5 entries take 3 lines, 4 take 2, none take
    // 0. The 2 has to agree with UnitListLine::kCells and with the position formula in FillCell.
    const int32_t lines = (Entries()->GetEntryCount() + 1) / 2;
    if (ListLive(grid))
        grid->SetLineCount(lines);
}

void UnitListWindow::UpdateTitle()
{
    ListLabel(title, TextUtil::GetText(kTitleText));
}

void UnitListWindow::UpdateCountText()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    int32_t owned = 0;
    // Each slot up to the capacity is tested, so gaps between occupied slots do not shorten the
    // count.
    for (int32_t slot = 0; slot < player->GetUnitCapacity(); ++slot)
        owned += player->HasUnit(slot) ? 1 : 0;
    ListLabel(countText,
              System::StringFormatter::Format(TextUtil::GetText(kCountText),
                                              {Runtime::Box<uint16_t>(static_cast<uint16_t>(owned)),
                                               Runtime::Box<uint16_t>(player->GetUnitCount())}));
}

// A filter that matches nothing shows the hint too, so this has to run after the list has been
// rebuilt.
void UnitListWindow::UpdateEmptyHint()
{
    ListShow(emptyHint, Entries()->GetEntryCount() == 0);
}

// Modes 4 and 6 work on a list narrowed to one type, and the manager's list is shared, so it is
// widened again before leaving. A mode outside 1..8 makes the button do nothing.
void UnitListWindow::OnBackClick()
{
    if (mode == 4)
        Entries()->RebuildEntryList(0, 0, 0, 0);
    else if (mode == 6)
        Entries()->RebuildEntryList(0, 0, 1, 0);
    else if (mode < 1 || mode > 8)
        return;
    GoBack();
}

// Unlike OnBackClick, this saves the lineup changes before leaving and goes back whatever the
// mode.
void UnitListWindow::OnCloseClick()
{
    if (mode == 4)
        Entries()->RebuildEntryList(0, 0, 0, 0);
    else if (mode == 6)
        Entries()->RebuildEntryList(0, 0, 1, 0);
    FormationWindow::SaveLineupChanges();
    GoBack();
}

void UnitListWindow::GoBack()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->Back();
}

// Cells are reused while the grid scrolls, so what the previous unit left has to go: the badge is
// hidden and the old listeners are removed before the new content is decided.
void UnitListWindow::FillCell(int32_t line, int32_t column, const UnitListCell& cell)
{
    EntryListMgr* entries = Entries();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    ListShow(cell.hintBadge, false);
    const uint8_t position = static_cast<uint8_t>(column + 2 * line);
    uint8_t entry = kNoEntry;
    // The row stays empty for a position past the end, such as the last cell of an odd list, and
    // for entry 255. The single dataId test below then blanks the cell in both cases.
    PlayerRow row{};
    if (position < entries->GetEntryCount())
    {
        entry = entries->GetEntryAt(position);
        if (entry != kNoEntry)
            row = player->GetUnitRow(entry);
    }
    // Has to come before the early return and the new binding. Otherwise a blank or busy cell
    // would keep its former pick, and a refilled one would run two picks on one click.
    if (ListLive(cell.button))
        cell.button->get_onClick()->RemoveAllListeners();
    if (row.dataId == 0)
    {
        ListShow(cell.root, false);
        ListShow(cell.emptyPlaceholder, false);
        return;
    }
    ListShow(cell.root, true);
    ListShow(cell.emptyPlaceholder, false);
    const CharacterRow type = DataMgr::get_Instance()->GetCharacter(row.dataId);
    if (ListLive(cell.portrait))
        cell.portrait->set_sprite(GameUtil::GetUnitIcon(row.dataId));
    // Grades count from 0 and frame sprites from 1, so grade 0 takes frame 1. The name colour
    // below takes the grade unshifted.
    if (ListLive(cell.gradeFrame))
        cell.gradeFrame->set_sprite(GameUtil::GetSpriteByGrade(type.grade + 1));
    if (ListLive(cell.nameText))
        cell.nameText->set_color(GameUtil::GetGradeColorFromZero(type.grade));
    if (ListLive(cell.starImage))
        cell.starImage->set_sprite(GameUtil::GetNumberedSprite(row.StarRank()));
    ListLabel(cell.levelText, System::StringFormatter::Format(TextUtil::GetText(kLevelText),
                                                              {Runtime::Box<int32_t>(row.Level())}));
    if (entry == 0)
    {
        // Entry 0 shows no kind. The text's parent is switched rather than the text, so whatever
        // else sits under that parent disappears with it.
        if (ListLive(cell.kindText))
            ListShow(cell.kindText->get_transform()->get_parent()->get_gameObject(), false);
        if (ListLive(cell.nameText))
        {
            // The player's own name, never read as markup.
            cell.nameText->set_richText(false);
            cell.nameText->set_text(player->GetName());
        }
    }
    else
    {
        if (ListLive(cell.kindText))
        {
            // Switched on explicitly, because the same cell may have shown entry 0 before.
            ListShow(cell.kindText->get_transform()->get_parent()->get_gameObject(), true);
            cell.kindText->set_text(GameUtil::GetTextPlus20350(type.typeKind));
        }
        ListLabel(cell.nameText, TextUtil::GetText(type.nameText));
    }
    uint8_t state = row.inFormation;
    const int32_t code = PickCode();
    // PickCode gives 0 for a mode outside 1..8; such a cell is filled but takes no click.
    bool clickable = code != 0;
    if (code == 27)
        ListShow(cell.hintBadge, entries->EntryHasNotice(entry, true));
    else if (code == 28 || code == 29)
    {
        // For lineup picks, 0 and 1 are replaced by membership in the current lineup: a unit whose
        // row says 1 but who is not in this lineup shows 0. A state of 2 or more is kept and
        // blocks the click.
        if (state <= 1)
        {
            LineupMgr* lineups = LineupMgr::get_Instance();
            state = lineups->LineupContainsHero(entry, lineups->GetCurrentLineup()) ? 1 : 0;
        }
        else
            clickable = false;
    }
    if (clickable && ListLive(cell.button))
    {
        EntryCellClosure* closure = Runtime::New<EntryCellClosure>();
        closure->entry = entry;
        closure->code = code;
        closure->window = this;
        cell.button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&EntryCellClosure::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), closure)));
    }
    // Written last, because the lineup test above may have replaced the state.
    ListLabel(cell.stateText, GameUtil::GetIndexText(state));
}

// The entry and code come from the closure, but slotPosition and window28Slot are read from the
// window at the click. An unknown code does nothing.
void UnitListWindow::Pick(uint8_t entry, int32_t code)
{
    EntryListMgr* entries = Entries();
    switch (code)
    {
    case 27: entries->ShowEntryInWindow15(entry); break;
    case 28: LineupMgr::get_Instance()->AddHeroToCurrentLineup(entry); break;
    case 29:
    {
        // The target cell is known only to window 13, so without that window nothing is placed.
        FormationWindow* window13 = nullptr;
        if (UIMgr::HasInstance() && UIMgr::get_Instance()->TryGetWindow<FormationWindow>(FormationWindow::kWindowId, window13) &&
            ListLive(window13))
            LineupMgr::get_Instance()->PlaceHeroOnSelectedCell(entry, static_cast<uint8_t>(window13->GetSelectedCell()));
        break;
    }
    case 30: entries->AssignSlot(entry, slotPosition); break;
    case 31: FillWindow28Slot(entry); break;
    case 32:
        // The pick is stored before the callback runs, so the callback can already find it in the
        // manager. Without a callback it simply stays pending.
        entries->SetPickPending(entry);
        if (EntryPickCallback* callback = entries->GetPickCallback())
            callback->Invoke(static_cast<int32_t>(entry));
        break;
    default: break;
    }
}

namespace
{
// One hook shared by all instances of the window; a later call to SetPreviewRelease replaces it.
void (*s_PreviewRelease)(int32_t slot) = nullptr;
} // namespace

void UnitListWindow::SetPreviewRelease(void (*release)(int32_t slot))
{
    s_PreviewRelease = release;
}

// Keeps a unit in at most one slot. If entry 5 sits in slot 0 and is picked for slot 1, slot 0 is
// set to kNoOwner, redrawn and its preview released, and then slot 1 gets 5.
void UnitListWindow::FillWindow28Slot(uint8_t entry)
{
    LineupMgr* lineups = LineupMgr::get_Instance();
    // The slot came in as a show argument, so it is checked before use. On failure no slot changes
    // and the window stays open.
    if (window28Slot >= LineupMgr::kItemSlotCount)
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8("Window 16: a window-28 slot outside the slots is ignored."));
        return;
    }
    SlotItemTrainingWindow* window28 = nullptr;
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->TryGetWindow<SlotItemTrainingWindow>(SlotItemTrainingWindow::kWindowId, window28);
    for (int32_t slot = 0; slot < LineupMgr::kItemSlotCount; ++slot)
    {
        // The chosen slot is passed over even when it already holds this entry, so picking the
        // same unit again does not release its preview.
        if (slot == window28Slot || lineups->GetItemSlot(slot).state != entry)
            continue;
        lineups->SetItemSlotState(slot, SlotItemTrainingWindow::kNoOwner);
        if (ListLive(window28))
            window28->RefreshSlot(static_cast<uint8_t>(slot));
        if (s_PreviewRelease != nullptr)
            s_PreviewRelease(slot);
    }
    lineups->SetItemSlotState(window28Slot, entry);
    GoBack();
}

// The name strings are separate from the members, so the compiler does not notice when only one of
// the two is renamed.
void UnitListWindow::RegisterClass(Runtime::ClassBuilder<UnitListWindow>& builder)
{
    builder.Field("grid", &UnitListWindow::grid, Runtime::kFieldPublic);
    builder.Field("mode", &UnitListWindow::mode, Runtime::kFieldPublic);
    builder.Field("targetLine", &UnitListWindow::targetLine, Runtime::kFieldPublic);
    builder.Field("filter", &UnitListWindow::filter, Runtime::kFieldPublic);
    builder.Field("title", &UnitListWindow::title, Runtime::kFieldPublic);
    builder.Field("countText", &UnitListWindow::countText, Runtime::kFieldPublic);
    builder.Field("referenceEntry", &UnitListWindow::referenceEntry, Runtime::kFieldPublic);
    builder.Field("slotPosition", &UnitListWindow::slotPosition, Runtime::kFieldPublic);
    builder.Field("window28Slot", &UnitListWindow::window28Slot, Runtime::kFieldPublic);
    builder.Field("classFilter", &UnitListWindow::classFilter, Runtime::kFieldPublic);
    builder.Field("filterFixed", &UnitListWindow::filterFixed, Runtime::kFieldPublic);
    builder.Field("filterTabs", &UnitListWindow::filterTabs, Runtime::kFieldPublic);
    builder.Field("emptyHint", &UnitListWindow::emptyHint, Runtime::kFieldPublic);
    builder.Method<&UnitListWindow::OnFilterTabClick>("OnFilterTabClick");
    builder.Method<&UnitListWindow::OnBackClick>("OnBackClick");
    builder.Method<&UnitListWindow::OnCloseClick>("OnCloseClick");
}

// The base class given for the line has to agree with its C++ declaration, and the cell goes in as
// a value type.
void RegisterUnitListClasses(Runtime::Image* game)
{
    Runtime::RegisterValueType<UnitListCell>(game, "", "UnitListCell");
    Runtime::RegisterClass<UnitListLine, NuvraEngine::MonoBehaviour>(game, "", "UnitListLine");
    Runtime::RegisterClass<EntryCellClosure, System::Object>(game, "", "EntryCellClosure");
}
