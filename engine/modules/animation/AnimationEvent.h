// `AnimationEvent`: a named script call stored in a clip at a clip time, with its string, object
// reference, float and int parameters and message options. While a legacy state or an animator
// delivers the event, its runtime fields name the sender; they are null otherwise and are never
// stored.
//
// Stored form (one record, in this order): "time" float, "functionName" string, "data" string
// (the string parameter), "objectReferenceParameter" PPtr<Object>, "floatParameter" float,
// "intParameter" int, "messageOptions" int. Main thread only.
#pragma once

#include "engine/core/Strings/EngineString.h"

#include <cstdint>

class AnimationState;
class Transfer;

struct AnimationEvent
{
    float time = 0.0f;
    EngineString functionName;
    EngineString stringParameter;
    int32_t objectReferenceParameter = 0;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    int32_t messageOptions = 0;

    // Runtime only: set while the event is being delivered.
    AnimationState* stateSender = nullptr;
    const void* animatorStateInfo = nullptr;
    const void* animatorClipInfo = nullptr;
    // Runtime only: an event that found no script method to call says so once.
    bool reportedWithoutReceiver = false;

    void TransferFields(Transfer& transfer);
};
