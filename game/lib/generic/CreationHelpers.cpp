/*
 * Finds or adds engine components for the typed helpers, and keeps one root source, shared by all
 * component types, that AddToRoot calls anew each time, so a replaced source takes effect on the
 * next call.
 */
#include "game/lib/generic/CreationHelpers.h"

#include "platform/runtime/Throw.h"

namespace
{
CreationCore::RootSource s_RootSource = nullptr;
}

void CreationCore::SetRootSource(RootSource source)
{
    s_RootSource = source;
}

CreationCore::RootSource CreationCore::GetRootSource()
{
    return s_RootSource;
}

NuvraEngine::Component* CreationCore::GetOrAdd(NuvraEngine::GameObject* gameObject, System::Type* type)
{
    if (gameObject == nullptr)
        Runtime::ThrowNullReference();
    NuvraEngine::Component* found = gameObject->GetComponent(type);
    // The engine's conversion also treats a destroyed component as missing, which a plain pointer
    // test would not.
    if (NuvraEngine::Object::op_Implicit(found))
        return found;
    return gameObject->AddComponent(type);
}

NuvraEngine::Component* CreationCore::AddToRoot(System::Type* type)
{
    if (s_RootSource == nullptr)
        Runtime::ThrowInvalidOperation("no persistent root installed");
    NuvraEngine::GameObject* root = s_RootSource();
    if (root == nullptr)
        Runtime::ThrowNullReference();
    return root->AddComponent(type);
}
