#include "game/world/scene/SelectionMarker.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void SelectionMarker::EnsureMarker()
{
    if (NuvraEngine::Object::op_Implicit(marker))
        return;
    marker = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kMarkerName));
    NuvraEngine::Transform* transform = marker->get_transform();
    transform->SetParent(get_CachedTransform());
    markerRotation = transform->get_localRotation();
    marker->SetActive(false);
    effect = SceneFx::PlayEffectOnLayer(kEffectKind, kEffectId, kEffectLayer, true, transform);
}

void SelectionMarker::RegisterClass(Runtime::ClassBuilder<SelectionMarker>& builder)
{
    builder.Field("marker", &SelectionMarker::marker);
    builder.Field("markerRotation", &SelectionMarker::markerRotation);
    builder.Field("effect", &SelectionMarker::effect);
}
