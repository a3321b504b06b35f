// ActionTimingRow: the animation timings of one actor's animation set: per action code, the
// action's duration in seconds (ActionDurationEntry) and its count (ActionCountEntry). A plain
// value holding its two dictionaries; Init gives new empty ones.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

struct ActionDurationEntry
{
    int32_t action;
    float seconds;

    bool Equals(const ActionDurationEntry& other) const { return action == other.action && seconds == other.seconds; }
    int32_t GetHashCode() const { return action; }

    static void RegisterClass(Runtime::ClassBuilder<ActionDurationEntry>& builder);
};

struct ActionCountEntry
{
    uint8_t action;
    uint8_t count;

    bool Equals(const ActionCountEntry& other) const { return action == other.action && count == other.count; }
    int32_t GetHashCode() const { return (action << 8) | count; }

    static void RegisterClass(Runtime::ClassBuilder<ActionCountEntry>& builder);
};

struct ActionTimingRow
{
    int32_t id;
    System::Collections::Generic::Dictionary<uint8_t, ActionDurationEntry>* durations;
    System::Collections::Generic::Dictionary<uint8_t, ActionCountEntry>* counts;

    void Init(int32_t ignored);
    // The duration of a sequence of action codes: at each position the duration of the pair key
    // (code * 10 + next code, as a byte) when a next code exists, differs and that key is timed,
    // else the code's own duration; a code without a duration adds nothing. 0 for a row of id 0
    // or no codes.
    float GetSequenceSeconds(System::ArrayOf<uint8_t>* codes) const;

    static void RegisterClass(Runtime::ClassBuilder<ActionTimingRow>& builder);
};
