// PendingOrderStore: one pending payment order per file, as indented JSON in the application's
// persistent data folder, so that an order cut off by a crash or a lost connection can be taken
// up again for the same player. A name is a plain file name (no folder part, no "." or ".."); an
// empty name or an empty order text is refused; a file that is not such a record loads as the
// empty record. The record never holds a key. Main thread.
#pragma once

#include "game/framework/pay/WebPayChannel.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <string>

namespace System
{
class String;
}

// The record as its JSON text holds it.
class PendingOrderData final : public System::Object
{
public:
    System::String* orderText = nullptr;
    int32_t playerIdC = 0;
    int32_t serverId = 0;
    int32_t roleId = 0;
    static void RegisterClass(Runtime::ClassBuilder<PendingOrderData>& builder);
};

class PendingOrderStore
{
public:
    static bool IsValidName(const std::string& name);
    static bool Save(const PendingOrderRecord& record, const std::string& name);
    // False with the empty record when the name is refused, the file is missing or unreadable.
    static bool Load(const std::string& name, PendingOrderRecord& record);
    static bool Exists(const std::string& name);
    static void Delete(const std::string& name);
    // The record's order text is not empty and its three ids are the player's.
    static bool IsForPlayer(const std::string& name, int32_t playerIdC, int32_t serverId, int32_t roleId);
};
