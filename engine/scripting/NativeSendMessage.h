// Native send-message: the entry through which native plugin code asks for a script method of a
// named game object to be called with one text. Plugins post from any thread at any time; the
// posts are queued in arrival order and delivered on the main thread once per frame (after the
// cameras have rendered) as ordinary script messages to the object's script behaviours. The unit
// also holds the SHA-1 hex digest used for the asset-bundle cache's entry names.
//
// Ownership: the queue is one process-wide object created on first use (first post or first
// delivery) and never destroyed; its records own copies of their texts and argument values.
//
// Threads: `NativeSendMessage` may be called on any thread and holds the queue's (recursive) mutex
// only while appending. `DeliverNativeSendMessages` and `ConvertNativeMessageValue` run on the
// main thread; delivery holds the mutex for its whole pass, so a post from another thread waits
// for the pass to end, while a post made on the main thread by a receiver during delivery is
// appended and delivered in the same pass. Every delivered record is dropped, whether or not an
// object or a receiver was found; missing ones print a console line and raise nothing.
#pragma once

#include "engine/core/Strings/EngineString.h"
#include "engine/core/Threads/Mutex.h"
#include "engine/scripting/ScriptingTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The kinds of `NativeMessageValue::type`.
enum NativeMessageValueType : int32_t
{
    kNativeMessageValueNone = 1,
    kNativeMessageValueInteger = 2,
    kNativeMessageValueFloat = 3,
    kNativeMessageValueString = 4,
    kNativeMessageValueArray = 5,
};

// A tagged argument value. A new value has type none and an empty string and array; copies are
// deep (the string bytes and, recursively, the array). The string keeps every byte with its
// length, zero bytes included.
struct NativeMessageValue
{
    int32_t type = kNativeMessageValueNone;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    EngineString stringValue;
    std::vector<NativeMessageValue> arrayValue;
};

// One queued call: the object name (a name or a "/"-separated path), the method name and the
// argument.
struct NativeMessage
{
    EngineString objectName;
    EngineString methodName;
    NativeMessageValue argument;
};

class NativeMessageQueue : public NonCopyable
{
public:
    // Appends one record under the mutex.
    void Post(NativeMessage message);
    // The number of records waiting (under the mutex).
    size_t GetPendingCount();

private:
    friend void DeliverNativeSendMessages(NativeMessageQueue& queue);

    Mutex m_Mutex;
    std::vector<NativeMessage> m_Messages;
};

// The queue, created on first use.
NativeMessageQueue& GetNativeMessageQueue();

// Delivers every queued record in arrival order, records appended during the pass included, then
// empties the queue. Each record's object is found by name among the active game objects (the
// first match wins); no object prints "SendMessage: object %s not found!\n"; an object none of
// whose behaviours received the message prints "SendMessage: object %s does not have receiver
// for function %s!\n". Main thread, once per frame from the player loop.
void DeliverNativeSendMessages(NativeMessageQueue& queue);

// The managed form of a value: a boxed System.Int32 or System.Single, a managed string, a
// System.Object array of the converted elements, or null for type none or any unknown type.
// Nested arrays deeper than ten levels convert to null. Main thread.
ScriptingObjectPtr ConvertNativeMessageValue(const NativeMessageValue& value);

// The SHA-1 digest of the bytes as exactly 40 lowercase hexadecimal digits (also for no bytes).
// Any thread.
EngineString ComputeSHA1Hex(const void* bytes, size_t length);

// The plugins' entry: UTF-8 texts ending in a zero. Queues a call of `methodName` on the object
// named `objectName` with `message` as a string argument (integer -1, float -1.0); a null text is
// queued as the empty text. Any thread.
extern "C" void NativeSendMessage(const char* objectName, const char* methodName, const char* message);
