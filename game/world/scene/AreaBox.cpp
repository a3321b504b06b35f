/*
 * Turns an area update into a placed collider, an active state and a script trigger, all on one
 * game object. Apply runs the three setters in turn, and a box that SetBox turns down does not
 * stop the other two. The collider comes from Awake; without it SetBox still moves the object but
 * sizes nothing.
 */
#include "game/world/scene/AreaBox.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneTrigger.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

#include <cstdlib>
#include <string>

using NuvraEngine::Vector3;

void AreaBox::Awake()
{
    box = get_CachedGameObject()->AddComponent<NuvraEngine::BoxCollider>();
    if (NuvraEngine::Object::op_Implicit(box))
        box->set_isTrigger(true);
}

bool AreaBox::SetBox(int32_t ax, int32_t az, int32_t bx, int32_t bz)
{
    // 64-bit: the corners' sums and differences never wrap.
    const int64_t width = std::llabs(int64_t{bx} - ax) / 1000;
    // With x corners 1500 and 4700, the width is 3200 / 1000 = 3, the rest dropped, while the
    // centre below keeps its fraction: 6200 * 0.5 / 1000 = 3.1.
    const int64_t depth = std::llabs(int64_t{az} - bz) / 1000;
    // Checked before anything is written, so a rejected pair leaves both position and size as they
    // were.
    if (width > kLargestSize || depth > kLargestSize)
    {
        const std::string line = "area corners too far apart: (" + std::to_string(ax) + ", " + std::to_string(az) +
                                 ") (" + std::to_string(bx) + ", " + std::to_string(bz) + ")";
        NuvraEngine::Debug::LogError(System::String::NewUtf8(line.c_str()));
        return false;
    }
    const float x = static_cast<float>(int64_t{ax} + bx) * 0.5f / 1000.0f;
    const float z = static_cast<float>(int64_t{az} + bz) * 0.5f / 1000.0f;
    get_CachedTransform()->set_position(Vector3{x, 0.0f, z});
    if (NuvraEngine::Object::op_Implicit(box))
        box->set_size(Vector3{static_cast<float>(width), 1.0f, static_cast<float>(depth)});
    return true;
}

void AreaBox::SetState(uint8_t value)
{
    // An unknown state returns before the field is written.
    if (value != kShown && value != kHidden)
        return;
    state = value;
    get_CachedGameObject()->SetActive(value == kShown);
}

void AreaBox::SetTriggerScript(int32_t scriptId)
{
    // A destroyed trigger fails this test as a null one does, so a new one is then attached.
    if (NuvraEngine::Object::op_Implicit(trigger))
    {
        if (scriptId > 0)
            trigger->ScriptId = scriptId;
        return;
    }
    // Starts as null because the check after the attach reads it even when Attach returns false.
    SceneTrigger* attached = nullptr;
    if (SceneTrigger::Attach(get_CachedGameObject(), scriptId, &attached))
    {
        attached->FaceTarget = kTriggerFacing;
        // The id is copied here, so SetAreaId has to come first; a later change does not reach the
        // trigger.
        attached->TargetId = areaId;
    }
    // The static_cast checks nothing at run time, so Kind has to confirm the type first.
    trigger = attached != nullptr && attached->Kind == SceneTrigger::kEnter ? static_cast<EnterTrigger*>(attached)
                                                                             : nullptr;
}

void AreaBox::Apply(const AreaState& update)
{
    SetBox(update.x1, update.z1, update.x2, update.z2);
    SetState(update.state);
    SetTriggerScript(update.interactionId);
}

void AreaBox::RegisterClass(Runtime::ClassBuilder<AreaBox>& builder)
{
    builder.Field("state", &AreaBox::state);
    builder.Field("box", &AreaBox::box);
    builder.Field("areaId", &AreaBox::areaId);
    builder.Field("trigger", &AreaBox::trigger);
    builder.Method<&AreaBox::Awake>("Awake");
}
