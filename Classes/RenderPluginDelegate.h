// The render-plugin delegate the application controller keeps as its `renderDelegate`: a native
// plugin hears when the main display's surfaces exist, before and after they are rebuilt and when
// every presented frame has been resolved. `mainDisplayInited` is required; the other methods are
// optional (a delegate answers those it sets). `RenderPluginArrayDelegate` fans every call out to
// a list of delegates. Main thread only; a delegate is neither copied nor moved (its registered
// methods refer to it).
#pragma once

#include "Classes/PluginListeners.h"

#include <functional>
#include <memory>
#include <vector>

struct NuvraDisplaySurface;
struct RenderingSurfaceParams;

class RenderPluginDelegate
{
public:
    RenderPluginDelegate() = default;
    RenderPluginDelegate(const RenderPluginDelegate&) = delete;
    RenderPluginDelegate& operator=(const RenderPluginDelegate&) = delete;
    // Removes its life-cycle registrations.
    virtual ~RenderPluginDelegate();

    // The main display's surface record (null on Metal): kept in `mainDisplaySurface`, and the
    // life-cycle methods the delegate answers are registered (again on every call).
    virtual void mainDisplayInited(NuvraDisplaySurface* surface);

    std::function<void(RenderingSurfaceParams& params)> onBeforeMainDisplaySurfaceRecreate;
    std::function<void()> onAfterMainDisplaySurfaceRecreate;
    std::function<void()> onFrameResolved;
    LifeCycleListener lifeCycle;

    NuvraDisplaySurface* mainDisplaySurface = nullptr;

private:
    std::vector<ListenerRegistration> m_Registrations;
};

// Answers every optional method but `didFinishLaunching` and forwards each, with its argument, to
// the elements of `delegateArray` that answer it, in array order; `mainDisplayInited` runs its
// own behaviour first, then every element's.
class RenderPluginArrayDelegate : public RenderPluginDelegate
{
public:
    RenderPluginArrayDelegate();
    void mainDisplayInited(NuvraDisplaySurface* surface) override;

    std::vector<std::shared_ptr<RenderPluginDelegate>> delegateArray;
};
