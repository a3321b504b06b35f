/*
 * Carries calls from native code to script methods. NativeSendMessage packs its three texts into a
 * record and appends it to the shared queue; DeliverNativeSendMessages later walks the records,
 * looks up each object, converts the argument to a managed value and sends the message. The
 * queue's mutex ties the two sides together, and the vector is emptied only after the last record,
 * so indexes stay valid throughout a pass. The SHA-1 helper shares no state with the queue.
 */
#include "engine/scripting/NativeSendMessage.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/scripting/ScriptMessages.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/internal/CommonClass.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/String.h"

#include <openssl/evp.h>

#include <cstdio>
#include <utility>

namespace
{
// Conversion depth of nested arrays; main thread only.
int gConversionNesting = 0;
constexpr int kMaxConversionNesting = 10;

// Ties the depth count to a scope, so every return of the conversion, early ones included, lowers
// it again.
struct ConversionNestingScope
{
    ConversionNestingScope() { ++gConversionNesting; }
    ~ConversionNestingScope() { --gConversionNesting; }
};

Nuvra::GameObject* FindActiveGameObjectByName(const EngineString& name)
{
    Nuvra::Transform* transform = Nuvra::FindActiveTransformByPath(name.c_str());
    return transform != nullptr ? transform->GetGameObjectPtr() : nullptr;
}
} // namespace

void NativeMessageQueue::Post(NativeMessage message)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Messages.push_back(std::move(message));
}

size_t NativeMessageQueue::GetPendingCount()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Messages.size();
}

NativeMessageQueue& GetNativeMessageQueue()
{
    // Never destroyed: plugin threads may still post while the process exits.
    static NativeMessageQueue* queue = new NativeMessageQueue();
    // Initialisation of a function-local static runs once even if several threads arrive together;
    // the others wait for it.
    return *queue;
}

void DeliverNativeSendMessages(NativeMessageQueue& queue)
{
    // A receiver that posts during the send locks this mutex again on the same thread, so it has
    // to be recursive.
    Mutex::AutoLock lock(queue.m_Mutex);
    // The count is read on every pass: a receiver that posts on this thread appends to the
    // vector, which may move the records, so nothing of a record is held across the send.
    for (size_t i = 0; i < queue.m_Messages.size(); ++i)
    {
        const EngineString objectName = queue.m_Messages[i].objectName;
        Nuvra::GameObject* gameObject = FindActiveGameObjectByName(objectName);
        if (gameObject == nullptr)
        {
            printf_console("SendMessage: object %s not found!\n", objectName.c_str());
            continue;
        }
        const EngineString methodName = queue.m_Messages[i].methodName;
        // The conversion ends before the send starts, so the reference into the vector is out of
        // use by the time a receiver can make it grow.
        ScriptingObjectPtr argument = ConvertNativeMessageValue(queue.m_Messages[i].argument);
        if (!Scripting::SendScriptingMessage(*gameObject, methodName.c_str(), argument))
            printf_console("SendMessage: object %s does not have receiver for function %s!\n", objectName.c_str(),
                           methodName.c_str());
    }
    // Last to first, as the records were appended.
    while (!queue.m_Messages.empty())
        queue.m_Messages.pop_back();
}

ScriptingObjectPtr ConvertNativeMessageValue(const NativeMessageValue& value)
{
    ConversionNestingScope nesting;
    // The outermost value counts as level 1. An array at level 10 is still created, but its
    // elements are at level 11 and become null.
    if (gConversionNesting > kMaxConversionNesting)
        return nullptr;

    switch (value.type)
    {
    case kNativeMessageValueInteger:
        return Runtime::Box(CommonClass(kCommonClass_SystemInt32), &value.intValue);
    case kNativeMessageValueFloat:
        return Runtime::Box(CommonClass(kCommonClass_SystemSingle), &value.floatValue);
    case kNativeMessageValueString:
        // The length is passed explicitly, so a zero byte inside the text does not cut it short.
        return CreateScriptingString(value.stringValue.data(), int32_t(value.stringValue.size()));
    case kNativeMessageValueArray:
    {
        ScriptingClassPtr objectClass = CommonClass(kCommonClass_SystemObject);
        if (objectClass == nullptr)
            return nullptr;
        const int32_t count = int32_t(value.arrayValue.size());
        // The elements are object references, hence the pointer size; integers and floats fit
        // because they arrive boxed.
        ScriptingArrayPtr array = CreateScriptingArray(objectClass, int32_t(sizeof(void*)), count);
        if (array == nullptr)
            return nullptr;
        // An element that converts to null still takes its slot, so later elements keep their
        // indexes.
        for (int32_t i = 0; i < count; ++i)
            SetScriptingArrayElement(array, i, ConvertNativeMessageValue(value.arrayValue[size_t(i)]));
        return array;
    }
    default:
        return nullptr;
    }
}

EngineString ComputeSHA1Hex(const void* bytes, size_t length)
{
    unsigned char digest[EVP_MAX_MD_SIZE] = {};
    unsigned int digestLength = 0;
    // Gives the digest call a valid address when there are no bytes; a null pointer therefore
    // requires length 0.
    static const char kEmpty = 0;
    EVP_Digest(bytes != nullptr ? bytes : &kEmpty, length, digest, &digestLength, EVP_sha1(), nullptr);
    EngineString hex;
    hex.reserve(40);
    char pair[3];
    // SHA-1 yields 20 bytes and each becomes two digits, so 0x0a gives "0a". The third char of the
    // buffer is for snprintf's terminator and is not appended.
    for (unsigned int i = 0; i < 20; ++i)
    {
        snprintf(pair, sizeof(pair), "%02x", digest[i]);
        hex.append(pair, 2);
    }
    return hex;
}

extern "C" void NativeSendMessage(const char* objectName, const char* methodName, const char* message)
{
    NativeMessage record;
    record.objectName = objectName != nullptr ? objectName : "";
    record.methodName = methodName != nullptr ? methodName : "";
    record.argument.type = kNativeMessageValueString;
    record.argument.stringValue = message != nullptr ? message : "";
    // The type tag selects the string, so the conversion does not read these two numbers.
    record.argument.intValue = -1;
    record.argument.floatValue = -1.0f;
    GetNativeMessageQueue().Post(std::move(record));
}
