/*
 * Fills the widgets of a material slot as a unit to choose, an item with held and needed counts,
 * or an empty place, and ties taps to the button on the icon's object. Reset has to run before a
 * slot is used again, because the filling functions neither drop old click listeners nor hide the
 * candidate object and selected marker. A tap runs a small closure object that carries the slot
 * index and tab, or the item id. Widgets are tested before use, so a slot lacking some of them is
 * still filled in part.
 */
#include "game/features/entries/views/MaterialSlots.h"

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/ItemTipUtil.h"
#include "game/features/entries/views/UnitUpgradeTab.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Asks the engine's own conversion instead of comparing with nullptr. ButtonOf's nullptr result
// passes through here too.
template <class T>
bool SlotLive(T* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// Scales bytes of 0 to 255 into the engine's 0 to 1 range at full opacity: 51 becomes 0.2.
NuvraEngine::Color SlotColor(const uint8_t (&rgb)[3])
{
    return NuvraEngine::Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

const NuvraEngine::Color kSlotWhite{1.0f, 1.0f, 1.0f, 1.0f};

void SlotText(NuvraEngine::UI::Text* text, const std::string& value)
{
    if (SlotLive(text))
        text->set_text(System::String::NewUtf8(value.c_str()));
}

void SlotName(const MaterialSlotWidgets& slot, uint32_t textId, NuvraEngine::Color color)
{
    if (!SlotLive(slot.nameText))
        return;
    slot.nameText->set_text(TextUtil::GetText(textId));
    slot.nameText->set_color(color);
}

void SlotIcon(const MaterialSlotWidgets& slot, NuvraEngine::Sprite* sprite, float size, NuvraEngine::Color color)
{
    if (!SlotLive(slot.iconImage))
        return;
    slot.iconImage->set_overrideSprite(sprite);
    slot.iconImage->get_rectTransform()->set_sizeDelta(NuvraEngine::Vector2{size, size});
    slot.iconImage->set_color(color);
}

void SlotFrame(const MaterialSlotWidgets& slot, NuvraEngine::Sprite* sprite)
{
    if (SlotLive(slot.frameImage))
        slot.frameImage->set_sprite(sprite);
}

void SlotAddMarker(const MaterialSlotWidgets& slot, bool enabled)
{
    if (SlotLive(slot.addMarker))
        slot.addMarker->set_enabled(enabled);
}
} // namespace

// Hands the tab the slot's index, not the unit's type id.
void MaterialChooseClosure::Run()
{
    if (tab != nullptr)
        tab->OnMaterialSlotClick(slot);
}

void MaterialChooseClosure::RegisterClass(Runtime::ClassBuilder<MaterialChooseClosure>& builder)
{
    builder.Field("slot", &MaterialChooseClosure::slot, Runtime::kFieldPublic);
    builder.Field("tab", &MaterialChooseClosure::tab, Runtime::kFieldPublic);
    builder.Method<&MaterialChooseClosure::Run>("Run");
}

namespace MaterialSlots
{
// Gives nullptr when the icon is not live, and the icon's object may carry no button, so callers
// test the result with SlotLive.
NuvraEngine::UI::Button* ButtonOf(const MaterialSlotWidgets& slot)
{
    return SlotLive(slot.iconImage) ? slot.iconImage->get_gameObject()->GetComponent<NuvraEngine::UI::Button>() : nullptr;
}

void Reset(const MaterialSlotWidgets& slot)
{
    // AddListener appends, so without this a refilled slot would also run the closures of its
    // earlier contents.
    if (NuvraEngine::UI::Button* button = ButtonOf(slot); SlotLive(button))
        button->get_onClick()->RemoveAllListeners();
    if (SlotLive(slot.candidateObject))
        slot.candidateObject->SetActive(false);
    if (SlotLive(slot.selectedMarker))
        slot.selectedMarker->set_enabled(false);
}

// An unchosen slot gets a grey icon and the add marker, a chosen one a white icon and no marker.
// Both get the click listener, so a chosen slot still answers taps.
void ShowUnit(const MaterialSlotWidgets& slot, UnitUpgradeTab* tab, int32_t index, uint16_t typeId, bool chosen)
{
    if (NuvraEngine::UI::Button* button = ButtonOf(slot); SlotLive(button))
    {
        auto* closure = Runtime::New<MaterialChooseClosure>();
        closure->slot = index;
        closure->tab = tab;
        button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
            System::Delegate::Of<&MaterialChooseClosure::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), closure)));
    }
    DataMgr* data = DataMgr::get_Instance();
    // With no character table the row stays zeroed, giving text id 0 and grade 0; the icon still
    // follows typeId.
    CharacterRow type{};
    if (data->GetCharacterTable() != nullptr)
        type = data->GetCharacter(typeId);
    SlotName(slot, type.nameText, GameUtil::GetGradeColorFromZero(type.grade));
    // Unit grades count from zero here but the frame lookup is given one more: grade 0 asks for
    // frame 1. ShowItem passes an item's grade unshifted.
    SlotFrame(slot, GameUtil::GetSpriteByGrade(type.grade + 1));
    // Clears counts left by an earlier ShowItem, which Reset does not touch.
    SlotText(slot.countText, "");
    const uint8_t grey[3] = {kUnchosenGrey, kUnchosenGrey, kUnchosenGrey};
    SlotIcon(slot, GameUtil::GetUnitIcon(typeId), kUnitIconSize, chosen ? kSlotWhite : SlotColor(grey));
    SlotAddMarker(slot, !chosen);
}

// Returns whether the bag covers the need, even if the slot has no live count text. Taps are bound
// separately, by BindItemInfo.
bool ShowItem(const MaterialSlotWidgets& slot, uint16_t itemId, uint8_t needed)
{
    DataMgr* data = DataMgr::get_Instance();
    ItemRow item{};
    if (data->GetItemTable() != nullptr)
        data->TryGetItem(itemId, item);
    SlotName(slot, item.nameText, ColorTable::GetGradeColor(item.grade));
    SlotIcon(slot, GameUtil::GetItemIconSprite(itemId), kItemIconSize, kSlotWhite);
    SlotAddMarker(slot, false);
    SlotFrame(slot, GameUtil::GetSpriteByGrade(item.grade));
    const uint16_t held = BagMgr::get_Instance()->CountOfId(itemId);
    // An exact match is enough: with 3 needed, 3 held gives true and 2 held gives false and the
    // short colour.
    const bool enough = held >= needed;
    if (SlotLive(slot.countText))
    {
        SlotText(slot.countText, std::to_string(held) + kCountSeparator + std::to_string(needed));
        slot.countText->set_color(SlotColor(enough ? kEnoughWhite : kShortRed));
    }
    return enough;
}

// Call once after Reset; a second call would add a second listener to the same button.
void BindItemInfo(const MaterialSlotWidgets& slot, uint16_t itemId)
{
    NuvraEngine::UI::Button* button = ButtonOf(slot);
    if (!SlotLive(button))
        return;
    auto* closure = Runtime::New<MaterialInfoClosure>();
    closure->itemId = itemId;
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&MaterialInfoClosure::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), closure)));
}

// Leaves click listeners alone, so a slot that held something needs Reset first or its old tap
// stays active.
void ShowEmpty(const MaterialSlotWidgets& slot, NuvraEngine::Sprite* icon, NuvraEngine::Sprite* frame, float size)
{
    SlotText(slot.nameText, "");
    SlotText(slot.countText, "");
    SlotAddMarker(slot, false);
    SlotIcon(slot, icon, size, kSlotWhite);
    SlotFrame(slot, frame);
}
} // namespace MaterialSlots

// Uses the id stored at binding; showing another item later does not change it.
void MaterialInfoClosure::Run()
{
    ItemTipUtil::ShowItemTip(itemId);
}

void MaterialInfoClosure::RegisterClass(Runtime::ClassBuilder<MaterialInfoClosure>& builder)
{
    builder.Field("itemId", &MaterialInfoClosure::itemId, Runtime::kFieldPublic);
    builder.Method<&MaterialInfoClosure::Run>("Run");
}

void RegisterMaterialSlotClasses(Runtime::Image* game)
{
    Runtime::RegisterClass<MaterialChooseClosure, System::Object>(game, "", "MaterialChooseClosure");
    Runtime::RegisterClass<MaterialInfoClosure, System::Object>(game, "", "MaterialInfoClosure");
}
