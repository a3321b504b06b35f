// ObjectHolder: the one engine object a load routine hands back (null until it has one).
// Clear drops a live value and keeps one that already reads as null under the engine's rule
// (a destroyed object). Main thread.
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

namespace NuvraEngine
{
class Object;
}

class ObjectHolder final : public System::Object
{
public:
    ObjectHolder() {}
    explicit ObjectHolder(NuvraEngine::Object* initial) : value(initial) {}

    NuvraEngine::Object* get_Value() const { return value; }
    void set_Value(NuvraEngine::Object* object) { value = object; }
    void Clear();

    static void RegisterClass(Runtime::ClassBuilder<ObjectHolder>& builder);

private:
    NuvraEngine::Object* value = nullptr;
};
