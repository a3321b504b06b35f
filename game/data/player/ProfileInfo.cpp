/*
 * Starts a profile with both texts set to the runtime's empty string instead of the header's null,
 * and registers the three fields as public.
 */
#include "game/data/player/ProfileInfo.h"

#include "platform/runtime/System/String.h"

ProfileInfo::ProfileInfo() : ProfileText1(System::String::GetEmpty()), ProfileText2(System::String::GetEmpty()) {}

void ProfileInfo::RegisterClass(Runtime::ClassBuilder<ProfileInfo>& builder)
{
    builder.Field("ProfileId", &ProfileInfo::ProfileId, Runtime::kFieldPublic);
    builder.Field("ProfileText1", &ProfileInfo::ProfileText1, Runtime::kFieldPublic);
    builder.Field("ProfileText2", &ProfileInfo::ProfileText2, Runtime::kFieldPublic);
}
