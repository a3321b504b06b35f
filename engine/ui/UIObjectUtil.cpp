/*
 * Picks between immediate and end-of-frame destruction from the application's state, so that
 * callers need no test of their own.
 */
#include "engine/ui/UIObjectUtil.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "platform/runtime/Cast.h"

namespace NuvraEngine::UI
{
void UIObjectUtil::DestroyDeferred(Object* object)
{
    if (object == nullptr)
        return;
    if (!Application::get_isPlaying())
    {
        Object::DestroyImmediate(object);
        return;
    }
    // Destroy waits for the end of the frame; detaching first takes the object out of its parent's
    // children at once.
    if (auto* gameObject = Runtime::As<GameObject>(object))
        gameObject->get_transform()->set_parent(nullptr);
    Object::Destroy(object);
}

void UIObjectUtil::DestroyNowInEditor(Object* object)
{
    if (object == nullptr)
        return;
    if (Application::get_isEditor())
        Object::DestroyImmediate(object);
    else
        Object::Destroy(object);
}
} // namespace NuvraEngine::UI
