/*
 * Draws the set of the item that EntryInfoMgr keeps and handles the clicks on its pieces. Refresh
 * does all the drawing each time the window becomes visible: it looks up the set row, hides the
 * item places and bonus rows, then shows those the row fills, so nothing of an earlier item stays
 * on screen. Each filled place gets its own ItemSetItemClick, which carries the item id to the tip
 * manager when pressed. Close asks the same EntryInfoMgr how the window was opened. The classes
 * must be registered before use, which also hands window 72's class to EntryInfoMgr.
 */
#include "game/features/bag/views/ItemSetWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/rules/GameRuleUtil.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/views/internal/BagWidgets.h"
#include "game/features/crafting/EntryInfoMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>

using BagWidgets::Need;
using NuvraEngine::GameObject;

namespace
{
constexpr char kAttributeSeparator[] = " +";
constexpr uint8_t kContainedTipKind = 116;

template <class T>
void ShowObjectOf(T* widget, bool shown)
{
    Need(widget)->get_gameObject()->SetActive(shown);
}

template <class T>
int32_t LengthOf(System::ArrayOf<T>* array)
{
    // A null array counts as empty, so the loops and the std::min bounds built on this length skip
    // it instead of raising.
    return array == nullptr ? 0 : array->GetLength();
}

// "name +value" of one bonus attribute (type 0 included: the helpers' texts for it).
System::String* AttributeText(int32_t type, int32_t value)
{
    return System::String::Concat(System::String::Concat(GameUtil::GetAttributeName(type), System::String::NewUtf8(kAttributeSeparator)),
                                  GameUtil::FormatAttributeValue(type, value, false, 1));
}
} // namespace

// A set item's click: the item's tip (window 84).
class ItemSetItemClick final : public System::Object
{
public:
    // Only the id is kept; the record is built afresh at each press, so the click does not depend
    // on the set row it came from.
    explicit ItemSetItemClick(uint16_t id) : itemId(id) {}
    void Run()
    {
        TableEntryRecord* record = TableEntryRecord::FromRow(itemId, 0);
        ItemTipMgr* tips = ItemTipMgr::get_Instance();
        // The record goes into the manager first, because window 84 draws whatever item the
        // manager holds when Show opens it.
        tips->set_Record(record);
        tips->Show(record->get_Kind() == kContainedTipKind ? ItemTipMode::Contained : ItemTipMode::Normal);
    }
    static void RegisterClass(Runtime::ClassBuilder<ItemSetItemClick>& builder)
    {
        builder.Field("itemId", &ItemSetItemClick::itemId);
        builder.Method<&ItemSetItemClick::Run>("Run");
    }

private:
    uint16_t itemId;
};

void ItemSetBonusRow::RegisterClass(Runtime::ClassBuilder<ItemSetBonusRow>& builder)
{
    builder.Field("root", &ItemSetBonusRow::root, Runtime::kFieldPublic);
    builder.Field("label", &ItemSetBonusRow::label, Runtime::kFieldPublic);
    builder.Field("values", &ItemSetBonusRow::values, Runtime::kFieldPublic);
}

void ItemSetSection::RegisterClass(Runtime::ClassBuilder<ItemSetSection>& builder)
{
    builder.Field("root", &ItemSetSection::root, Runtime::kFieldPublic);
    builder.Field("rect", &ItemSetSection::rect, Runtime::kFieldPublic);
    builder.Field("name", &ItemSetSection::name, Runtime::kFieldPublic);
    builder.Field("bonusRows", &ItemSetSection::bonusRows, Runtime::kFieldPublic);
    builder.Field("itemButtons", &ItemSetSection::itemButtons, Runtime::kFieldPublic);
    builder.Field("itemNames", &ItemSetSection::itemNames, Runtime::kFieldPublic);
    builder.Field("gradeFrames", &ItemSetSection::gradeFrames, Runtime::kFieldPublic);
    builder.Field("itemIcons", &ItemSetSection::itemIcons, Runtime::kFieldPublic);
}

System::String* ItemSetWindow::GetWindowName()
{
    return get_gameObject()->get_name();
}

void ItemSetWindow::OnVisible(bool visible)
{
    // Hiding needs no work: the next showing redraws everything from the current entry.
    if (visible)
        Refresh();
}

void ItemSetWindow::Refresh()
{
    ItemSetSection* set = Need(section);
    TableEntryRecord* entry = EntryInfoMgr::get_Instance()->GetEntry();
    ParamSetRow row{};
    // Without an entry the lookup is skipped and row stays zeroed; row is read below only when
    // found is true.
    const bool found = entry != nullptr && DataMgr::get_Instance()->TryGetParamSet(entry->get_ParamC(), row);
    // With no set the whole section is switched off here, and the widgets inside keep their old
    // contents unseen.
    Need(set->root)->SetActive(found);
    if (found)
    {
        Need(set->name)->set_text(TextUtil::GetText(row.value2));
        // Every place hidden, then those the set fills shown.
        const int32_t places = std::min({LengthOf(set->itemIcons), LengthOf(set->itemButtons), LengthOf(set->itemNames),
                                         LengthOf(set->gradeFrames)});
        // places is the length of the shortest of the four parallel arrays, so j is valid in each
        // of them: 6 icons, 6 buttons, 6 frames and 5 names give 5 places.
        for (int32_t j = 0; j < places; ++j)
        {
            ShowObjectOf(set->itemButtons->At(j), false);
            ShowObjectOf(Need(set->itemNames)->At(j), false);
        }
        for (int32_t j = 0; j < std::min(places, LengthOf(row.values)); ++j)
        {
            const uint16_t id = row.values->At(j);
            // A zero id leaves a gap and the later items do not move up: ids 501, 0, 503 fill
            // places 0 and 2, and place 1 stays hidden from the loop above.
            if (id == 0)
                continue;
            // Button and name are used unchecked from here on, since the hiding loop has already
            // passed both through Need for each place.
            NuvraEngine::UI::Button* button = set->itemButtons->At(j);
            NuvraEngine::UI::Text* name = set->itemNames->At(j);
            ShowObjectOf(button, true);
            ShowObjectOf(name, true);
            Need(set->itemIcons->At(j))->set_overrideSprite(GameUtil::GetItemIconSprite(id));
            name->set_text(GameRuleUtil::GetItemName(id));
            const uint8_t grade = GameRuleUtil::GetItemGrade(id);
            name->set_color(ColorTable::GetGradeColor(grade));
            Need(set->gradeFrames->At(j))->set_overrideSprite(GameUtil::GetSpriteByGrade(grade));
            // The button is rebound on every drawing, because the same place can hold a different
            // item next time.
            SetItemClick(button, id);
        }
        const int32_t rows = LengthOf(set->bonusRows);
        for (int32_t l = 0; l < rows; ++l)
            Need(Need(set->bonusRows->At(l))->root)->SetActive(false);
        // Entry l goes to row l, and BonusLabel derives the piece count from that same index.
        // Skipped entries must therefore leave their row hidden; closing the gap would put a bonus
        // under the wrong count.
        for (int32_t l = 0; l < std::min(rows, LengthOf(row.entries)); ++l)
        {
            const ParamSetEntry& bonus = row.entries->At(l);
            if (bonus.value1 == 0)
                continue;
            ItemSetBonusRow* view = set->bonusRows->At(l);
            // The hiding loop has already checked both the row and its root, so neither needs
            // checking again.
            view->root->SetActive(true);
            Need(view->label)->set_text(BonusLabel(l));
            const int32_t texts = LengthOf(view->values);
            // A row may have fewer than two texts, and each is filled only if it exists. The
            // second pair is written even when its type is 0; texts past the second are left
            // alone.
            if (texts > 0)
                Need(view->values->At(0))->set_text(AttributeText(bonus.value1, bonus.value2));
            if (texts > 1)
                Need(view->values->At(1))->set_text(AttributeText(bonus.value3, bonus.value4));
        }
    }
    // A hidden section counts as height 0, so the background shrinks to its padding: a section 300
    // high gives 350, a missing set gives 50.
    const float height = found ? Need(set->rect)->get_rect().height : 0.0f;
    Need(background)->set_sizeDelta(NuvraEngine::Vector2{0.0f, height + kBackgroundPadding});
}

void ItemSetWindow::Close()
{
    UIMgr* ui = UIMgr::get_Instance();
    // Mode 0 means the window was put on the navigation stack, so it has to be left by going back.
    // In the other modes it lies over another window, and hiding window 72 alone uncovers that
    // one.
    if (EntryInfoMgr::get_Instance()->GetOpenMode() != 0)
        ui->HideWindow(kWindowId, true);
    else
        ui->GoBack();
}

System::String* ItemSetWindow::BonusLabel(int32_t l)
{
    // The index starts at 0 and the first bonus needs two pieces: l = 0 prints 2, l = 3 prints 5.
    return System::StringFormatter::Format(TextUtil::GetText(kBonusLabelText), {Runtime::Box<int32_t>(l + 2)});
}

void ItemSetWindow::SetItemClick(NuvraEngine::UI::Button* button, uint16_t itemId)
{
    auto* onClick = Need(button)->get_onClick();
    // Refresh binds the same buttons again on each showing. Without this removal the listeners
    // would pile up, and one press would also show the tips of items drawn earlier.
    onClick->RemoveAllListeners();
    auto* click = Runtime::New<ItemSetItemClick>(itemId);
    onClick->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&ItemSetItemClick::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}

void ItemSetWindow::RegisterClass(Runtime::ClassBuilder<ItemSetWindow>& builder)
{
    builder.Field("background", &ItemSetWindow::background, Runtime::kFieldPublic);
    builder.Field("section", &ItemSetWindow::section, Runtime::kFieldPublic);
    builder.Method<&ItemSetWindow::Close>("Close");
}

void RegisterItemSetWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so each class is registered once however often this is called.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ItemSetItemClick, System::Object>(game, "", "ItemSetItemClick");
    // The section and its rows come with the window's prefab: stored with it.
    constexpr uint32_t kStored = Runtime::kClassPublic | Runtime::kClassSerializable;
    Runtime::RegisterClass<ItemSetBonusRow, System::Object>(game, "", "ItemSetBonusRow", kStored);
    Runtime::RegisterClass<ItemSetSection, System::Object>(game, "", "ItemSetSection", kStored);
    Runtime::RegisterClass<ItemSetWindow, WindowBase>(game, "", "ItemSetWindow");
    // Must follow the registration of ItemSetWindow above, as it asks the runtime for that class.
    EntryInfoMgr::SetWindow72Class(Runtime::ClassOf<ItemSetWindow>());
}
