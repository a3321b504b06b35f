/*
 * Fills one line of the unit list and turns a tap on it into a selection. The list calls Fill on a
 * line item, which looks up the window and hands its widgets to FillEntryCell; that reads the
 * entry list and the player's row, then sets the sprites, level and button. A tap runs
 * EntryCellClick::Invoke, which calls SelectUnit on the window; that refreshes the list, so the
 * lines are filled again and the chosen one loses its tap. Entry 255 stands for no entry
 * throughout.
 */
#include "game/features/entrytraining/views/UnitRefineCells.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
// Asks the engine's own object conversion instead of comparing with nullptr, so a cell with a
// missing widget is filled as far as its live ones allow.
template <class T>
bool CellLive(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void CellSprite(NuvraEngine::UI::Image* image, NuvraEngine::Sprite* sprite)
{
    if (CellLive(image))
        image->set_sprite(sprite);
}
} // namespace

void UnitRefineWindow::EntryCellClick::Invoke()
{
    if (window != nullptr)
        window->SelectUnit(entry);
}

void UnitRefineWindow::EntryCellClick::RegisterClass(Runtime::ClassBuilder<EntryCellClick>& builder)
{
    builder.Field("window", &EntryCellClick::window);
    builder.Field("entry", &EntryCellClick::entry);
    builder.Method<&EntryCellClick::Invoke>("Invoke");
}

void UnitRefineWindow::FillEntryCell(int32_t index, const RefineEntryCellWidgets& cell)
{
    // The click object starts with entry 255 and gets its real entry just before it is hooked to
    // the button, so the early returns below leave it unused.
    auto* click = Runtime::New<EntryCellClick>(this, static_cast<uint8_t>(255));
    const EntryListMgr* entries = EntryListMgr::get_Instance();
    uint8_t entry = 255;
    PlayerRow row{};
    // An index outside the list leaves row zeroed, which the dataId test below treats like an
    // empty line.
    if (index >= 0 && index < entries->GetEntryCount())
    {
        entry = entries->GetEntryAt(index);
        if (entry != 255)
            row = PlayerDataMgr::get_Instance()->GetUnitRow(entry);
    }
    // The frame image's game object serves as the cell's root: switching it off hides an empty
    // line, and switching it on again below brings back a line that an earlier fill had hidden.
    NuvraEngine::GameObject* root = CellLive(cell.frameImage) ? cell.frameImage->get_gameObject() : nullptr;
    if (row.dataId == 0)
    {
        if (CellLive(root))
            root->SetActive(false);
        return;
    }
    DataMgr* data = DataMgr::get_Instance();
    // Before the character table is there the type stays zeroed, so grade 0 gives the frame sprite
    // for grade 1.
    const CharacterRow type = data->GetCharacterTable() != nullptr ? data->GetCharacter(row.dataId) : CharacterRow{};
    if (CellLive(root))
        root->SetActive(true);
    CellSprite(cell.iconImage, GameUtil::GetUnitIcon(row.dataId));
    CellSprite(cell.frameImage, GameUtil::GetSpriteByGrade(type.grade + 1));
    if (CellLive(cell.levelText))
        cell.levelText->set_text(
            System::StringFormatter::Format(kCellLevelFormat, {Runtime::Box<int32_t>(row.Level())}));
    CellSprite(cell.badgeImage, GameUtil::GetNumberedSprite(row.StarRank()));
    if (!CellLive(cell.button))
        return;
    // Lines are filled repeatedly, so the listener of the former fill goes first; otherwise one
    // tap would also select the entry the line showed before.
    cell.button->get_onClick()->RemoveAllListeners();
    cell.button->set_interactable(true);
    // The entry already selected gets a disabled button and no listener. Another line's button was
    // enabled just above, which undoes this state once the selection moves on.
    if (entry == selectedUnit)
    {
        cell.button->set_interactable(false);
        return;
    }
    click->entry = entry;
    cell.button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&EntryCellClick::Invoke>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}

void UnitRefineEntryItem::Fill(int32_t index)
{
    // Looked up anew on each fill, so the line does not go on using a window that has since been
    // unregistered.
    window = UnitRefineWindow::Find();
    if (window == nullptr)
        return;
    window->FillEntryCell(index, RefineEntryCellWidgets{levelText, iconImage, frameImage, button, badgeImage});
}

void UnitRefineEntryItem::RegisterClass(Runtime::ClassBuilder<UnitRefineEntryItem>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("levelText", &UnitRefineEntryItem::levelText, Runtime::kFieldPublic);
    builder.Field("iconImage", &UnitRefineEntryItem::iconImage, Runtime::kFieldPublic);
    builder.Field("frameImage", &UnitRefineEntryItem::frameImage, Runtime::kFieldPublic);
    builder.Field("button", &UnitRefineEntryItem::button, Runtime::kFieldPublic);
    builder.Field("badgeImage", &UnitRefineEntryItem::badgeImage, Runtime::kFieldPublic);
    builder.Field("window", &UnitRefineEntryItem::window, Runtime::kFieldPublic);
}

void RegisterUnitRefineCellClasses(Runtime::Image* game)
{
    Runtime::RegisterClass<UnitRefineWindow::EntryCellClick, System::Object>(game, "", "UnitRefineWindow/EntryCellClick");
    Runtime::RegisterClass<UnitRefineEntryItem, NuvraEngine::MonoBehaviour>(game, "", "UnitRefineEntryItem");
}
