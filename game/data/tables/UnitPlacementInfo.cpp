/*
 * Gathers what is needed to show a placed unit into one value, following the placement row to its
 * actor and its name. The server form starts from the table form and then overwrites the actor and
 * the position, so the name and the other row values still come from the table.
 */
#include "game/data/tables/UnitPlacementInfo.h"

#include "game/data/DataMgr.h"
#include "game/framework/TextUtil.h"

UnitPlacementInfo UnitPlacementInfo::FromPlacement(const DataMgr& data, uint16_t placementId)
{
    UnitPlacementInfo info{};
    info.placement = data.GetUnitPlacement(placementId);
    info.actor = data.GetActor(info.placement.actorId);
    info.name = TextUtil::GetText(info.placement.nameText);
    info.groundPosition = GroundPositionOf(info.placement.position);
    // Changes only this copy of the row. FromServerUnit gets the value decided here by the row's
    // own actor, before it sets another.
    if (info.placement.actorId == 0)
        info.placement.value18 = kNoActorValue18;
    return info;
}

UnitPlacementInfo UnitPlacementInfo::FromServerUnit(const DataMgr& data, uint16_t placementId, uint16_t actorId, float x,
                                                    float z)
{
    UnitPlacementInfo info = FromPlacement(data, placementId);
    info.placement.actorId = actorId;
    info.actor = data.GetActor(actorId);
    info.groundPosition = NuvraEngine::Vector3{x, 0.0f, z};
    return info;
}

NuvraEngine::Vector3 UnitPlacementInfo::GroundPositionOf(const IntPairEntry& thousandths)
{
    // Position (12500, -3000) gives (12.5, 0, -3).
    return NuvraEngine::Vector3{static_cast<float>(thousandths.first) / 1000.0f, 0.0f,
                                static_cast<float>(thousandths.second) / 1000.0f};
}
