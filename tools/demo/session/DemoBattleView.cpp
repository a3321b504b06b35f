/*
 * Points the main camera at the battle arena and back, tells whether a unit has been hit, and
 * takes screenshots with a logged screen rectangle for each standing unit. PlaceCamera and
 * RestoreCamera share one saved pose, which the first fills and the second gives back and clears.
 * The hit test and the frame logging walk the same side and slot grid of BattleMgr and change
 * nothing in it. A missing camera or battle manager makes the functions do less or return false.
 */
#include "tools/demo/session/DemoBattleView.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "game/features/battle/rules/BattleGroundEffects.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"
#include "game/world/battle/BattleUnitView.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/scene/ActorBody.h"
#include "platform/runtime/Cast.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
using NuvraEngine::Vector3;

// The pose means something only while saved is true; the rotation starts as the identity
// quaternion.
struct SavedPose
{
    bool saved = false;
    Vector3 position{0.0f, 0.0f, 0.0f};
    NuvraEngine::Quaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
};

SavedPose& Saved()
{
    static SavedPose s_Saved;
    return s_Saved;
}

// Turns a camera that fails the engine's object test into nullptr, so callers need a single null
// check.
NuvraEngine::Camera* MainCamera()
{
    NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
    return NuvraEngine::Object::op_Implicit(camera) ? camera : nullptr;
}

// Taking the array by reference to exactly three floats makes an offset of another length a
// compile error.
Vector3 Plus(const Vector3& a, const float (&b)[3])
{
    return Vector3{a.x + b[0], a.y + b[1], a.z + b[2]};
}

// The unit's foot: its model's place when it has one, else its body's, else its anchor's.
bool FootOf(BattleUnitView* view, int32_t side, int32_t slot, Vector3& foot)
{
    // A CharacterModel alone is not enough: the object it holds must pass the object test too, or
    // the body is tried next.
    CharacterModel* model = view->GetModel();
    if (model != nullptr && NuvraEngine::Object::op_Implicit(model->GetModel()))
    {
        foot = model->GetModel()->get_transform()->get_position();
        return true;
    }
    ActorBody* body = view->GetHolder();
    if (NuvraEngine::Object::op_Implicit(body))
    {
        foot = body->get_transform()->get_position();
        return true;
    }
    BattleGroundEffects* ground = BattleMgr::get_Instance()->GetGroundEffects();
    BattleSlotAnchors* anchors = ground != nullptr ? ground->GetAnchors() : nullptr;
    // A missing ground or anchor set carries through as nullptr, so the function ends in false
    // with foot unchanged.
    NuvraEngine::GameObject* anchor = NuvraEngine::Object::op_Implicit(anchors) ? anchors->GetAnchor(side, slot) : nullptr;
    if (!NuvraEngine::Object::op_Implicit(anchor))
        return false;
    foot = anchor->get_transform()->get_position();
    return true;
}
} // namespace

namespace DemoBattleView
{
bool PlaceCamera()
{
    NuvraEngine::Camera* camera = MainCamera();
    if (camera == nullptr || !BattleMgr::HasInstance())
        return false;
    NuvraEngine::Transform* transform = camera->get_transform();
    SavedPose& saved = Saved();
    // Only the first call saves. Saving again with the camera already at the arena would overwrite
    // the pose to go back to.
    if (!saved.saved)
    {
        saved.saved = true;
        saved.position = transform->get_position();
        saved.rotation = transform->get_rotation();
    }
    const Vector3& origin = BattleMgr::get_Instance()->GetArenaOrigin();
    // The position is set before LookAt, which aims from where the camera stands. With the origin
    // at (10, 0, 20) the camera goes to (10, 12, 7) and looks at (10, 0, 20.5).
    transform->set_position(Plus(origin, kCameraOffset));
    transform->LookAt(Plus(origin, kLookOffset));
    return true;
}

void RestoreCamera()
{
    SavedPose& saved = Saved();
    NuvraEngine::Camera* camera = MainCamera();
    // Without a camera the saved pose is kept, so a later call can still give it back.
    if (!saved.saved || camera == nullptr)
        return;
    saved.saved = false;
    camera->get_transform()->set_position(saved.position);
    camera->get_transform()->set_rotation(saved.rotation);
}

bool AnyHitShown()
{
    if (!BattleMgr::HasInstance())
        return false;
    BattleMgr* mgr = BattleMgr::get_Instance();
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
        for (int32_t slot = 0; slot < BattleMgr::kSlotCount; ++slot)
        {
            BattleManData* unit = mgr->GetFormationSlot(side, slot);
            auto* view = unit != nullptr ? Runtime::As<BattleUnitView>(unit->GetView()) : nullptr;
            // A fallen unit counts even when its hit counter is 0. Empty slots and views of
            // another type are passed over.
            if (view != nullptr && (view->GetHitCounter() != 0 || view->IsDead()))
                return true;
        }
    return false;
}

void KeepBattleFrame(const std::string& file)
{
    // Requested before the battle is looked at, so the picture does not depend on a camera or a
    // battle; only the rectangles do.
    NuvraEngine::Application::CaptureScreenshot(System::String::NewUtf8(file.c_str()));
    NuvraEngine::Camera* camera = MainCamera();
    if (camera != nullptr && BattleMgr::HasInstance())
    {
        const float width = static_cast<float>(NuvraEngine::Screen::get_width());
        const float height = static_cast<float>(NuvraEngine::Screen::get_height());
        BattleMgr* mgr = BattleMgr::get_Instance();
        for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
            for (int32_t slot = 0; slot < BattleMgr::kSlotCount; ++slot)
            {
                // The units on the field: a body that has not fallen.
                BattleManData* unit = mgr->GetFormationSlot(side, slot);
                auto* view = unit != nullptr && unit->GetUnitId() != 0 ? Runtime::As<BattleUnitView>(unit->GetView()) : nullptr;
                Vector3 foot{0.0f, 0.0f, 0.0f};
                // FootOf runs last, on units that passed the other tests. As the holder has been
                // tested by then, the foot comes from the model or the body here, not from the
                // anchor.
                if (view == nullptr || view->IsDead() || !NuvraEngine::Object::op_Implicit(view->GetHolder()) ||
                    !FootOf(view, side, slot, foot))
                    continue;
                // The body's box: its foot and crown, half its width to either side.
                float x0 = width, y0 = height, x1 = 0.0f, y1 = 0.0f;
                // The box starts inside out, with x0 at the right edge and x1 at 0, so each of the
                // four corners can only widen it. It is not clipped: x0 may be negative and x1 may
                // pass the width.
                for (const float dy : {0.0f, kUnitHeight})
                    for (const float dx : {-kUnitHalfWidth, kUnitHalfWidth})
                    {
                        const Vector3 v = camera->WorldToViewportPoint(Vector3{foot.x + dx, foot.y + dy, foot.z});
                        x0 = std::min(x0, v.x * width);
                        x1 = std::max(x1, v.x * width);
                        // Viewport y grows upwards while the logged y grows downwards: 0.75 on a
                        // 640 high screen becomes 160 from the top.
                        y0 = std::min(y0, (1.0f - v.y) * height);
                        y1 = std::max(y1, (1.0f - v.y) * height);
                    }
                char line[200];
                // Rounding outwards keeps the whole body inside the rectangle: 100.4 to 150.2 is
                // logged as 100 to 151. A line too long for the buffer is cut, not overrun.
                std::snprintf(line, sizeof line, "Demo session: battle frame %s unit %d/%d model %u rect %d %d %d %d",
                              file.c_str(), side, slot, static_cast<unsigned>(unit->GetUnitId()),
                              static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                              static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1)));
                NuvraEngine::Debug::Log(System::String::NewUtf8(line));
            }
    }
    const std::string kept = "Demo session: battle frame " + file + " kept at frame " +
                             std::to_string(NuvraEngine::Time::get_frameCount());
    NuvraEngine::Debug::Log(System::String::NewUtf8(kept.c_str()));
}
} // namespace DemoBattleView
