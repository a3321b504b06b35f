// NuvraEngine.UI.LayoutRebuildRequest: the deferred layout pass. A component whose layout may have
// changed marks its rect; the request climbs to the rect's layout root (the topmost ancestor
// reached through parents that each carry an active child layout driver) and queues one rebuild
// per root with the canvas update registry. The rebuild computes the horizontal inputs children
// first, applies them parents first, then does the same for the vertical axis.
//
// Requests come from one pool and go back to it when the registry reports them rebuilt (or at once
// when the registry refuses a second request for the same root). Two requests are equal when
// their roots' instance ids are. Main thread only.
#pragma once

#include "engine/ui/CanvasUpdateRegistry.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace NuvraEngine
{
class Component;
class RectTransform;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
template <class T>
class ElementPool;

class LayoutRebuildRequest : public System::Object, public ICanvasRebuildTarget
{
public:
    // Queues a rebuild of the rect's layout root; nothing for a missing rect, or for a rect that is
    // its own root and carries no active layout driver.
    static void MarkForRebuild(RectTransform* rect);
    // Runs the layout stage for the root at once, outside the frame's pass. The root must exist.
    static void RebuildNow(RectTransform* root);
    // Queues a request for exactly this rect (nothing for a missing one).
    static void QueueRoot(RectTransform* root);
    static bool HasActiveChildDriver(RectTransform* rect);
    static bool HasActiveDriver(RectTransform* rect);
    // Removes every behaviour that is not active and enabled; other components stay.
    static void RemoveInactiveBehaviours(System::Collections::Generic::List<Component*>* components);
    static void OnDrivenPropertiesReapplied(RectTransform* rect) { MarkForRebuild(rect); }
    static ElementPool<LayoutRebuildRequest>& pool();

    void Init(RectTransform* root);
    void Reset();
    RectTransform* get_root() const { return m_Root; }

    // ICanvasRebuildTarget.
    void Rebuild(CanvasUpdateStage stage) override;
    Transform* GetTransform() override;
    void OnLayoutRebuilt() override;
    void OnGraphicRebuilt() override {}
    bool IsDestroyed() override;

    bool Equals(System::Object* other) override;
    int32_t GetHashCode() override { return m_RootHash; }
    System::String* ToString() override;

    static void RegisterClass(Runtime::ClassBuilder<LayoutRebuildRequest>&) {}

private:
    RectTransform* m_Root = nullptr;
    int32_t m_RootHash = 0;
};
} // namespace NuvraEngine::UI
