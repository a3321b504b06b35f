// The chat window's share pages: the share list's count and its lines of five cells, the heroes
// of page 2 and the items of pages 3 to 5, each cell's tap sharing its hero or item.
#include "game/features/chat/views/ChatWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/ChatShareItem.h"
#include "game/features/chat/views/internal/ChatWindowParts.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>
#include <vector>

namespace
{
// Pages compared with ChatMgr::GetExtrasTab, followed by the two entry kinds that get a badge on
// page 5.
constexpr int32_t kHeroPage = 2;
constexpr int32_t kKindBadgePage = 4;
constexpr int32_t kSetPage = 5;
constexpr int32_t kBadgeKind = 116;
constexpr int32_t kSetBadgeKind = 154;

// Switches the image's object on as well as setting its sprite, because FillShareLine calls
// Show(false) on the cells before they are filled.
void ShowSprite(NuvraEngine::UI::Image* image, NuvraEngine::Sprite* sprite)
{
    if (!ChatWindowParts::Live(image))
        return;
    image->get_gameObject()->SetActive(true);
    image->set_sprite(sprite);
}

// The image must be live, since it is used here without a test; SetKindBadge checks it first.
void SizeBadge(NuvraEngine::UI::Image* image, float side)
{
    auto* rect = image->GetComponent<NuvraEngine::RectTransform>();
    if (ChatWindowParts::Live(rect))
        rect->set_sizeDelta(NuvraEngine::Vector2{side, side});
}

// The cast is not checked at run time, so the delegate must have been created with the
// EngineAction1<int32_t> class, as both fill methods do.
NuvraEngine::Events::EngineAction1<int32_t>* CellAction(System::Delegate* action)
{
    return static_cast<NuvraEngine::Events::EngineAction1<int32_t>*>(action);
}

// A missing field or a null text gives the shared empty string, so the pending target name is not
// set from a null.
System::String* ShareNameOf(NuvraEngine::UI::InputField* field)
{
    if (!ChatWindowParts::Live(field) || field->get_text() == nullptr)
        return System::String::GetEmpty();
    return field->get_text();
}
} // namespace

void ChatWindow::RefreshShareList()
{
    // A list that is not on screen returns before the share list is built, so ChatMgr keeps the
    // one it had.
    if (!ChatWindowParts::Live(shareList) || !shareList->get_gameObject()->get_activeInHierarchy())
        return;
    const int32_t page = ChatMgr::GetExtrasTab();
    ChatMgr* chat = ChatMgr::get_Instance();
    // The build comes before the count, because pages other than the hero page count the list it
    // produces.
    chat->BuildShareList(page);
    int32_t count = 0;
    if (page == kHeroPage)
        count = PlayerDataMgr::get_Instance()->CountOccupiedUnits() - 1;
    else if (chat->GetShareList() != nullptr)
        count = chat->GetShareList()->GetLength();
    shareList->SetItemCount(ChatShareItem::kCellsPerLine, count);
    shareList->RefreshItems();
}

// Fills one line of the scroll list for the current page. A page outside 2 to 5 leaves the line
// blank.
void ChatWindow::FillShareLine(int32_t line, System::ArrayOf<ChatShareCell>* cells)
{
    if (line < 0 || cells == nullptr)
        return;
    // The fill methods skip cells that lie past the end of the data, so without this reset such
    // cells would keep the content of an earlier fill.
    for (const ChatShareCell& cell : *cells)
        cell.Show(false);
    const int32_t page = ChatMgr::GetExtrasTab();
    if (page == kHeroPage)
        FillHeroLine(line, cells);
    else if (page >= 3 && page <= kSetPage)
        FillItemLine(line, cells, page);
}

void ChatWindow::FillHeroLine(int32_t line, System::ArrayOf<ChatShareCell>* cells)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (player->CountOccupiedUnits() == 0)
        return;
    // The heroes in display order; a cell's position is its hero's place there.
    const std::vector<uint8_t> order = EntryListMgr::get_Instance()->BuildRowArray(0, 0, 1);
    // Slots without a unit are dropped here, which closes the gaps: with slots 4, 9 and 2 in order
    // and no unit in 9, the heroes are 4 and 2, and slot 2 has position 1.
    std::vector<uint8_t> heroes;
    for (uint8_t slot : order)
        if (player->HasUnit(slot))
            heroes.push_back(slot);
    ChatMgr* chat = ChatMgr::get_Instance();
    // Keeps the pending text and replaces the target name with the input field's. ShareHeroAt
    // reads the name back from ChatMgr, not from the field.
    chat->SetPendingTexts(chat->GetPendingText(), ShareNameOf(targetNameInput));
    const auto actionClass = Runtime::ClassOf<NuvraEngine::Events::EngineAction1<int32_t>>();
    for (int32_t c = 0; c < cells->GetLength(); ++c)
    {
        const int32_t index = c + line * ChatShareItem::kCellsPerLine;
        if (index >= static_cast<int32_t>(heroes.size()))
            continue;
        const ChatShareCell& cell = cells->At(c);
        const PlayerRow hero = player->GetUnitRow(heroes[static_cast<size_t>(index)]);
        const CharacterRow character = DataMgr::get_Instance()->GetCharacter(hero.dataId);
        // A hero's frame uses the grade plus one, so grade 3 asks for sprite 4, while FillItemLine
        // passes an item's grade unchanged.
        ShowSprite(cell.frame, GameUtil::GetSpriteByGrade(character.grade + 1));
        ShowSprite(cell.icon, GameUtil::GetCharacterIcon(character.id));
        ShowSprite(cell.badge, GameUtil::GetNumberedSprite(hero.StarRank()));
        if (ChatWindowParts::Live(cell.label))
        {
            cell.label->get_gameObject()->SetActive(true);
            cell.label->set_text(System::String::NewUtf8((kHeroLevelPrefix + std::to_string(hero.Level())).c_str()));
        }
        // The button comes last, so a cell without a live one still shows its hero but takes no
        // tap.
        if (!ChatWindowParts::Live(cell.button))
            continue;
        cell.button->get_gameObject()->SetActive(true);
        GameUtil::BindClickInt(cell.button, CellAction(System::Delegate::Of<&ChatWindow::ShareHeroAt>(actionClass, this)),
                               index);
    }
}

// Works like FillHeroLine, but on the share list RefreshShareList had ChatMgr build, and it skips
// null entries as well as places past the end. The tap is bound to the entry's index in that list.
void ChatWindow::FillItemLine(int32_t line, System::ArrayOf<ChatShareCell>* cells, int32_t page)
{
    ChatMgr* chat = ChatMgr::get_Instance();
    chat->SetPendingTexts(chat->GetPendingText(), ShareNameOf(targetNameInput));
    System::ArrayOf<TableEntryRecord*>* entries = chat->GetShareList();
    const int32_t count = entries != nullptr ? entries->GetLength() : 0;
    const auto actionClass = Runtime::ClassOf<NuvraEngine::Events::EngineAction1<int32_t>>();
    for (int32_t c = 0; c < cells->GetLength(); ++c)
    {
        const int32_t index = c + line * ChatShareItem::kCellsPerLine;
        if (index >= count || entries->At(index) == nullptr)
            continue;
        const ChatShareCell& cell = cells->At(c);
        TableEntryRecord* entry = entries->At(index);
        if (ChatWindowParts::Live(cell.button))
        {
            cell.button->get_gameObject()->SetActive(true);
            GameUtil::BindClickInt(cell.button,
                                   CellAction(System::Delegate::Of<&ChatWindow::ShareItemAt>(actionClass, this)), index);
        }
        ShowSprite(cell.icon, GameUtil::GetItemIconSprite(entry->get_Id()));
        // Page 4 gives each filled cell the same badge, page 5 chooses by the entry's kind, and
        // page 3 shows none.
        if (page == kKindBadgePage)
            ShowSprite(cell.kindBadge, UIMgr::GetCachedAsset(System::String::NewUtf8(kKindBadgeName)));
        else if (page == kSetPage)
            SetKindBadge(entry->get_Kind(), cell);
        ShowSprite(cell.frame, GameUtil::GetSpriteByGrade(entry->get_Grade()));
    }
}

void ChatWindow::SetKindBadge(int32_t kind, const ChatShareCell& cell)
{
    if (!ChatWindowParts::Live(cell.kindBadge))
        return;
    // Kinds other than 116 and 154 get no badge, so it is switched off explicitly here.
    if (kind != kBadgeKind && kind != kSetBadgeKind)
    {
        cell.kindBadge->get_gameObject()->SetActive(false);
        return;
    }
    const bool first = kind == kBadgeKind;
    ShowSprite(cell.kindBadge, UIMgr::GetCachedAsset(System::String::NewUtf8(first ? kKindBadgeName : kSetBadgeName)));
    // The sprite alone does not fix the size: kind 116 is set to 35 by 35 and kind 154 to 32 by
    // 32.
    SizeBadge(cell.kindBadge, first ? 35.0f : 32.0f);
}

// The position is the hero's place in display order, as FillHeroLine bound it, not the unit's
// slot.
void ChatWindow::ShareHeroAt(int32_t position)
{
    ChatMgr* chat = ChatMgr::get_Instance();
    chat->ShareHero(GetCurrentChannel(), chat->GetPartnerId(), position, chat->GetPendingTargetName(), true);
}

void ChatWindow::ShareItemAt(int32_t index)
{
    ChatMgr* chat = ChatMgr::get_Instance();
    System::ArrayOf<TableEntryRecord*>* entries = chat->GetShareList();
    // RefreshShareList can rebuild the list between the fill and the tap, so the bound index is
    // checked again against the list as it is now.
    if (entries == nullptr || index < 0 || index >= entries->GetLength() || entries->At(index) == nullptr)
        return;
    // The entry supplies just its slot id; the row that is shared is read from the player's data
    // at the time of the tap.
    const PlayerRowRecord item = PlayerDataMgr::get_Instance()->GetItemRowAt(entries->At(index)->get_SlotId());
    chat->ShareItem(GetCurrentChannel(), chat->GetPartnerId(), item, chat->GetPendingTargetName(), true);
}
