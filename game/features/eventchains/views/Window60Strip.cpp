// Window 60's team strip: the current formation's members by place, lit by what the selected
// entry favours.
#include "game/features/eventchains/views/Window60.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/eventchains/EventChainMgr.h"
#include "game/features/eventchains/Window60StageMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <algorithm>

namespace
{
bool LiveStripPart(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

// Accepts a missing object and does nothing, so callers can pass slot parts without testing them.
void ShowStripObject(NuvraEngine::GameObject* object, bool shown)
{
    if (LiveStripPart(object))
        object->SetActive(shown);
}

// Whether the member of this place is lit for the selection.
bool IsLit(int32_t place, uint16_t typeId, const Window60StageEntry* entry, const EventChainStep* step)
{
    // An entry decides alone and the step is then ignored; the step counts only when the entry is
    // null.
    if (entry != nullptr)
    {
        if (entry->kind != Window60::kItemKindA && entry->kind != Window60::kItemKindB)
            return false;
        // Type 0 is never lit, even if the entry's items contain a 0.
        return typeId != 0 && std::find(entry->items.begin(), entry->items.end(), typeId) != entry->items.end();
    }
    if (step == nullptr)
        return false;
    // Tested before the condition, so the first place is lit for any step, whatever its unit type.
    if (place == 0)
        return true;
    const DataMgr* data = DataMgr::get_Instance();
    // While the character table is absent, a default row is tested against the condition instead
    // of looking one up.
    const CharacterRow row = data->GetCharacterTable() != nullptr ? data->GetCharacter(typeId) : CharacterRow{};
    return EventChainStep::CharacterMeetsCondition(row, step->conditionType, step->conditionValue);
}
} // namespace

// Redraws each place from the player's current formation, so it can be called again after any
// change of selection or formation.
void Window60::ShowTeamStrip(const Window60StageEntry* entry, const EventChainStep* step)
{
    if (teamStrip == nullptr)
        return;
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const int32_t formation = player->GetCurrentFormationIndex();
    for (int32_t i = 0; i < teamStrip->GetLength(); ++i)
    {
        const Window60TeamSlot& slot = teamStrip->At(i);
        // The background's object stands for the whole place. If the background is not set this is
        // null, and showing or hiding the place does nothing.
        NuvraEngine::GameObject* place = LiveStripPart(slot.background) ? slot.background->get_gameObject() : nullptr;
        // Only the low byte of a formation entry names the member: 0x0203 gives member 3, and
        // 0x01FF gives 255, an empty place. Places beyond the formation's size are treated as
        // empty, so the formation is not read past its end.
        const uint8_t member = i < PlayerDataMgr::kFormationSize
                                   ? static_cast<uint8_t>(player->GetFormationEntry(formation, i) & 0xFF)
                                   : kNoMember;
        if (member == kNoMember)
        {
            ShowStripObject(place, false);
            continue;
        }
        // The member number selects a unit row; that row's dataId is the type used for both the
        // portrait and the lighting.
        const uint16_t typeId = player->GetUnitRow(member).dataId;
        if (LiveStripPart(slot.icon))
            slot.icon->set_sprite(GameUtil::GetUnitIcon(typeId));
        ShowStripObject(place, true);
        ShowStripObject(slot.frame, IsLit(i, typeId, entry, step));
    }
}

void Window60TeamSlot::RegisterClass(Runtime::ClassBuilder<Window60TeamSlot>& builder)
{
    builder.Field("icon", &Window60TeamSlot::icon, Runtime::kFieldPublic);
    builder.Field("background", &Window60TeamSlot::background, Runtime::kFieldPublic);
    builder.Field("frame", &Window60TeamSlot::frame, Runtime::kFieldPublic);
    builder.Field("empty", &Window60TeamSlot::empty, Runtime::kFieldPublic);
}
