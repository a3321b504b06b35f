/*
 * Stores handlers and their parameter types in two parallel arrays indexed by message ID, and
 * picks the one to call at dispatch. A specific handler wins over the general one, and a class's
 * own entries win over those merged from a base.
 */
#include "engine/core/Objects/MessageForwarder.h"

MessageForwarder::MessageForwarder()
    : m_Handlers(kMemBaseObject), m_ParameterTypes(kMemBaseObject), m_GeneralHandler(nullptr), m_CanHandle(nullptr)
{
}

void MessageForwarder::RegisterHandler(int32_t messageID, MessageHandler handler, int32_t parameterType)
{
    if (messageID < 0)
        return;
    // Only the handler array's size is tested, so both arrays must grow together. ID 5 on empty
    // tables gives each six entries.
    if (m_Handlers.size() <= size_t(messageID))
    {
        m_Handlers.Resize(size_t(messageID) + 1);
        m_ParameterTypes.Resize(size_t(messageID) + 1);
    }
    m_Handlers[size_t(messageID)] = handler;
    m_ParameterTypes[size_t(messageID)] = parameterType;
}

void MessageForwarder::RegisterAllMessagesHandler(MessageHandler generalHandler, CanHandleMessageFunction canHandle)
{
    m_GeneralHandler = generalHandler;
    m_CanHandle = canHandle;
}

void MessageForwarder::AddBaseMessages(const MessageForwarder& base)
{
    if (m_Handlers.size() < base.m_Handlers.size())
    {
        m_Handlers.Resize(base.m_Handlers.size());
        m_ParameterTypes.Resize(base.m_Handlers.size());
    }
    // Filled entries are kept, so bases must be merged nearest first or a distant base's handler
    // would win.
    for (size_t i = 0; i < base.m_Handlers.size(); ++i)
    {
        if (m_Handlers[i] == nullptr)
        {
            m_Handlers[i] = base.m_Handlers[i];
            m_ParameterTypes[i] = base.m_ParameterTypes[i];
        }
    }
    // The can-handle query is taken along with its handler so that the two stay a matching pair.
    if (m_GeneralHandler == nullptr)
    {
        m_GeneralHandler = base.m_GeneralHandler;
        m_CanHandle = base.m_CanHandle;
    }
}

MessageHandler MessageForwarder::GetHandler(int32_t messageID) const
{
    if (messageID < 0 || size_t(messageID) >= m_Handlers.size())
        return nullptr;
    return m_Handlers[size_t(messageID)];
}

int32_t MessageForwarder::GetParameterType(int32_t messageID) const
{
    if (messageID < 0 || size_t(messageID) >= m_ParameterTypes.size())
        return 0;
    return m_ParameterTypes[size_t(messageID)];
}

MessageHandler MessageForwarder::GetDispatchHandler(int32_t messageID) const
{
    // A negative or too large ID also ends up at the general handler.
    MessageHandler handler = GetHandler(messageID);
    return handler != nullptr ? handler : m_GeneralHandler;
}

void MessageForwarder::HandleMessage(Nuvra::Object* receiver, int32_t messageID, MessageData& data) const
{
    if (MessageHandler handler = GetDispatchHandler(messageID))
        handler(receiver, messageID, data);
}
