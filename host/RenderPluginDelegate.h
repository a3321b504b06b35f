// The render-plugin delegate the application controller keeps as its `renderDelegate`: a native
// plugin hears when the main display's surfaces exist, before and after they are rebuilt and when
// every presented frame has been resolved. A delegate of the protocol answers the methods it sets
// (`mainDisplayInited` is required, the others optional). The class `RenderPluginDelegate` keeps
// the main display's surface and registers itself for the life-cycle methods it answers;
// `RenderPluginArrayDelegate` fans every call out to a list of delegates. Main thread only; a
// delegate object is neither copied nor moved (its registered methods refer to it).
#pragma once

#include "host/PluginListeners.h"

#include <functional>
#include <memory>
#include <vector>

struct NuvraDisplaySurface;
struct RenderingSurfaceParams;

struct RenderPluginDelegateProtocol
{
    RenderPluginDelegateProtocol() = default;
    RenderPluginDelegateProtocol(const RenderPluginDelegateProtocol&) = delete;
    RenderPluginDelegateProtocol& operator=(const RenderPluginDelegateProtocol&) = delete;
    virtual ~RenderPluginDelegateProtocol() = default;

    // The main display's surface record (null on Metal), once the graphics device exists.
    std::function<void(NuvraDisplaySurface* surface)> mainDisplayInited;
    std::function<void(RenderingSurfaceParams& params)> onBeforeMainDisplaySurfaceRecreate;
    std::function<void()> onAfterMainDisplaySurfaceRecreate;
    std::function<void()> onFrameResolved;
    LifeCycleListener lifeCycle;
};

class RenderPluginDelegate : public RenderPluginDelegateProtocol
{
public:
    // `mainDisplayInited`: the surface is kept in `mainDisplaySurface` and the life-cycle methods
    // the delegate answers are registered (again on every call).
    RenderPluginDelegate();
    // Removes its life-cycle registrations.
    ~RenderPluginDelegate() override;

    NuvraDisplaySurface* mainDisplaySurface = nullptr;

protected:
    void KeepSurfaceAndRegister(NuvraDisplaySurface* surface);

private:
    std::vector<ListenerRegistration> m_Registrations;
};

// Answers every optional method but `didFinishLaunching` and forwards each, with its argument, to
// the elements of `delegateArray` that answer it, in array order; `mainDisplayInited` runs the
// inherited behaviour first, then every element's. Life-cycle notifications reach the elements
// only through it.
class RenderPluginArrayDelegate : public RenderPluginDelegate
{
public:
    RenderPluginArrayDelegate();

    std::vector<std::shared_ptr<RenderPluginDelegateProtocol>> delegateArray;
};
