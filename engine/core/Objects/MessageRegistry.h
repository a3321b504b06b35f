// The message registry: the list of messages with their IDs (assigned in byte order of the names
// by `InitializeMessageRegistry`), each class's `MessageForwarder`, and the class x message bit
// matrix (`BuildMessageMasks`) that makes "does this class handle this message" one bit test.
//
// Start-up order (main thread): `InitializeMessageRegistry` (after the class registry is built);
// the classes' initialisation hooks call `RegisterMessage` / `RegisterAllMessagesHandler`;
// `BuildMessageMasks` once all classes are registered. Read-only afterwards but for the bits that
// `EnableMessageForClass` switches on the main thread, so sending needs no lock.
// `CleanupMessageRegistry` releases everything at shutdown (the identifiers keep their IDs).
//
// Errors (logged, registration goes on): conflicting parameter types or script parameter classes
// of two definitions of one message name, conflicting options, and a class handler whose
// parameter type differs from its message's (that class then does not get the message's bit).
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageForwarder.h"
#include "engine/core/Objects/MessageIdentifier.h"

#include <cstdint>

namespace Nuvra
{
class Object;
}

class MessageRegistry
{
public:
    MessageRegistry();
    ~MessageRegistry();
    MessageRegistry(const MessageRegistry&) = delete;
    MessageRegistry& operator=(const MessageRegistry&) = delete;

    int32_t GetMessageCount() const { return int32_t(m_Messages.size()); }
    // The record of an ID (copy of the identifier); null out of range.
    const MessageIdentifier* GetMessage(int32_t messageID) const;
    // -1 when no message has the name (or it has no ID).
    int32_t FindMessageID(const char* name) const;

    // The class count of the matrix (highest registered class ID + 1 when it was built).
    int32_t GetClassCount() const { return m_ClassCount; }
    // The bit of the matrix; false outside it.
    bool HandlesMessage(int32_t classID, int32_t messageID) const;
    // The class's forwarder, null outside the table.
    const MessageForwarder* GetForwarder(int32_t classID) const;
    // Switches the class's bit of the built matrix: a module that writes transforms itself mutes
    // its own classes' "OnTransformChanged" for the write, so the message does not reach them at
    // all. On again only where the class has a handler for the message; nothing outside the
    // matrix. Main thread, between sends.
    void EnableMessageForClass(int32_t classID, int32_t messageID, bool on);

private:
    friend void InitializeMessageRegistry();
    friend void BuildMessageMasks();
    friend void CleanupMessageRegistry();

    // One copy per message ID, in ID order (so also in name order).
    DynamicArray<MessageIdentifier> m_Messages;
    int32_t m_ClassCount;
    DynamicArray<uint32_t> m_Bits;
    DynamicArray<MessageForwarder*> m_Forwarders;
};

MessageRegistry& GetGameObjectMessageRegistry();

// Adds an identifier to the registered-identifiers list (the built-ins are in it from the start);
// for modules with messages of their own. Before `InitializeMessageRegistry` only.
void RegisterMessageIdentifier(MessageIdentifier& identifier);
// Assigns the message IDs (see the header comment); identifiers with option 2 keep -1.
void InitializeMessageRegistry();
// Stores the handler and the parameter type at the identifier's ID in the class's forwarder. An
// identifier without an ID (not initialised, or option 2) is ignored.
void RegisterMessage(int32_t classID, const MessageIdentifier& identifier, MessageHandler handler,
                     int32_t parameterType);
void RegisterAllMessagesHandler(int32_t classID, MessageHandler generalHandler,
                                CanHandleMessageFunction canHandle);
// Merges base-class handlers and builds the matrix; once all classes are registered.
void BuildMessageMasks();
void CleanupMessageRegistry();

// ---- Queries ----
bool HandlesMessage(int32_t classID, int32_t messageID);
// -1 when unknown.
int32_t FindMessageID(const char* name);
// Null / 0 / an identifier with ID -1 out of range.
const char* GetMessageName(int32_t messageID);
int32_t GetMessageParameterType(int32_t messageID);
MessageIdentifier GetMessageIdentifier(int32_t messageID);

// ---- Delivery ----
// The forwarder's handler for the ID, else its general handler.
void DispatchMessage(const MessageForwarder& forwarder, Nuvra::Object* receiver, int32_t messageID,
                     MessageData& data);
// True when the class has a handler for the ID; else, with a general handler and a message that
// scripts may receive, the can-handle function's answer (empty data); else false.
bool WillHandleMessage(Nuvra::Object* receiver, int32_t classID, int32_t messageID);
