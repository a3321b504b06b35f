// UnitTrainingWindow: the ten equipment slots shown on every tab.
#include "game/features/entries/views/UnitTrainingWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/views/UnitTrainingWidgets.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
using UnitTrainingWidgets::Live;

void ShowEquipObject(NuvraEngine::Component* widget, bool shown)
{
    // Switches the whole game object of the widget, so anything parented under it appears or
    // disappears too.
    if (Live(widget))
        widget->get_gameObject()->SetActive(shown);
}

void SetSprite(NuvraEngine::UI::Image* image, NuvraEngine::Sprite* sprite)
{
    if (Live(image))
        image->set_sprite(sprite);
}

void SizeIcon(NuvraEngine::UI::Image* icon, float width, float height)
{
    if (Live(icon))
        icon->get_rectTransform()->set_sizeDelta(NuvraEngine::Vector2{width, height});
}
} // namespace

// Every slot is written in full on both branches, since the same widgets may have shown another
// unit or item before. The item indices come from `stats`, which must already belong to the unit
// on display.
void UnitTrainingWindow::FillEquipSlots()
{
    BagMgr* bag = BagMgr::get_Instance();
    for (int32_t h = 0; h < kEquipSlotCount; ++h)
    {
        NuvraEngine::UI::Text* level = UnitTrainingWidgets::At(equipLevelTexts, h);
        NuvraEngine::UI::Image* icon = UnitTrainingWidgets::At(equipIconImages, h);
        NuvraEngine::UI::Image* frame = UnitTrainingWidgets::At(equipFrameImages, h);
        NuvraEngine::GameObject* badge = UnitTrainingWidgets::At(equipBadges, h);
        NuvraEngine::UI::Image* extra = UnitTrainingWidgets::At(equipExtraIcons, h);
        const int16_t item = stats.equipSlots[h];
        // Index 0 is a valid item; only a negative value marks an empty slot.
        if (item >= 0)
        {
            const TableEntryRecord* record = bag->GetItem(static_cast<uint16_t>(item));
            // The bag may have no record for the index. All values then fall back to 0, which
            // hides the level and star texts.
            const uint8_t enhance = record != nullptr ? record->get_EnhanceLevel() : 0;
            const uint8_t stage = record != nullptr ? record->get_Stage() : 0;
            // The item's icon and its grade's frame (grades past 1 to 5, and a missing record, the
            // default frame).
            SetSprite(icon, GameUtil::GetItemIconSprite(record != nullptr ? record->get_Id() : 0));
            SetSprite(frame, GameUtil::GetSpriteByGrade(record != nullptr ? record->get_Quality() : 0));
            // A level of 0 hides the label and leaves its old text in place, which is not seen
            // until a new level overwrites it.
            ShowEquipObject(level, enhance != 0);
            if (enhance != 0 && Live(level))
                level->set_text(System::StringFormatter::Concat(
                    {TextUtil::GetText(kEnhanceText), System::String::NewUtf8(std::to_string(enhance).c_str())}));
            // The item's star as its second icon, as every item cell shows it.
            ShowEquipObject(extra, stage != 0);
            if (stage != 0)
                SetSprite(extra, GameUtil::GetNumberedSprite(stage));
            // The size is set again for each item because the empty branch gives the same icon
            // other sizes.
            SizeIcon(icon, 65.0f, 65.0f);
        }
        else
        {
            // Positions count from 1 while the loop counts from 0, so slot 0 asks for position 1.
            const uint8_t kind = EquipKindOfPosition(h + 1);
            // The placeholder of the position's kind in the default frame.
            SetSprite(icon, GameUtil::GetSpriteByType(kind));
            SetSprite(frame, GameUtil::GetSpriteByGrade(0));
            ShowEquipObject(level, false);
            // A position without a kind gets the smaller 40 by 47 picture size; the others get 64
            // by 64.
            if (kind != 0)
                SizeIcon(icon, 64.0f, 64.0f);
            else
                SizeIcon(icon, 40.0f, 47.0f);
            ShowEquipObject(extra, false);
        }
        // Only slots 0 to 7 can show the badge. The index test comes first, so CanUpgradeSlot is
        // not called for the last two slots; it is called for empty slots among the first eight.
        if (Live(badge))
            badge->SetActive(h < 8 && bag->CanUpgradeSlot(unitIndex, static_cast<uint8_t>(h)));
    }
}
