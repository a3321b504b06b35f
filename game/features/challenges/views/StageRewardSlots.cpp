/*
 * Ties the child components of a slot to a cell view, then draws a reward pack over an array of
 * such views. The views are gathered first and passed in; the pack is looked up by id, cut to the
 * slot count and turned into display items. Those items are also returned, so a caller can match a
 * slot to its item by index.
 */
#include "game/features/challenges/views/StageRewardSlots.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/lib/generic/ChildComponent.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

using NuvraEngine::Object;

ItemCellView* GatherStageRewardSlot(NuvraEngine::GameObject* root)
{
    if (!Object::op_Implicit(root))
        return nullptr;
    auto* view = Runtime::New<ItemCellView>();
    view->root = root;
    view->icon = FindChildComponent<NuvraEngine::UI::Image>(root, System::String::NewUtf8("Icon"));
    view->gradeFrame = FindChildComponent<NuvraEngine::UI::Image>(root, System::String::NewUtf8("GradeFrame"));
    view->amount = FindChildComponent<NuvraEngine::UI::Text>(root, System::String::NewUtf8("Amount"));
    return view;
}

System::ArrayOf<ItemEntry>* ShowStageRewards(System::ArrayOf<ItemCellView*>* slots, uint16_t rewardId)
{
    if (slots == nullptr)
        return nullptr;
    // A null pack leaves items null, and the loop below then still runs and draws the slots as
    // empty.
    System::ArrayOf<ItemAmount>* pack = RewardListMgr::GetRewardRowItems(rewardId);
    System::ArrayOf<ItemEntry>* items = nullptr;
    if (pack != nullptr)
    {
        // Copying the first amounts leaves the pack as it was: a pack of five gives three, a pack
        // of two gives two.
        auto* first = System::ArrayOf<ItemAmount>::New(std::min(pack->GetLength(), kStageRewardSlotCount));
        for (int32_t j = 0; j < first->GetLength(); ++j)
            first->At(j) = pack->At(j);
        items = ItemCellUtil::BuildDisplayItems(first);
    }
    for (int32_t j = 0; j < slots->GetLength(); ++j)
    {
        ItemCellView* slot = slots->At(j);
        if (slot == nullptr)
            continue;
        // A slot without a button is still drawn; just the click handling is skipped.
        auto* button = Object::op_Implicit(slot->root) ? slot->root->GetComponent<NuvraEngine::UI::Button>() : nullptr;
        // With two items, slots 0 and 1 are filled and slot 2 gets the empty sprite.
        const bool filled = items != nullptr && j < items->GetLength();
        if (filled)
            ItemCellUtil::FillFromDisplayItem(slot, items->At(j), false, false);
        else
            ItemCellUtil::ShowIcon(slot, System::String::NewUtf8(kEmptyRewardSlotSprite));
        if (Object::op_Implicit(button))
        {
            button->set_interactable(filled);
            if (!filled)
                button->get_onClick()->RemoveAllListeners();
        }
    }
    return items;
}
