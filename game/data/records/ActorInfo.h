// ActorInfo: the record an actor body shows: the actor's id, name and title texts (with the
// title's key and decorated title id), move speed, style byte, body height and radius, a size
// value that scales the head anchor, a shown byte, two 16-bit values the server sends and the
// character model's id, scale, effect entry, two voice ids and layer. A new info has move speed 8.0, height 3.0,
// radius 0.5, size 1.0, scale 1.0 and shown 1; Clear empties it (empty texts, numbers 0, size and
// scale 1.0). FromBodyRow gives an info the id and the body row's model and scale (percent: a row
// without a model keeps scale 1.0). A managed object; main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

struct ActorRow;

namespace System
{
class String;
}

class ActorInfo final : public System::Object
{
public:
    static constexpr float kDefaultMoveSpeed = 8.0f;
    static constexpr float kDefaultHeight = 3.0f;
    static constexpr float kDefaultRadius = 0.5f;

    ActorInfo();

    int32_t Id = 0;
    System::String* Name = nullptr;
    System::String* Title = nullptr;
    int32_t TitleKey = 0;
    int32_t TitleId = 0;
    float MoveSpeed = kDefaultMoveSpeed;
    uint8_t Style = 0;
    float BodyHeight = kDefaultHeight;
    float BodyRadius = kDefaultRadius;
    float SizeValue = 1.0f;
    uint8_t Shown = 1;
    uint16_t ValueA = 0;
    uint16_t ValueB = 0;
    // The character model: its id, its scale, its effect entry (effect id, anchor index) and the
    // layer it shows on (5, the UI layer, gets no aura).
    uint16_t ModelId = 0;
    float Scale = 1.0f;
    uint16_t EffectId = 0;
    uint8_t EffectAnchor = 0;
    uint16_t FirstVoiceId = 0;
    uint16_t SecondVoiceId = 0;
    int32_t Layer = 0;

    // The id, the row's model id and its scale (scalePercent / 100; 1.0 for a row without a model).
    void FromBodyRow(int32_t id, const ActorRow& row);
    void Clear();
    // Field by field from another info (null: nothing).
    void CopyFrom(const ActorInfo* other);

    static void RegisterClass(Runtime::ClassBuilder<ActorInfo>& builder);
};
