// NuvraEngine.UI.UIObjectUtil: destroying engine objects from UI code. Null is ignored.
// Main thread.
#pragma once

namespace NuvraEngine
{
class Object;
}

namespace NuvraEngine::UI
{
class UIObjectUtil
{
public:
    // Immediately when not playing; otherwise a game object is detached from its parent first,
    // then the object is destroyed at the end of the frame.
    static void DestroyDeferred(Object* object);
    // Immediately in the editor, otherwise at the end of the frame.
    static void DestroyNowInEditor(Object* object);
};
} // namespace NuvraEngine::UI
