// The argument of a message: its argument code (or the class ID of an engine-object argument) and
// the value, an int32, a bool, a float or a pointer. A plain value built by the sender and read
// by the handler during the call; it owns nothing.
#pragma once

#include <cstdint>

struct MessageData
{
    MessageData() : type(0), intValue(0) {}

    static MessageData FromInt(int32_t type, int32_t value)
    {
        MessageData data;
        data.type = type;
        data.intValue = value;
        return data;
    }
    static MessageData FromBool(int32_t type, bool value)
    {
        MessageData data;
        data.type = type;
        data.boolValue = value;
        return data;
    }
    static MessageData FromFloat(int32_t type, float value)
    {
        MessageData data;
        data.type = type;
        data.floatValue = value;
        return data;
    }
    static MessageData FromPointer(int32_t type, void* value)
    {
        MessageData data;
        data.type = type;
        data.pointerValue = value;
        return data;
    }

    int32_t type;
    union
    {
        int32_t intValue;
        bool boolValue;
        float floatValue;
        void* pointerValue;
    };
};
