// BagMainPage's entry actions: the three buttons of the detail card, bound to the selected entry,
// and the dispatch of the first button by entry kind to the window or feature that handles it.
#include "game/features/bag/views/BagMainPage.h"

#include "engine/ui/Button.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowArgs.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/features/bag/views/EntryDetailCard.h"
#include "game/features/bag/views/internal/BagPageCommon.h"
#include "game/features/bag/views/internal/BagWidgets.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/optionmenu/OptionMenuMgr.h"
#include "game/features/progress/ProgressListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"

#include <initializer_list>

namespace
{
// Kinds below this one skip the level check in PassesUseChecks, whatever level the item requires.
constexpr uint8_t kLevelCheckedKind = 151;
constexpr uint8_t kMessageKind = 117;
constexpr uint32_t kLevelTooLowText = 31845;
constexpr int32_t kWindow91 = 91;

// The values in braces become the window's arguments in the order given; a call without them opens
// the window with an empty list.
void Open(int32_t window, std::initializer_list<int32_t> values = {})
{
    UIMgr::get_Instance()->OpenWindow(window, WindowArgs(values));
}

bool In(uint8_t kind, std::initializer_list<uint8_t> kinds)
{
    for (uint8_t k : kinds)
        if (k == kind)
            return true;
    return false;
}
} // namespace

// Any button number other than 1 and 2 lands on the third button's action.
void BagMainPage::OnCardButton(int32_t button, TableEntryRecord* entry)
{
    if (button == 1)
        UseFromButton1(entry);
    else if (button == 2)
        UseFromButton2(entry);
    else
        UseFromButton3(entry);
}

// The flag refusal comes before the level test, so an item it refuses never gets the level tip as
// well.
bool BagMainPage::PassesUseChecks(TableEntryRecord* entry)
{
    if (BagPageCommon::RefuseFlagged(entry))
        return false;
    // Equal levels pass. With player level 30 and required level 40, an item of kind 150 still
    // passes and one of kind 151 is refused.
    if (PlayerDataMgr::get_Instance()->GetLevel() < entry->get_RequiredLevel() && entry->get_Kind() >= kLevelCheckedKind)
    {
        BagWidgets::Tip(kLevelTooLowText);
        return false;
    }
    return true;
}

void BagMainPage::UseFromButton1(TableEntryRecord* entry)
{
    // PassesUseChecks reads the entry's level and kind, so the null test has to stand first.
    if (entry == nullptr || !PassesUseChecks(entry))
        return;
    // Equipment leaves here, so neither the dispatch by kind nor UseItem gets equipment from this
    // button.
    if (BagMgr::IsEquipKind(entry->get_Kind()))
    {
        EntryListMgr::get_Instance()->ShowEntryInWindow15(0);
        return;
    }
    // False means that no feature claimed the item. Kind 152 goes on to UseItem, while kind 157
    // opens window 91 and stops here without being used.
    if (UseByKind(entry))
        return;
    BagMgr::get_Instance()->UseItem(entry);
    // Using the item can change what stands at this index, so the index is forgotten and the next
    // Select fills the card again.
    selectedIndex = -1;
}

void BagMainPage::UseFromButton2(TableEntryRecord* entry)
{
    if (entry == nullptr || !PassesUseChecks(entry))
        return;
    // Kinds that are neither equipment nor the option menu's do nothing on this button once the
    // checks have passed.
    if (BagMgr::IsEquipKind(entry->get_Kind()))
        window->ShowEntryPopup(entry);
    else if (entry->get_Kind() == kOptionMenuKind)
        OpenOptionMenu(entry);
}

void BagMainPage::OpenOptionMenu(TableEntryRecord* entry)
{
    // The menu's flag tells an item other than the refine window's first material.
    OptionMenuMgr::get_Instance()->OpenWithFlag(OptionMenuMode::WithFlag, entry->get_Id() != EntryUpgradeMgr::kMaterialIds[0]);
}

void BagMainPage::UseFromButton3(TableEntryRecord* entry)
{
    if (entry == nullptr)
        return;
    const uint8_t kind = entry->get_Kind();
    // Equipment shows its item set and returns before its effects are looked at.
    if (BagMgr::IsEquipKind(kind))
    {
        BagPageCommon::ShowItemSet(entry);
        return;
    }
    // Button 3: the reward list or the figure of the item's first effect.
    ItemRefEntry first{};
    // The kind test short-circuits, so FirstUseOf runs only for the two kinds that need it. It
    // fills the effect both branches below read; when it finds none, nothing opens.
    if ((kind != BagPageCommon::kRewardListKind && kind != EntryDetailCard::kCountedKind) ||
        !BagPageCommon::FirstUseOf(entry, first))
        return;
    if (kind == BagPageCommon::kRewardListKind)
        BagPageCommon::ShowRewardList(entry, first);
    else
        BagPageCommon::OpenFigureOf(first);
}

// Two early lists and a range test settle most kinds before the switch. The result decides whether
// UseFromButton1 goes on to use the item, so a case that only shows a tip must return true as
// well.
bool BagMainPage::UseByKind(TableEntryRecord* entry)
{
    const uint8_t kind = entry->get_Kind();
    if (kind == kMessageKind)
    {
        BagWidgets::Tip(BagPageCommon::kNotUsableHereText);
        return true;
    }
    // Kinds outside 151 to 193, such as 150 or 194, have no feature here and are used directly.
    if (kind < 151 || kind > 193)
        return false;
    // These kinds lie inside the range but are used directly. Without this line they would reach
    // the switch's default, count as handled and do nothing.
    if (In(kind, {152, 153, 155, 166, 171, 184}))
        return false;
    // These kinds have no case below, so without the tip a click on them would pass through the
    // default without a word.
    if (In(kind, {159, 160, 169, 172, 177, 178, 179, 183, 186, 187, 188, 189, 190, 191, 193}))
    {
        BagWidgets::Tip(BagPageCommon::kNotUsableHereText);
        return true;
    }
    ItemRow row{};
    switch (kind)
    {
    case 151:
        Open(13, {1, 0});
        break;
    case 154:
        // The row is filled only when ItemRowOf succeeds, so CanUseSpecially must stay behind it.
        // If either fails, the item falls back to the ordinary use.
        if (!BagPageCommon::ItemRowOf(entry, row) || !CanUseSpecially(row))
            return false;
        Open(127);
        break;
    case 157:
    case 158:
        // Window 91 as the main screen opens it: its keep flag cleared first.
        Window91Mgr::get_Instance()->SetFlag(false);
        Open(kWindow91, {0});
        break;
    case 161:
    case 163:
        Open(73);
        break;
    case 165:
        Open(81);
        break;
    case 167:
        Open(129);
        break;
    case 173:
        Open(125);
        break;
    case 174:
    case 181:
        Open(27);
        break;
    case 175:
    case 176:
        Open(25);
        break;
    case 182:
        Open(105);
        break;
    case 185:
        Open(26);
        break;
    case 192:
        Open(13, {4, 3});
        break;
    case 156:
    {
        // The list is rebuilt before its first entry is read, and that row is made the selected
        // one before it is passed on as the window's second argument.
        EntryListMgr* entries = EntryListMgr::get_Instance();
        entries->RebuildEntryList(0, 0, 0, 0);
        entries->SetSelectedRow(entries->GetEntryAt(0));
        Open(kUpgradeWindow, {kUpgradeMode, entries->GetSelectedRow()});
        break;
    }
    case 162:
    case 164:
    case 180:
        // The page closes before the walk starts, and it closes even when no walk is installed.
        Close();
        for (const auto& [walkKind, target] : kWalkTargets)
            if (walkKind == kind && s_WalkToTarget != nullptr)
                s_WalkToTarget(target);
        break;
    case kOptionMenuKind:
        OpenOptionMenu(entry);
        break;
    default:
        // 170 does nothing by design.
        break;
    }
    // A case that broke out of the switch counts as handled, which keeps UseFromButton1 from using
    // the item too.
    return true;
}
