// A class's message handlers: per message ID a handler and the parameter type it expects (0: any),
// plus an optional general handler (classes that dispatch messages themselves, such as script
// behaviours) with its can-handle query. Built during start-up by `RegisterMessage` and
// `RegisterAllMessagesHandler`, merged with the base classes' by `BuildMessageMasks`, read-only
// afterwards (any thread may dispatch then). Owned by the message registry.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/MessageData.h"

#include <cstdint>

namespace Nuvra
{
class Object;
}

using MessageHandler = void (*)(Nuvra::Object* receiver, int32_t messageID, MessageData& data);
using CanHandleMessageFunction = bool (*)(Nuvra::Object* receiver, int32_t messageID,
                                          MessageData& data);

class MessageForwarder
{
public:
    MessageForwarder();

    // Grows the tables to cover the ID (a negative ID is ignored).
    void RegisterHandler(int32_t messageID, MessageHandler handler, int32_t parameterType);
    void RegisterAllMessagesHandler(MessageHandler generalHandler, CanHandleMessageFunction canHandle);
    // Every message ID without a handler of its own takes the base's handler and parameter type;
    // without a general handler the base's is taken.
    void AddBaseMessages(const MessageForwarder& base);

    // The class's own handler for the ID, null when none or out of range.
    MessageHandler GetHandler(int32_t messageID) const;
    // 0 when none or out of range.
    int32_t GetParameterType(int32_t messageID) const;
    MessageHandler GetGeneralHandler() const { return m_GeneralHandler; }
    CanHandleMessageFunction GetCanHandleFunction() const { return m_CanHandle; }
    // The handler `HandleMessage` would call: the own one, else the general one (may be null).
    MessageHandler GetDispatchHandler(int32_t messageID) const;

    // Calls the dispatch handler with (receiver, ID, data); nothing when there is none.
    void HandleMessage(Nuvra::Object* receiver, int32_t messageID, MessageData& data) const;

private:
    DynamicArray<MessageHandler> m_Handlers;
    DynamicArray<int32_t> m_ParameterTypes;
    MessageHandler m_GeneralHandler;
    CanHandleMessageFunction m_CanHandle;
};
