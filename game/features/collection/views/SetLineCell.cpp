/*
 * Fills the recycled lines of the collection window's lists: sets, set pages, rewards and bonus
 * thresholds. The list hands a cell a line number; Fill reads that line's data anew from the
 * manager or the tables and overwrites the widgets, since the cell may still show another line.
 * Clicks travel through a small object holding the set id, which finds the active window when
 * pressed. A Fill that changes a button's meaning therefore has to replace or remove its old
 * listeners.
 */
#include "game/features/collection/views/SetLineCell.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/rules/GameRuleUtil.h"
#include "game/data/tables/CollectionTables.h"
#include "game/features/collection/CollectionMgr.h"
#include "game/features/collection/views/CollectionWindow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

using NuvraEngine::Object;

namespace
{
// A set line's button click: the set it was filled with.
class SetLineClick final : public System::Object
{
public:
    // Copied in at binding, one object per bound button, so a click doesn't depend on what the
    // cell shows later.
    uint8_t set = 0;

    // The window is looked up at the click instead of being kept, so a click with no active window
    // does nothing.
    void Open()
    {
        if (CollectionWindow* window = CollectionWindow::FindActive())
            window->OpenSet(set);
    }
    void Place()
    {
        if (CollectionWindow* window = CollectionWindow::FindActive())
            window->PlaceSet(set);
    }

    static void RegisterClass(Runtime::ClassBuilder<SetLineClick>& builder) { builder.Field("set", &SetLineClick::set); }
};

// Makes the given SetLineClick method the button's only click action for this set. A missing
// button is accepted, so callers needn't test for it.
template <auto Method>
void Bind(NuvraEngine::UI::Button* button, uint8_t set)
{
    if (!Object::op_Implicit(button))
        return;
    // Must come before AddListener: a line filled for set 3 and then for set 8 would otherwise act
    // on both with one click.
    button->get_onClick()->RemoveAllListeners();
    auto* click = Runtime::New<SetLineClick>();
    click->set = set;
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<Method>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), click)));
}

System::String* Utf8(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}
} // namespace

void SetLineCell::Fill(int32_t line)
{
    CollectionMgr* collection = CollectionMgr::get_Instance();
    const uint8_t set = collection->GetSetAt(line);
    const CollectionSetRecord record = CollectionTables::get_Instance()->GetSet(set);
    // Taken from the record, not from the list's id, so an id without a record leaves 0 here.
    setId = record.id;
    // Set in both directions before the early return, because a line hidden by one fill must
    // reappear when reused for a known set.
    if (Object::op_Implicit(lineRoot))
        lineRoot->SetActive(record.id != 0);
    if (record.id == 0)
        return;
    // Zero entries in the member array are empty places and don't count. Members {4, 9, 0, 12, 7}
    // give a total of 4; with one of them missing, owned is 3 and the name ends in " 3/4".
    int32_t total = 0;
    for (int32_t i = 0; record.members != nullptr && i < record.members->GetLength(); ++i)
        total += record.members->At(i) != 0 ? 1 : 0;
    CollectionMgr::Ids* missing = collection->GetMissingMembers(set);
    const int32_t owned = total - (missing != nullptr ? missing->GetCount() : 0);
    if (Object::op_Implicit(nameText))
        nameText->set_text(System::String::Concat(TextUtil::GetText(record.nameTextId),
                                                  Utf8(" " + std::to_string(owned) + "/" + std::to_string(total))));
    if (Object::op_Implicit(bonusText))
        bonusText->set_text(CollectionMgr::FormatSetBonuses(record, kBonusesPerLine));
    if (Object::op_Implicit(kindText))
        kindText->set_text(collection->GetSetKindText(set));
    // Slot index 0 is a valid place, so only a negative index means the set isn't placed.
    const bool placed = collection->GetSlotIndex(set) >= 0;
    if (Object::op_Implicit(actionCaption))
        actionCaption->set_text(TextUtil::GetText(placed ? kDoneCaption : kOpenCaption));
    // At 3/4 the button stays disabled; at 4/4 it opens, unless the set already sits in a slot.
    const bool open = !placed && owned == total;
    if (Object::op_Implicit(actionButton))
    {
        // Besides being disabled, the button loses its listeners, so none from the line's previous
        // set remains.
        actionButton->set_interactable(open);
        if (open)
            Bind<&SetLineClick::Open>(actionButton, set);
        else
            actionButton->get_onClick()->RemoveAllListeners();
    }
    Bind<&SetLineClick::Place>(detailButton, set);
}

void SetPageLineCell::Fill(int32_t line)
{
    CollectionMgr* collection = CollectionMgr::get_Instance();
    if (line < 0 || line > collection->GetPageLineCount())
        return;
    // Finds one widget in the flat array: slot 2, part 3 is index 2 * 6 + 3 = 15. A missing or
    // short array gives null instead of reading past its end.
    const auto widget = [this](int32_t slot, int32_t part) -> Object* {
        const int32_t index = slot * kSlotWidgets + part;
        return widgets != nullptr && index < widgets->GetLength() ? widgets->At(index) : nullptr;
    };
    for (int32_t slot = 0; slot < kSlots; ++slot)
    {
        // The part numbers must match the order in which the prefab fills the array. A reference
        // of another type becomes null in the cast, and the tests below then skip it like an
        // absent one.
        auto* name = dynamic_cast<NuvraEngine::UI::Text*>(widget(slot, 0));
        auto* icon = dynamic_cast<NuvraEngine::UI::Image*>(widget(slot, 1));
        auto* level = dynamic_cast<NuvraEngine::UI::Text*>(widget(slot, 2));
        auto* lock = dynamic_cast<NuvraEngine::GameObject*>(widget(slot, 3));
        auto* button = dynamic_cast<NuvraEngine::UI::Button*>(widget(slot, 4));
        auto* frame = dynamic_cast<NuvraEngine::UI::Image*>(widget(slot, 5));
        const uint8_t set = collection->GetPageSetAt(line * kSlots + slot);
        const CollectionSetHeadRecord head = CollectionTables::get_Instance()->GetSetHead(set);
        if (head.valid == 0)
        {
            // Only the icon's object is switched off; the slot's other widgets keep their
            // contents.
            if (Object::op_Implicit(icon))
                icon->get_gameObject()->SetActive(false);
            continue;
        }
        if (Object::op_Implicit(name))
            name->set_text(GameRuleUtil::GetItemName(head.itemId));
        if (Object::op_Implicit(frame))
            frame->set_overrideSprite(GameUtil::GetSpriteByGrade(head.grade));
        if (Object::op_Implicit(icon))
        {
            icon->set_overrideSprite(GameUtil::GetItemIconSprite(head.itemId));
            // Undoes the hiding above when a recycled slot gets a set again.
            icon->get_gameObject()->SetActive(true);
        }
        if (Object::op_Implicit(level))
            level->set_text(System::String::GetEmpty());
        const bool open = PlayerDataMgr::get_Instance()->IsFlagSet(head.flagId);
        if (Object::op_Implicit(lock))
            lock->SetActive(!open);
        if (!Object::op_Implicit(button))
            continue;
        if (open)
        {
            button->get_gameObject()->SetActive(true);
            // Binding replaces the earlier click, and the other branch clears it, so a slot reused
            // for a locked set can't open the one it held before.
            Bind<&SetLineClick::Open>(button, set);
        }
        else
            button->get_onClick()->RemoveAllListeners();
    }
}

void SetRewardLineCell::Fill(int32_t line)
{
    CollectionMgr* collection = CollectionMgr::get_Instance();
    // Unlike the set pages, a line equal to the count is refused here, as each line is exactly one
    // reward.
    if (line < 0 || line >= collection->GetRewardCount())
        return;
    const CollectionRewardRecord entry = collection->GetRewardAt(line);
    // The flag also decides which id is read: itemId when set, entryId when not.
    if (Object::op_Implicit(icon))
        icon->set_overrideSprite(entry.flag != 0 ? GameUtil::GetItemIconSprite(entry.itemId)
                                                 : GameUtil::GetTableIconSprite(entry.entryId));
    if (Object::op_Implicit(gradeFrame))
        gradeFrame->set_overrideSprite(GameUtil::GetSpriteByGrade(entry.grade));
    // The formatter takes objects, hence the boxing; a count of 3 towards 10 reads "3/10".
    if (Object::op_Implicit(countText))
        countText->set_text(System::StringFormatter::Format(
            Utf8(kCountFormat), {Runtime::Box<int32_t>(entry.count), Runtime::Box<int32_t>(entry.targetCount)}));
    if (Object::op_Implicit(secondButton))
        secondButton->get_gameObject()->SetActive(entry.count != 0);
}

void SetThresholdLineCell::Fill(int32_t line)
{
    // The line isn't checked against a count here; a threshold of 0 marks a row with nothing to
    // show, and the return comes before any widget is written.
    const CollectionThresholdRecord record = CollectionTables::get_Instance()->GetThreshold(line);
    if (record.threshold == 0)
        return;
    if (Object::op_Implicit(thresholdText))
        thresholdText->set_text(Utf8(std::to_string(record.threshold)));
    // Reaching the threshold exactly unlocks it: for 50, the lock shows at 49 points and hides at
    // 50.
    if (Object::op_Implicit(lockMarker))
        lockMarker->SetActive(CollectionMgr::get_Instance()->GetTotalPoints() < record.threshold);
    if (Object::op_Implicit(bonusListText))
        bonusListText->set_text(CollectionMgr::FormatBonusLines(record.bonuses));
}

void SetLineCell::RegisterClass(Runtime::ClassBuilder<SetLineCell>& builder)
{
    // Each cell class declares this interface to the runtime as well as in C++; the list's calls
    // to Fill go through it.
    builder.Implements<IListItem>();
    // The widgets are stored with the line's template (the list's clones take them); the set id
    // is the line's own.
    builder.Field("nameText", &SetLineCell::nameText, Runtime::kFieldPublic);
    builder.Field("bonusText", &SetLineCell::bonusText, Runtime::kFieldPublic);
    builder.Field("detailButton", &SetLineCell::detailButton, Runtime::kFieldPublic);
    builder.Field("actionButton", &SetLineCell::actionButton, Runtime::kFieldPublic);
    builder.Field("actionCaption", &SetLineCell::actionCaption, Runtime::kFieldPublic);
    builder.Field("kindText", &SetLineCell::kindText, Runtime::kFieldPublic);
    builder.Field("lineRoot", &SetLineCell::lineRoot, Runtime::kFieldPublic);
    // Registered without the public flag, unlike the widgets, as Fill sets it at run time.
    builder.Field("setId", &SetLineCell::setId);
}

void SetThresholdLineCell::RegisterClass(Runtime::ClassBuilder<SetThresholdLineCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("lockMarker", &SetThresholdLineCell::lockMarker, Runtime::kFieldPublic);
    builder.Field("thresholdText", &SetThresholdLineCell::thresholdText, Runtime::kFieldPublic);
    builder.Field("bonusListText", &SetThresholdLineCell::bonusListText, Runtime::kFieldPublic);
}

void SetPageLineCell::RegisterClass(Runtime::ClassBuilder<SetPageLineCell>& builder)
{
    builder.Implements<IListItem>();
    // One array stands for all 24 references (4 slots of 6), so its order is part of the prefab's
    // contract with Fill.
    builder.Field("widgets", &SetPageLineCell::widgets, Runtime::kFieldPublic);
}

void SetRewardLineCell::RegisterClass(Runtime::ClassBuilder<SetRewardLineCell>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("gradeFrame", &SetRewardLineCell::gradeFrame, Runtime::kFieldPublic);
    builder.Field("icon", &SetRewardLineCell::icon, Runtime::kFieldPublic);
    builder.Field("countText", &SetRewardLineCell::countText, Runtime::kFieldPublic);
    builder.Field("secondButton", &SetRewardLineCell::secondButton, Runtime::kFieldPublic);
    builder.Field("firstButton", &SetRewardLineCell::firstButton, Runtime::kFieldPublic);
}

void RegisterSetLineCellClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a call that came back here during registration would return
    // at once instead of registering the classes twice.
    s_Registered = true;
    RegisterCollectionWindowClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The click object is a plain managed object, while the four cells are components and register
    // with MonoBehaviour as their base.
    Runtime::RegisterClass<SetLineClick, System::Object>(game, "", "SetLineClick");
    Runtime::RegisterClass<SetLineCell, NuvraEngine::MonoBehaviour>(game, "", "SetLineCell");
    Runtime::RegisterClass<SetThresholdLineCell, NuvraEngine::MonoBehaviour>(game, "", "SetThresholdLineCell");
    Runtime::RegisterClass<SetPageLineCell, NuvraEngine::MonoBehaviour>(game, "", "SetPageLineCell");
    Runtime::RegisterClass<SetRewardLineCell, NuvraEngine::MonoBehaviour>(game, "", "SetRewardLineCell");
}
