// The fills of window 88's two recycling lists (the reward rows and the options) from Window88Mgr's
// published rows and options.
#include "game/features/activities/views/ActivityRowView.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/activities/views/ActivityOptionView.h"
#include "game/features/activities/views/ActivitySlotView.h"
#include "game/features/activities/views/ActivityTabView.h"
#include "game/features/crafting/CraftMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::Vector2;

namespace
{
// A slot's label gets text only when the current tab is kLabelledTab and the slot holds
// kLabelledItem; any other filled slot has its label set to empty.
constexpr uint8_t kLabelledTab = 2;
constexpr uint16_t kLabelledItem = 2903;
constexpr uint32_t kLabelText = 38026;
// On this tab the count text is coloured by whether the player holds enough of the item. On other
// tabs FillLine leaves the colour alone.
constexpr uint8_t kMaterialTab = 18;
constexpr uint32_t kNotReachedText = 20516;
constexpr uint32_t kCollectText = 20006;

// Where a row's parts go in display modes 1 to 3 (anchored positions and size deltas in canvas
// units). Mode 1 lays out slot 0 only; modes 2 and 3 every slot view.
struct RowLayout
{
    int32_t laidSlots; // 1: slot 0 only; 4: every slot view
    // Mode 1 gives only the first position. The rest keep their default and go unread there,
    // because laidSlots is 1.
    Vector2 iconPositions[ActivityRowView::kSlotCount];
    Vector2 iconSize;
    Vector2 countPosition;
    Vector2 countSize;
    int32_t countFontSize;
    Vector2 badgePosition;
    Vector2 badgeSize;
    Vector2 labelPosition;
    Vector2 labelSize;
    Vector2 textAPosition;
    Vector2 textASize;
    Vector2 textBPosition;
    Vector2 textBSize;
    int32_t textBAlignment;
    bool mode3Active;
};

// Indexed by display mode minus one, so mode 2 takes the second entry. The values follow the order
// of RowLayout's fields, so moving a field means reordering all three entries.
const RowLayout kRowLayouts[3] = {
    {1, {{64, 0}}, {80, 80}, {-1, -27}, {66, 20}, 20, {30, 30}, {32, 32}, {0, -28}, {73, 16}, {-15, 17}, {390, 24}, {80, -18},
     {200, 18}, 2, false},
    {4, {{285, -4}, {351, -4}, {417, -4}, {483, -4}}, {62, 62}, {-1.6f, -21}, {50, 20}, 16, {22, 24}, {25, 25}, {0, -22},
     {60, 13}, {-78, 17}, {460, 24}, {-206, -18}, {200, 18}, 0, false},
    {4, {{52, -4}, {112, -4}, {172, -4}, {272, -4}}, {62, 62}, {-1.6f, -21}, {50, 20}, 16, {22, 24}, {25, 25}, {0, -22},
     {60, 13}, {214, 17}, {460, 24}, {84, -18}, {200, 18}, 0, true},
};

// The test made before an engine object is touched. A null pointer has to come out false:
// FillOption passes the result of a dynamic_cast, and Place passes on whatever LabelAt returned.
bool Alive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// A part that is missing or has no RectTransform is skipped, so one layout can serve views that
// lack some of the parts.
void Place(NuvraEngine::Component* part, Vector2 position, Vector2 size)
{
    if (!Alive(part))
        return;
    if (auto* rect = part->GetComponent<NuvraEngine::RectTransform>())
    {
        rect->set_anchoredPosition(position);
        rect->set_sizeDelta(size);
    }
}

void SetActive(NuvraEngine::GameObject* object, bool active)
{
    if (Alive(object))
        object->SetActive(active);
}

void SetText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (Alive(text))
        text->set_text(value);
}

// Returns null for a missing array or an index past its end. Only the upper bound is tested, so k
// must not be negative. An element can itself be null, which is why callers check the result.
ActivitySlotView* SlotAt(const ActivityRowView* view, int32_t k)
{
    return view->slots != nullptr && k < view->slots->GetLength() ? view->slots->At(k) : nullptr;
}

// Labels sit in their own array, which may be shorter than the slots; the null for a slot without
// a label is ignored by Place and SetText.
NuvraEngine::UI::Text* LabelAt(const ActivityRowView* view, int32_t k)
{
    return view->slotLabels != nullptr && k < view->slotLabels->GetLength() ? view->slotLabels->At(k) : nullptr;
}

void ApplyLayout(const RowLayout& layout, ActivityRowView* view)
{
    const int32_t slots = view->slots == nullptr ? 0 : view->slots->GetLength();
    // Bounded by the view's own array as well as by the layout. In mode 1 a view with four slots
    // has slot 0 moved and slots 1 to 3 left where they were.
    for (int32_t k = 0; k < slots && k < layout.laidSlots; ++k)
    {
        ActivitySlotView* slot = SlotAt(view, k);
        if (slot == nullptr)
            continue;
        // The index test keeps the read inside iconPositions; a slot beyond kSlotCount would take
        // the first position.
        Place(slot->icon, k < ActivityRowView::kSlotCount ? layout.iconPositions[k] : layout.iconPositions[0], layout.iconSize);
        Place(slot->count, layout.countPosition, layout.countSize);
        if (Alive(slot->count))
            slot->count->set_fontSize(layout.countFontSize);
        Place(slot->mark, layout.badgePosition, layout.badgeSize);
        Place(LabelAt(view, k), layout.labelPosition, layout.labelSize);
    }
    Place(view->textA, layout.textAPosition, layout.textASize);
    Place(view->textB, layout.textBPosition, layout.textBSize);
    if (Alive(view->textB))
        view->textB->set_alignment(layout.textBAlignment);
    SetActive(view->mode3Object, layout.mode3Active);
}

// The listeners the rows' and options' buttons call: the row (or option) index, or the item a
// slot shows.
class Window88RowClick final : public System::Object
{
public:
    Window88RowClick() {}
    int32_t index = 0;
    // Reward rows and options both arrive here, and the call carries nothing but the index, so it
    // does not say which of the two lists was clicked.
    void Click() { Window88Mgr::get_Instance()->OnRowClicked(index); }
    static void RegisterClass(Runtime::ClassBuilder<Window88RowClick>& builder) { builder.Field("index", &Window88RowClick::index); }
};

class Window88SlotClick final : public System::Object
{
public:
    Window88SlotClick() {}
    uint16_t itemId = 0;
    uint32_t count = 0;
    // The item's tip (a display item of a reward row carries no target object).
    void Click()
    {
        // Id and count were stored when the slot was filled, so the tip matches what the slot
        // displays even if the manager's rows have changed since.
        TableEntryRecord* record = TableEntryRecord::FromRow(itemId, static_cast<int32_t>(count));
        // The record is handed over first because Show receives only the mode, not the item.
        ItemTipMgr::get_Instance()->set_Record(record);
        ItemTipMgr::get_Instance()->Show(record->get_Kind() == 116 ? ItemTipMode::Contained : ItemTipMode::Normal);
    }
    static void RegisterClass(Runtime::ClassBuilder<Window88SlotClick>& builder)
    {
        builder.Field("itemId", &Window88SlotClick::itemId);
        builder.Field("count", &Window88SlotClick::count);
    }
};

template <class Click>
void ReplaceListener(NuvraEngine::UI::Button* button, Click* target)
{
    if (!Alive(button))
        return;
    auto* action = static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&Click::Click>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), target));
    // The views are recycled, so a button still carries the listener of the row it showed before.
    // Without the removal one click would also run the handlers of earlier rows.
    button->get_onClick()->RemoveAllListeners();
    button->get_onClick()->AddListener(action);
}

void RegisterRowClickClasses()
{
    // Both fills call this before they create a click object, so registration does not depend on
    // RegisterWindow88RowClasses having run first. The flag makes every later call return at once.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window88RowClick, System::Object>(game, "", "Window88RowClick");
    Runtime::RegisterClass<Window88SlotClick, System::Object>(game, "", "Window88SlotClick");
    Runtime::RegisterClass<ActivityRowView, NuvraEngine::MonoBehaviour>(game, "", "ActivityRowView");
    Runtime::RegisterClass<ActivityOptionView, NuvraEngine::MonoBehaviour>(game, "", "ActivityOptionView");
    Runtime::RegisterClass<ActivityTabView, NuvraEngine::MonoBehaviour>(game, "", "ActivityTabView");
}

NuvraEngine::Color StateTextColor(uint8_t state)
{
    return state == 0 ? NuvraEngine::Color{162 / 255.0f, 228 / 255.0f, 97 / 255.0f, 1.0f} : ColorTable::Entry(9);
}
} // namespace

void RegisterWindow88RowClasses()
{
    RegisterRowClickClasses();
}

void ActivityRowView::FillLine(int32_t line)
{
    ActivityRowView* view = this;
    const Window88Mgr* mgr = Window88Mgr::get_Instance();
    RegisterRowClickClasses();
    SetActive(view->rowObject, line > 0);
    if (Alive(view->rowObject))
    {
        NuvraEngine::Transform* parent = view->rowObject->get_transform()->get_parent();
        if (Alive(parent) && System::String::Equals(parent->get_name(), System::String::NewUtf8(Window88Mgr::kHeadingContainerName)) &&
            Window88Mgr::GetView().setHeadingActive != nullptr)
            Window88Mgr::GetView().setHeadingActive(line == 0);
    }
    // Runs after the visibility changes above, so the heading line still hides its row object. It
    // also stops GetRow from being asked for an index past the last row.
    if (line == 0 || line > mgr->GetRowCount())
        return;
    const ActivityWindowRow row = mgr->GetRow(line - 1);
    // Modes outside 1 to 3 have no table entry; the view then keeps the positions it already has.
    if (mgr->GetDisplayMode() >= 1 && mgr->GetDisplayMode() <= 3)
        ApplyLayout(kRowLayouts[mgr->GetDisplayMode() - 1], view);
    SetText(view->textA, row.title);
    SetText(view->textB, row.thirdText);
    SetText(view->textC, row.secondText);

    const int32_t slots = view->slots == nullptr ? 0 : view->slots->GetLength();
    bool allGood = true;
    for (int32_t k = 0; k < ActivityWindowRow::kRewardCount && k < slots; ++k)
    {
        ActivitySlotView* slot = SlotAt(view, k);
        if (slot == nullptr)
            continue;
        const RewardEntry& reward = row.rewards[k];
        // A reward kind of 0 marks an empty slot. Its root is hidden and the rest of the slot is
        // left untouched, as the next filled reward rewrites it.
        if (reward.kind == 0)
        {
            SetActive(slot->root, false);
            continue;
        }
        SetActive(slot->root, true);
        // A new object for each fill, because the listener reads its fields at click time and
        // every slot needs its own item.
        auto* click = Runtime::New<Window88SlotClick>();
        click->itemId = reward.kind;
        click->count = reward.amount;
        ReplaceListener(slot->click, click);
        ItemRow item{};
        // The item table may not be loaded or may lack the id. The slot is still filled then, with
        // the frame of grade 0 and no label.
        const bool known = DataMgr::get_Instance()->GetItemTable() != nullptr && DataMgr::get_Instance()->TryGetItem(reward.kind, item);
        if (Alive(slot->icon))
            slot->icon->set_sprite(GameUtil::GetItemIconSprite(reward.kind));
        if (Alive(slot->frame))
            slot->frame->set_sprite(GameUtil::GetSpriteByGrade(known ? item.grade : 0));
        SetText(slot->count, GameUtil::FormatTenThousands(reward.amount));
        SetText(LabelAt(view, k), mgr->GetCurrentTab() == kLabelledTab && known && item.id == kLabelledItem ? TextUtil::GetText(kLabelText)
                                                                                                : System::String::GetEmpty());
        if (mgr->GetCurrentTab() != kMaterialTab || !Alive(slot->count))
            continue;
        // On the material tab the last slot stands for the outcome and the earlier ones for what
        // it costs. With four slots where the player has enough for the first two but not the
        // third, the third and fourth are drawn with entry 53. The fourth is never checked against
        // the player's own stock.
        const bool last = k == slots - 1;
        bool good = !last || allGood;
        if (!last)
        {
            // Goes into allGood, which the last slot reads; the slots therefore have to be visited
            // in ascending order.
            good = CraftMgr::HasAtLeast(reward.kind, reward.amount);
            allGood = allGood && good;
        }
        slot->count->set_color(good ? ColorTable::Entry(0) : ColorTable::Entry(53));
    }

    // Row states as used here: 0 is not reached, 1 can be collected, 2 is collected. Each part
    // below is derived from this one value.
    SetActive(view->collectedMarker, row.state == 2);
    SetText(view->stateText, row.state == 0   ? TextUtil::GetText(kNotReachedText)
                             : row.state == 1 ? TextUtil::GetText(kCollectText)
                                              : System::String::GetEmpty());
    if (Alive(view->stateText))
        view->stateText->set_color(StateTextColor(row.state));
    if (Alive(view->reachedBehaviour))
        view->reachedBehaviour->set_enabled(row.state != 0);
    if (Alive(view->collectButton))
        view->collectButton->set_interactable(row.state == 1);
    if (Alive(view->collectMarker))
        view->collectMarker->get_gameObject()->SetActive(row.state == 1);
    // In the other states the old listener stays on the button, but the button was made
    // non-interactable above, so a click does not reach it.
    if (row.state == 1)
    {
        auto* click = Runtime::New<Window88RowClick>();
        click->index = line - 1;
        ReplaceListener(view->collectButton, click);
    }
}

// An index outside the published options leaves the view exactly as it was, including its old
// listener.
void ActivityOptionView::FillOption(int32_t index)
{
    ActivityOptionView* view = this;
    const Window88Mgr* mgr = Window88Mgr::get_Instance();
    if (index < 0 || index >= mgr->GetOptionCount())
        return;
    RegisterRowClickClasses();
    const ActivityOption option = mgr->GetOption(index);
    // The button's graphic need not be an Image; if it is another type the cast gives null and the
    // colouring is skipped.
    NuvraEngine::UI::Image* image = Alive(view->button) ? dynamic_cast<NuvraEngine::UI::Image*>(view->button->get_image()) : nullptr;
    // Look 1 has a fixed colour, look 0 depends on whether this option is selected, and any other
    // look keeps the colour the image already has. The selection is read only here, so a new
    // selection shows after the next fill.
    if (Alive(image) && option.look == 1)
        image->set_color(ColorTable::Entry(3));
    else if (Alive(image) && option.look == 0)
        image->set_color(ColorTable::Entry(index == mgr->GetSelectedOption() ? 0 : 45));
    SetText(view->label, option.label);
    auto* click = Runtime::New<Window88RowClick>();
    click->index = index;
    ReplaceListener(view->button, click);
}
