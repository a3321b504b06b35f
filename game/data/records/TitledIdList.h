// TitledIdList: a tagged list of 16-bit ids with a title and a subtitle, kept by the player data
// and shown by windows. PlayerExtraInfo (two 32-bit and four 64-bit values of the player) and
// FlagTripleInfo (three flag bytes) are set by their users. Managed objects; main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

class TitledIdList final : public System::Object
{
public:
    int64_t tag;
    System::String* title;
    System::String* subtitle;
    System::Collections::Generic::List<uint16_t>* ids;

    // Empty title and subtitle, a new empty id list, tag 0.
    TitledIdList();
    // Whether title is neither null nor empty.
    bool HasTitle() const;

    static void RegisterClass(Runtime::ClassBuilder<TitledIdList>& builder);
};

class PlayerExtraInfo final : public System::Object
{
public:
    int32_t intA;
    int32_t intB;
    int64_t valueA;
    int64_t valueB;
    int64_t valueC;
    int64_t valueD;

    PlayerExtraInfo() {}

    static void RegisterClass(Runtime::ClassBuilder<PlayerExtraInfo>& builder);
};

class FlagTripleInfo final : public System::Object
{
public:
    uint8_t flagA;
    uint8_t flagB;
    uint8_t flagC;

    FlagTripleInfo() {}

    static void RegisterClass(Runtime::ClassBuilder<FlagTripleInfo>& builder);
};
