/*
 * Connects a render plugin to the main display and to the application's life cycle through
 * replaceable std::function members. The base constructor installs a mainDisplayInited that keeps
 * the surface and registers the life-cycle handlers; the array version replaces it and fills the
 * other members with loops over its elements.
 */
#include "host/RenderPluginDelegate.h"

#include "host/display/DisplayManager.h"

RenderPluginDelegate::RenderPluginDelegate()
{
    mainDisplayInited = [this](NuvraDisplaySurface* surface) { KeepSurfaceAndRegister(surface); };
}

RenderPluginDelegate::~RenderPluginDelegate()
{
    for (const ListenerRegistration& registration : m_Registrations)
        UnregisterListener(registration);
}

// Handlers are read from lifeCycle at this moment, so they must be set before mainDisplayInited is
// called. Each call adds a registration, and the destructor removes them all.
void RenderPluginDelegate::KeepSurfaceAndRegister(NuvraDisplaySurface* surface)
{
    mainDisplaySurface = surface;
    m_Registrations.push_back(RegisterLifeCycleListener(lifeCycle));
}

RenderPluginArrayDelegate::RenderPluginArrayDelegate()
{
    // Replaces the function the base constructor stored, so the inherited step has to be called
    // explicitly.
    mainDisplayInited = [this](NuvraDisplaySurface* surface) {
        KeepSurfaceAndRegister(surface);
        // The array is read at call time, so elements may be added after construction. They must
        // not change it from inside a call, as that would invalidate the loop. Null elements and
        // unset functions are skipped.
        for (const auto& element : delegateArray)
        {
            if (element != nullptr && element->mainDisplayInited)
                element->mainDisplayInited(surface);
        }
    };
    onBeforeMainDisplaySurfaceRecreate = [this](RenderingSurfaceParams& params) {
        for (const auto& element : delegateArray)
        {
            if (element != nullptr && element->onBeforeMainDisplaySurfaceRecreate)
                element->onBeforeMainDisplaySurfaceRecreate(params);
        }
    };
    onAfterMainDisplaySurfaceRecreate = [this] {
        for (const auto& element : delegateArray)
        {
            if (element != nullptr && element->onAfterMainDisplaySurfaceRecreate)
                element->onAfterMainDisplaySurfaceRecreate();
        }
    };
    onFrameResolved = [this] {
        for (const auto& element : delegateArray)
        {
            if (element != nullptr && element->onFrameResolved)
                element->onFrameResolved();
        }
    };
    // Builds one forwarding handler per life-cycle member. The member pointer is kept in the
    // handler, so the one made for didBecomeActive calls each element's own didBecomeActive.
    const auto forward = [this](ListenerMethod LifeCycleListener::*method) {
        return [this, method](const NSNotification& notification) {
            for (const auto& element : delegateArray)
            {
                if (element != nullptr && element->lifeCycle.*method)
                    (element->lifeCycle.*method)(notification);
            }
        };
    };
    lifeCycle.didBecomeActive = forward(&LifeCycleListener::didBecomeActive);
    lifeCycle.willResignActive = forward(&LifeCycleListener::willResignActive);
    lifeCycle.didEnterBackground = forward(&LifeCycleListener::didEnterBackground);
    lifeCycle.willEnterForeground = forward(&LifeCycleListener::willEnterForeground);
    lifeCycle.willTerminate = forward(&LifeCycleListener::willTerminate);
}
