#include "engine/core/Objects/MessageRegistry.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/core/Utilities/internal/NameLess.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <string>

namespace
{
bool SameText(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return strcmp(a, b) == 0;
}

// The registered-identifiers list: the built-ins, then whatever modules add. Built on first use
// under the permanent label.
DynamicArray<MessageIdentifier*>& RegisteredIdentifiers()
{
    alignas(DynamicArray<MessageIdentifier*>) static unsigned char storage[sizeof(DynamicArray<MessageIdentifier*>)];
    static DynamicArray<MessageIdentifier*>* list = [] {
        DynamicArray<MessageIdentifier*>* created = new (storage) DynamicArray<MessageIdentifier*>(kMemPermanent);
        MessageIdentifier* const* builtins = GetBuiltinMessageIdentifiers();
        created->Assign(builtins, builtins + kBuiltinMessageCount);
        return created;
    }();
    return *list;
}

// The per-class forwarders while classes register their handlers; handed to the registry by
// `BuildMessageMasks`.
DynamicArray<MessageForwarder*>& PendingForwarders()
{
    alignas(DynamicArray<MessageForwarder*>) static unsigned char storage[sizeof(DynamicArray<MessageForwarder*>)];
    static DynamicArray<MessageForwarder*>* list = new (storage) DynamicArray<MessageForwarder*>(kMemBaseObject);
    return *list;
}
int32_t gHighestComponentClassID = -2; // -2: not computed yet

MessageRegistry* gMessageRegistry = nullptr;

void DeleteForwarders(DynamicArray<MessageForwarder*>& forwarders)
{
    for (MessageForwarder* forwarder : forwarders)
    {
        if (forwarder != nullptr)
        {
            forwarder->~MessageForwarder();
            FreeMemory(forwarder, kMemBaseObject);
        }
    }
    forwarders.ClearDealloc();
}

void GrowForwarders(DynamicArray<MessageForwarder*>& forwarders, size_t count)
{
    if (forwarders.size() < count)
        forwarders.Resize(count);
}

MessageForwarder& PendingForwarder(int32_t classID)
{
    if (gHighestComponentClassID == -2)
    {
        // Component is class 2.
        DynamicArray<int32_t> derived(kMemTempAlloc);
        CollectDerivedClassIDs(2, derived, false);
        gHighestComponentClassID = derived.empty() ? -1 : derived.back();
    }
    GrowForwarders(PendingForwarders(), size_t(std::max(classID, gHighestComponentClassID)) + 1);
    MessageForwarder*& slot = PendingForwarders()[size_t(classID)];
    if (slot == nullptr)
        slot = new (AllocateMemory(sizeof(MessageForwarder), alignof(MessageForwarder), kMemBaseObject))
            MessageForwarder();
    return *slot;
}

const MessageIdentifier* MessageByID(int32_t messageID)
{
    return gMessageRegistry != nullptr ? gMessageRegistry->GetMessage(messageID) : nullptr;
}
} // namespace

MessageRegistry::MessageRegistry()
    : m_Messages(kMemBaseObject), m_ClassCount(0), m_Bits(kMemBaseObject), m_Forwarders(kMemBaseObject)
{
}

MessageRegistry::~MessageRegistry()
{
    DeleteForwarders(m_Forwarders);
}

const MessageIdentifier* MessageRegistry::GetMessage(int32_t messageID) const
{
    if (messageID < 0 || size_t(messageID) >= m_Messages.size())
        return nullptr;
    return &m_Messages[size_t(messageID)];
}

int32_t MessageRegistry::FindMessageID(const char* name) const
{
    if (name == nullptr)
        return -1;
    // The list is in name order: the IDs were handed out that way.
    const MessageIdentifier* first = m_Messages.begin();
    const MessageIdentifier* last = m_Messages.end();
    const MessageIdentifier* found = std::lower_bound(
        first, last, name, [](const MessageIdentifier& m, const char* n) { return strcmp(m.messageName, n) < 0; });
    if (found == last || strcmp(found->messageName, name) != 0)
        return -1;
    return int32_t(found - first);
}

bool MessageRegistry::HandlesMessage(int32_t classID, int32_t messageID) const
{
    if (classID < 0 || classID >= m_ClassCount || messageID < 0 || size_t(messageID) >= m_Messages.size())
        return false;
    const size_t bit = size_t(classID) + size_t(m_ClassCount) * size_t(messageID);
    return (m_Bits[bit >> 5] >> (bit & 31)) & 1u;
}

const MessageForwarder* MessageRegistry::GetForwarder(int32_t classID) const
{
    if (classID < 0 || size_t(classID) >= m_Forwarders.size())
        return nullptr;
    return m_Forwarders[size_t(classID)];
}

MessageRegistry& GetGameObjectMessageRegistry()
{
    if (gMessageRegistry == nullptr)
        gMessageRegistry = new (AllocateMemory(sizeof(MessageRegistry), alignof(MessageRegistry), kMemBaseObject))
            MessageRegistry();
    return *gMessageRegistry;
}

void RegisterMessageIdentifier(MessageIdentifier& identifier)
{
    RegisteredIdentifiers().PushBack(&identifier);
}

void InitializeMessageRegistry()
{
    MessageRegistry& registry = GetGameObjectMessageRegistry();
    DynamicArray<MessageIdentifier*>& identifiers = RegisteredIdentifiers();

    using NameMap = std::map<const char*, MessageIdentifier*, NameLess,
                             EngineStlAllocator<std::pair<const char* const, MessageIdentifier*>, kMemBaseObject>>;
    NameMap byName;
    for (MessageIdentifier* identifier : identifiers)
    {
        if ((identifier->options & kMessageWithoutID) != 0)
            continue;
        std::pair<NameMap::iterator, bool> inserted = byName.insert(std::make_pair(identifier->messageName, identifier));
        if (inserted.second)
            continue;
        const MessageIdentifier& first = *inserted.first->second;
        if (first.parameterType != identifier->parameterType ||
            !SameText(first.scriptParameterClassName, identifier->scriptParameterClassName))
        {
            const std::string text = std::string("There are conflicting definitions of the message: ") +
                                     identifier->messageName +
                                     ". The parameter of one message has to be the same across all definitions of "
                                     "that message.";
            NUVRA_ERROR_MSG(text.c_str());
        }
        if (first.options != identifier->options)
        {
            const std::string text = std::string("There are conflicting options of the message: ") + identifier->messageName;
            NUVRA_ERROR_MSG(text.c_str());
        }
    }

    registry.m_Messages.Clear();
    int32_t nextID = 0;
    for (NameMap::value_type& entry : byName)
    {
        MessageIdentifier copy = *entry.second;
        copy.messageID = nextID++;
        registry.m_Messages.PushBack(copy);
    }
    for (MessageIdentifier* identifier : identifiers)
    {
        NameMap::const_iterator it = byName.find(identifier->messageName);
        identifier->messageID = it == byName.end() ? -1 : registry.FindMessageID(identifier->messageName);
    }
}

void RegisterMessage(int32_t classID, const MessageIdentifier& identifier, MessageHandler handler, int32_t parameterType)
{
    if (classID < 0 || identifier.messageID < 0)
        return;
    PendingForwarder(classID).RegisterHandler(identifier.messageID, handler, parameterType);
}

void RegisterAllMessagesHandler(int32_t classID, MessageHandler generalHandler, CanHandleMessageFunction canHandle)
{
    if (classID < 0)
        return;
    PendingForwarder(classID).RegisterAllMessagesHandler(generalHandler, canHandle);
}

void BuildMessageMasks()
{
    MessageRegistry& registry = GetGameObjectMessageRegistry();
    const int32_t classCount = GetHighestRegisteredClassID() + 1;
    GrowForwarders(PendingForwarders(), size_t(std::max(classCount, 0)));

    // Every class takes over the handlers of its bases (nearest first), up to but not including
    // Object.
    for (int32_t classID = 0; classID < classCount; ++classID)
    {
        const ClassRecord* record = FindClassByID(classID);
        if (record == nullptr)
            continue;
        for (const ClassRecord* base = record->base; base != nullptr && base->classID != 0; base = base->base)
        {
            MessageForwarder* baseForwarder =
                size_t(base->classID) < PendingForwarders().size() ? PendingForwarders()[size_t(base->classID)] : nullptr;
            if (baseForwarder == nullptr)
                continue;
            MessageForwarder*& own = PendingForwarders()[size_t(classID)];
            if (own == nullptr)
                own = new (AllocateMemory(sizeof(MessageForwarder), alignof(MessageForwarder), kMemBaseObject))
                    MessageForwarder();
            own->AddBaseMessages(*baseForwarder);
        }
    }

    DeleteForwarders(registry.m_Forwarders);
    registry.m_Forwarders = static_cast<DynamicArray<MessageForwarder*>&&>(PendingForwarders());
        gHighestComponentClassID = -2;

    const int32_t messageCount = registry.GetMessageCount();
    registry.m_ClassCount = std::max(classCount, 0);
    const size_t bitCount = size_t(registry.m_ClassCount) * size_t(messageCount);
    registry.m_Bits.Clear();
    registry.m_Bits.Resize((bitCount + 31) / 32);

    for (int32_t classID = 0; classID < registry.m_ClassCount; ++classID)
    {
        const MessageForwarder* forwarder = registry.GetForwarder(classID);
        if (forwarder == nullptr)
            continue;
        for (int32_t messageID = 0; messageID < messageCount; ++messageID)
        {
            const MessageIdentifier& message = registry.m_Messages[size_t(messageID)];
            bool handles = forwarder->GetHandler(messageID) != nullptr;
            if (!handles)
                handles = forwarder->GetGeneralHandler() != nullptr && (message.options & kMessageSendsToScripts) != 0;
            if (!handles)
                continue;
            const int32_t registeredType = forwarder->GetParameterType(messageID);
            if (registeredType != 0 && registeredType != message.parameterType)
            {
                ReportEngineMessage(Format("The message: %s in the class with classID: %d uses a parameter type that "
                                           "is different from the message's parameter type: %d != %d.",
                                           message.messageName, classID, registeredType, message.parameterType)
                                        .c_str(),
                                    0, "", __LINE__, kLogError);
                continue;
            }
            const size_t bit = size_t(classID) + size_t(registry.m_ClassCount) * size_t(messageID);
            registry.m_Bits[bit >> 5] |= 1u << (bit & 31);
        }
    }
}

void CleanupMessageRegistry()
{
    DeleteForwarders(PendingForwarders());
    gHighestComponentClassID = -2;
    if (gMessageRegistry == nullptr)
        return;
    gMessageRegistry->~MessageRegistry();
    FreeMemory(gMessageRegistry, kMemBaseObject);
    gMessageRegistry = nullptr;
}

bool HandlesMessage(int32_t classID, int32_t messageID)
{
    return gMessageRegistry != nullptr && gMessageRegistry->HandlesMessage(classID, messageID);
}

void MessageRegistry::EnableMessageForClass(int32_t classID, int32_t messageID, bool on)
{
    if (classID < 0 || classID >= m_ClassCount || messageID < 0 || size_t(messageID) >= m_Messages.size())
        return;
    const MessageForwarder* forwarder = GetForwarder(classID);
    // Only a handler of the class's own can be switched back on.
    if (on && (forwarder == nullptr || forwarder->GetHandler(messageID) == nullptr))
        return;
    const size_t bit = size_t(classID) + size_t(m_ClassCount) * size_t(messageID);
    if (on)
        m_Bits[bit >> 5] |= 1u << (bit & 31);
    else
        m_Bits[bit >> 5] &= ~(1u << (bit & 31));
}

int32_t FindMessageID(const char* name)
{
    return gMessageRegistry != nullptr ? gMessageRegistry->FindMessageID(name) : -1;
}

const char* GetMessageName(int32_t messageID)
{
    const MessageIdentifier* message = MessageByID(messageID);
    return message != nullptr ? message->messageName : nullptr;
}

int32_t GetMessageParameterType(int32_t messageID)
{
    const MessageIdentifier* message = MessageByID(messageID);
    return message != nullptr ? message->parameterType : 0;
}

MessageIdentifier GetMessageIdentifier(int32_t messageID)
{
    const MessageIdentifier* message = MessageByID(messageID);
    return message != nullptr ? *message : MessageIdentifier{nullptr, nullptr, -1, 0, 0};
}

void DispatchMessage(const MessageForwarder& forwarder, Nuvra::Object* receiver, int32_t messageID, MessageData& data)
{
    forwarder.HandleMessage(receiver, messageID, data);
}

bool WillHandleMessage(Nuvra::Object* receiver, int32_t classID, int32_t messageID)
{
    if (gMessageRegistry == nullptr)
        return false;
    const MessageForwarder* forwarder = gMessageRegistry->GetForwarder(classID);
    if (forwarder == nullptr)
        return false;
    if (forwarder->GetHandler(messageID) != nullptr)
        return true;
    const MessageIdentifier* message = gMessageRegistry->GetMessage(messageID);
    if (forwarder->GetGeneralHandler() == nullptr || message == nullptr ||
        (message->options & kMessageSendsToScripts) == 0)
        return false;
    CanHandleMessageFunction canHandle = forwarder->GetCanHandleFunction();
    if (canHandle == nullptr)
        return true;
    MessageData empty;
    return canHandle(receiver, messageID, empty);
}
