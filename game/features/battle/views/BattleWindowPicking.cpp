// The battle window's touch picking of units in the scene.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Number.h"

#include <algorithm>
#include <vector>

namespace
{
// Strict less-than on distance, as the sort needs: two hits at the same distance count as equal.
bool NearerHit(const NuvraEngine::RaycastHit& a, const NuvraEngine::RaycastHit& b)
{
    return a.get_distance() < b.get_distance();
}
} // namespace

// Lets one tap through per touch: nothing happens while the optional hold hook returns true, and
// the pick runs only in a frame where the first touch has ended.
void BattleWindow::Update()
{
    if (s_PickingHold != nullptr && s_PickingHold())
        return;
    if (NuvraEngine::Input::get_touchCount() == 0)
        return;
    if (NuvraEngine::Input::GetTouch(0).get_phase() != kTouchEnded)
        return;
    PickUnitAt(NuvraEngine::Input::get_mousePosition());
}

// Sends a ray from the main camera through the screen point and acts on the nearest unit body it
// meets.
void BattleWindow::PickUnitAt(NuvraEngine::Vector3 screenPosition)
{
    NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
    if (!NuvraEngine::Object::op_Implicit(camera))
        return;
    System::ArrayOf<NuvraEngine::RaycastHit>* found = NuvraEngine::Physics::RaycastAll(camera->ScreenPointToRay(screenPosition));
    std::vector<NuvraEngine::RaycastHit> hits;
    if (found != nullptr)
        hits.assign(found->begin(), found->end());
    // The walk below stops at the first hit it accepts, so the hits must be in order of distance.
    std::stable_sort(hits.begin(), hits.end(), &NearerHit);
    for (const NuvraEngine::RaycastHit& hit : hits)
    {
        NuvraEngine::Transform* transform = hit.get_transform();
        // A hit that is no unit body does not block: with scenery at 3 and a unit at 5, the unit
        // is picked.
        if (!NuvraEngine::Object::op_Implicit(transform) || s_UnitBodyTest == nullptr || !s_UnitBodyTest(transform))
            continue;
        int32_t number = 0;
        // The object's name carries the unit's number, so "12" gives 12; other names are passed
        // over.
        if (!System::Number::TryParseInt32(transform->get_gameObject()->get_name(), number))
            continue;
        if (BattleTurnMgr::HasInstance() && BattleTurnMgr::get_Instance()->GetState() == kInputPhase)
        {
            if (BattleMgr::HasInstance())
                BattleMgr::get_Instance()->OnTargetChosen(number);
        }
        else
            SelectUnit(number);
        return;
    }
    // Reached only when no hit was accepted: a tap beside the units closes an open detail panel.
    if (NuvraEngine::Object::op_Implicit(detailRoot) && detailRoot->get_activeSelf())
        DeselectUnit();
}
