/*
 * Holds one object through a GC handle in a file-local variable; handle 0 stands for no object.
 */
#include "game/data/AccountObject.h"

#include "platform/runtime/GCHandle.h"

#include <cstdint>

namespace
{
uint32_t g_AccountObjectHandle = 0;
}

System::Object* AccountObject::Get()
{
    return static_cast<System::Object*>(Runtime::GCHandle::GetTarget(g_AccountObjectHandle));
}

void AccountObject::Set(System::Object* value)
{
    // The old handle goes first, or replacing the object would leak it.
    Runtime::GCHandle::Free(g_AccountObjectHandle);
    g_AccountObjectHandle = value != nullptr ? Runtime::GCHandle::New(value) : 0;
}
