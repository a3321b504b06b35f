/*
 * Wraps a nullable info record so that callers can read and write body properties without checking
 * for it. The info pointer is protected and is not assigned here. The id methods share one set
 * through GetIdSet, which makes it on first use, so a query or a removal on a fresh body allocates
 * it too.
 */
#include "game/world/scene/ActorBodyBase.h"

#include "game/data/records/ActorInfo.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/HashSet.h"
#include "platform/runtime/System/String.h"

int32_t ActorBodyBase::GetInfoId() const
{
    return info != nullptr ? info->Id : 0;
}

System::String* ActorBodyBase::GetName() const
{
    // An info whose Name is null reads the same as no info.
    return info != nullptr && info->Name != nullptr ? info->Name : System::String::GetEmpty();
}

float ActorBodyBase::GetMoveSpeed() const
{
    return info != nullptr ? info->MoveSpeed : ActorInfo::kDefaultMoveSpeed;
}

void ActorBodyBase::SetMoveSpeed(float value)
{
    if (info == nullptr)
        return;
    // The field is written before the hook runs, so an override that calls GetMoveSpeed sees the
    // new speed. There is no comparison with the old value: setting the same speed again runs the
    // hook again.
    info->MoveSpeed = value;
    OnSpeedChanged(value);
}

uint8_t ActorBodyBase::GetInfoShown() const
{
    return info != nullptr ? info->Shown : 0;
}

void ActorBodyBase::SetInfoShown(uint8_t value)
{
    if (info == nullptr)
        return;
    info->Shown = value;
    OnInfoChanged();
}

float ActorBodyBase::GetBodyRadius() const
{
    return info != nullptr ? info->BodyRadius : 0.0f;
}

float ActorBodyBase::GetBodyHeight() const
{
    return info != nullptr ? info->BodyHeight : 0.0f;
}

float ActorBodyBase::GetSizeValue() const
{
    return info != nullptr ? info->SizeValue : 0.0f;
}

void ActorBodyBase::OnSpeedChanged(float)
{
}

void ActorBodyBase::OnInfoChanged()
{
}

System::Collections::Generic::HashSet<uint16_t>* ActorBodyBase::GetIdSet()
{
    if (idSet == nullptr)
        idSet = Runtime::New<System::Collections::Generic::HashSet<uint16_t>>();
    return idSet;
}

void ActorBodyBase::AddId(uint16_t id)
{
    GetIdSet()->Add(id);
}

void ActorBodyBase::RemoveId(uint16_t id)
{
    GetIdSet()->Remove(id);
}

void ActorBodyBase::ClearIds()
{
    GetIdSet()->Clear();
}

bool ActorBodyBase::HasId(uint16_t id)
{
    return GetIdSet()->Contains(id);
}

int32_t ActorBodyBase::GetIdCount()
{
    return GetIdSet()->GetCount();
}

void ActorBodyBase::RegisterClass(Runtime::ClassBuilder<ActorBodyBase>& builder)
{
    builder.Field("TriggerFlag", &ActorBodyBase::triggerFlag);
    builder.Field("Info", &ActorBodyBase::info);
    builder.Field("IdSet", &ActorBodyBase::idSet);
}
