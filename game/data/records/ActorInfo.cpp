/*
 * Fills, empties and copies the record that an actor body shows. A new info takes its numbers from
 * the member initialisers in the header and its texts from the constructor. Clear and CopyFrom
 * list the fields one by one, so a new field has to be added to both and to RegisterClass, or it
 * keeps its old value when an info is reused.
 */
#include "game/data/records/ActorInfo.h"

#include "game/data/records/ActorRow.h"

#include "platform/runtime/System/String.h"

ActorInfo::ActorInfo()
{
    Name = System::String::GetEmpty();
    Title = System::String::GetEmpty();
}

// Writes three fields and leaves the others as they were, so a reused info keeps its earlier name,
// speed and effect unless Clear runs first.
void ActorInfo::FromBodyRow(int32_t id, const ActorRow& row)
{
    Id = id;
    ModelId = row.modelId;
    // 150 percent gives 1.5. The test is on the model id, so a zeroed row yields 1.0 and not a
    // scale of 0.
    Scale = row.modelId != 0 ? static_cast<float>(row.scalePercent) / 100.0f : 1.0f;
}

// Not the same as a new info: move speed, height, radius and Shown go to 0 here, where a new one
// has 8.0, 3.0, 0.5 and 1.
void ActorInfo::Clear()
{
    Id = 0;
    Name = System::String::GetEmpty();
    Title = System::String::GetEmpty();
    TitleKey = 0;
    TitleId = 0;
    MoveSpeed = 0.0f;
    Style = 0;
    BodyHeight = 0.0f;
    BodyRadius = 0.0f;
    SizeValue = 1.0f;
    Shown = 0;
    ValueA = 0;
    ValueB = 0;
    ModelId = 0;
    Scale = 1.0f;
    EffectId = 0;
    EffectAnchor = 0;
    FirstVoiceId = 0;
    SecondVoiceId = 0;
    Layer = 0;
}

void ActorInfo::CopyFrom(const ActorInfo* other)
{
    if (other == nullptr)
        return;
    Id = other->Id;
    // The texts are copied as pointers, so both infos refer to the same string objects.
    Name = other->Name;
    Title = other->Title;
    TitleKey = other->TitleKey;
    TitleId = other->TitleId;
    MoveSpeed = other->MoveSpeed;
    Style = other->Style;
    BodyHeight = other->BodyHeight;
    BodyRadius = other->BodyRadius;
    SizeValue = other->SizeValue;
    Shown = other->Shown;
    ValueA = other->ValueA;
    ValueB = other->ValueB;
    ModelId = other->ModelId;
    Scale = other->Scale;
    EffectId = other->EffectId;
    EffectAnchor = other->EffectAnchor;
    FirstVoiceId = other->FirstVoiceId;
    SecondVoiceId = other->SecondVoiceId;
    Layer = other->Layer;
}

void ActorInfo::RegisterClass(Runtime::ClassBuilder<ActorInfo>& builder)
{
    builder.Field("Id", &ActorInfo::Id);
    builder.Field("Name", &ActorInfo::Name);
    builder.Field("Title", &ActorInfo::Title);
    builder.Field("TitleKey", &ActorInfo::TitleKey);
    builder.Field("TitleId", &ActorInfo::TitleId);
    builder.Field("MoveSpeed", &ActorInfo::MoveSpeed);
    builder.Field("Style", &ActorInfo::Style);
    builder.Field("BodyHeight", &ActorInfo::BodyHeight);
    builder.Field("BodyRadius", &ActorInfo::BodyRadius);
    builder.Field("SizeValue", &ActorInfo::SizeValue);
    builder.Field("Shown", &ActorInfo::Shown);
    builder.Field("ValueA", &ActorInfo::ValueA);
    builder.Field("ValueB", &ActorInfo::ValueB);
    builder.Field("ModelId", &ActorInfo::ModelId);
    builder.Field("Scale", &ActorInfo::Scale);
    builder.Field("EffectId", &ActorInfo::EffectId);
    builder.Field("EffectAnchor", &ActorInfo::EffectAnchor);
    builder.Field("FirstVoiceId", &ActorInfo::FirstVoiceId);
    builder.Field("SecondVoiceId", &ActorInfo::SecondVoiceId);
    builder.Field("Layer", &ActorInfo::Layer);
}
