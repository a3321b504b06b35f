/*
 * Finds the objects that mark the unit places and gives access to them by side and slot.
 * Collecting fills one flat array, the lookup computes a cell from side and slot, and clearing
 * goes through that lookup, so both share its range check.
 */
#include "game/features/battle/rules/BattleSlotAnchors.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/ui/UIUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <string>

void BattleSlotAnchors::CollectAnchors()
{
    anchors = System::ArrayOf<NuvraEngine::GameObject*>::New(2 * kSlotCount);
    NuvraEngine::GameObject* self = get_CachedGameObject();
    for (int32_t i = 0; i < kSlotCount; ++i)
    {
        // Names count from 1 and cells from 0: i = 0 puts SlotA1 in cell 0 and SlotB1 in cell 9.
        const std::string number = std::to_string(i + 1);
        anchors->Data()[i] = UIUtil::FindChildByName(self, System::String::NewUtf8((kOwnPrefix + number).c_str()));
        anchors->Data()[kSlotCount + i] =
            UIUtil::FindChildByName(self, System::String::NewUtf8((kEnemyPrefix + number).c_str()));
    }
}

NuvraEngine::GameObject* BattleSlotAnchors::GetAnchor(int32_t side, int32_t slot) const
{
    // Checked before the null test, so a bad index throws even when nothing has been collected.
    if (side < 0 || side > 1 || slot < 0 || slot >= kSlotCount)
        Runtime::ThrowIndexOutOfRange("battle slot anchor out of range");
    return anchors == nullptr ? nullptr : anchors->Data()[side * kSlotCount + slot];
}

void BattleSlotAnchors::ClearSlot(int32_t side, int32_t slot)
{
    // A slot above 8 is ignored here, while a negative slot or a bad side still throws in
    // GetAnchor.
    if (slot > 8)
        return;
    NuvraEngine::GameObject* anchor = GetAnchor(side, slot);
    if (!NuvraEngine::Object::op_Implicit(anchor))
        return;
    NuvraEngine::Transform* transform = anchor->get_transform();
    if (transform->get_childCount() == 0)
        return;
    NuvraEngine::Object::Destroy(transform->GetChild(0)->get_gameObject());
}

void BattleSlotAnchors::RegisterClass(Runtime::ClassBuilder<BattleSlotAnchors>& builder)
{
    builder.Field("anchors", &BattleSlotAnchors::anchors);
}
