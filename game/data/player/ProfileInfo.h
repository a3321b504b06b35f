// ProfileInfo: the player's profile as the profile manager keeps it: a signed 32-bit id and two
// texts (empty in a new profile). A managed object; main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class ProfileInfo final : public System::Object
{
public:
    ProfileInfo();

    int32_t ProfileId = 0;
    System::String* ProfileText1 = nullptr;
    System::String* ProfileText2 = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ProfileInfo>& builder);
};
