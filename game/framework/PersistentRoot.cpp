#include "game/framework/PersistentRoot.h"

#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

namespace
{
uint32_t s_PersistentRootHandle = 0;
}

NuvraEngine::GameObject* PersistentRoot::GetRoot()
{
    auto* root = static_cast<NuvraEngine::GameObject*>(Runtime::GCHandle::GetTarget(s_PersistentRootHandle));
    if (NuvraEngine::Object::op_Implicit(root))
        return root;
    Runtime::GCHandle::Free(s_PersistentRootHandle);
    root = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("PersistentRoot"));
    NuvraEngine::Object::DontDestroyOnLoad(root);
    s_PersistentRootHandle = Runtime::GCHandle::New(root);
    return root;
}
