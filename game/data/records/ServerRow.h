// ServerRow: one game server of the server list: its id, the state that picks its label, its
// name and the host the client connects to. NoticeRow: one notice text under its key. Plain
// values.
#pragma once

#include "platform/runtime/ClassBuilder.h"

#include <cstdint>

namespace System
{
class String;
}

struct ServerRow
{
    uint16_t id;
    uint8_t state;
    System::String* name;
    System::String* host;

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const ServerRow&) const = default;
    bool Equals(const ServerRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<ServerRow>& builder);
};

struct NoticeRow
{
    uint8_t key;
    System::String* text;

    // Field by field (texts and arrays by reference), as the collections compare values.
    bool operator==(const NoticeRow&) const = default;
    bool Equals(const NoticeRow& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<NoticeRow>& builder);
};
