#include "game/world/scene/SceneActor.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"

void SceneActor::SetModel(NuvraEngine::GameObject* value, bool isAnimated)
{
    model = value;
    animated = isAnimated;
}

bool SceneActor::HasModel() const
{
    return NuvraEngine::Object::op_Implicit(model);
}

void SceneActor::PlayAnimatorState(int32_t stateKind)
{
    if (!HasModel() || !animated)
        return;
    GetPlayedStates()->Add(stateKind);
}

void SceneActor::WalkTo(float x, float y, float z, float distance)
{
    walkTarget[0] = x;
    walkTarget[1] = y;
    walkTarget[2] = z;
    walkDistance = distance;
    ++walks;
}

void SceneActor::PlaceAt(float x, float z)
{
    if (HasModel())
        model->get_transform()->set_position(NuvraEngine::Vector3{x, 0.0f, z});
}

void SceneActor::ShowBubble(System::String* text, int32_t style, int32_t durationMs)
{
    bubbleText = text;
    bubbleStyle = style;
    bubbleDuration = durationMs;
}

System::Collections::Generic::List<int32_t>* SceneActor::GetPlayedStates()
{
    if (playedStates == nullptr)
        playedStates = Runtime::New<System::Collections::Generic::List<int32_t>>();
    return playedStates;
}

void SceneActor::RegisterClass(Runtime::ClassBuilder<SceneActor>& builder)
{
    builder.Field("dataId", &SceneActor::dataId);
    builder.Field("model", &SceneActor::model);
    builder.Field("animated", &SceneActor::animated);
    builder.Field("playedStates", &SceneActor::playedStates);
    builder.Field("walkDistance", &SceneActor::walkDistance);
    builder.Field("walks", &SceneActor::walks);
    builder.Field("heading", &SceneActor::heading);
    builder.Field("bubbleText", &SceneActor::bubbleText);
    builder.Field("bubbleStyle", &SceneActor::bubbleStyle);
    builder.Field("bubbleDuration", &SceneActor::bubbleDuration);
}
