/*
 * Adds up frame time while the image is disabled and enables it when the limit is reached; Hide
 * disables it and restarts the count.
 */
#include "game/features/modelplay/views/IdleHint.h"

#include "engine/scripting/api/core/Time.h"
#include "engine/ui/Image.h"
#include "game/features/modelplay/ModelPlayMgr.h"
#include "platform/runtime/ClassBuilder.h"

using NuvraEngine::Object;

void IdleHint::Awake()
{
    image = GetComponent<NuvraEngine::UI::Image>();
}

void IdleHint::Update()
{
    Tick(NuvraEngine::Time::get_deltaTime());
}

void IdleHint::Tick(float deltaTime)
{
    // The option test also stops the image from appearing during an option-driven play.
    if (!Object::op_Implicit(image) || image->get_enabled() || ModelPlayMgr::get_Instance()->IsOptionOn())
        return;
    timer += deltaTime;
    // The timer is not cleared here; the enabled image stops the count until Hide resets it.
    if (timer >= kShowAfterSeconds)
        image->set_enabled(true);
}

void IdleHint::Hide()
{
    if (Object::op_Implicit(image))
        image->set_enabled(false);
    timer = 0.0f;
}

void IdleHint::RegisterClass(Runtime::ClassBuilder<IdleHint>& builder)
{
    builder.Field("image", &IdleHint::image);
    builder.Field("timer", &IdleHint::timer);
    builder.Method<&IdleHint::Awake>("Awake");
    builder.Method<&IdleHint::Update>("Update");
}
