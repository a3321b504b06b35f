/*
 * Records what the map is opened for, then opens its window or shows a tip.
 */
#include "game/features/minimap/WaypointMgr.h"

#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"

void WaypointMgr::OpenMap(uint8_t purpose)
{
    // Stored before the window opens, and kept even when only the tip appears.
    s_Purpose = purpose;
    UIMgr* ui = UIMgr::get_Instance();
    if (!ui->CanShowWindow(kMapWindowId))
    {
        TextUtil::ShowTip(UIMgr::kClosedFeatureTipStyle, TextUtil::GetText(UIMgr::kClosedFeatureTextId));
        return;
    }
    ui->OpenWindow(kMapWindowId, System::ArrayOf<int32_t>::New(0));
}
