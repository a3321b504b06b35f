#include "game/lib/misc/PlayerDataMgr.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

void RoleEntry::RegisterClass(Runtime::ClassBuilder<RoleEntry>& builder)
{
    builder.Field("level", &RoleEntry::level, Runtime::kFieldPublic);
    builder.Field("exp", &RoleEntry::exp, Runtime::kFieldPublic);
}

uint16_t PlayerDataMgr::GetLevel() const
{
    if (roleEntries == nullptr || roleEntries->GetLength() == 0)
        return 0;
    return roleEntries->At(0).level;
}

uint32_t PlayerDataMgr::GetKeyedValue(uint16_t key) const
{
    if (keyedValues == nullptr)
        return 0;
    for (int32_t i = 0; i < keyedValues->GetCount(); ++i)
    {
        const uint32_t entry = (*keyedValues)[i];
        if ((entry & 0xFFFFu) == key)
            return entry;
    }
    return 0;
}

void PlayerDataMgr::SetKeyedValue(uint16_t key, uint16_t value)
{
    const uint32_t entry = (static_cast<uint32_t>(value) << 16) | key;
    if (keyedValues == nullptr)
        keyedValues = Runtime::New<System::Collections::Generic::List<uint32_t>>();
    for (int32_t i = 0; i < keyedValues->GetCount(); ++i)
    {
        if (((*keyedValues)[i] & 0xFFFFu) == key)
        {
            (*keyedValues)[i] = entry;
            return;
        }
    }
    keyedValues->Add(entry);
}

void PlayerDataMgr::RegisterClass(Runtime::ClassBuilder<PlayerDataMgr>& builder)
{
    builder.Field("name", &PlayerDataMgr::name);
    builder.Field("grade", &PlayerDataMgr::grade);
    builder.Field("groupByte", &PlayerDataMgr::groupByte);
    builder.Field("groupNumber", &PlayerDataMgr::groupNumber);
    builder.Field("playerId", &PlayerDataMgr::playerId);
    builder.Field("featureFlags", &PlayerDataMgr::featureFlags);
    builder.Field("voiceFlag", &PlayerDataMgr::voiceFlag);
    builder.Field("roleEntries", &PlayerDataMgr::roleEntries);
    builder.Field("keyedValues", &PlayerDataMgr::keyedValues);
}

void RegisterGameMiscClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterValueType<RoleEntry>(game, "", "RoleEntry");
    Runtime::RegisterClass<PlayerDataMgr, System::Object>(game, "", "PlayerDataMgr");
}
