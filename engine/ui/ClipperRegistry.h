// NuvraEngine.UI.ClipperRegistry and IClipper: the enabled clippers (the rect masks), whose clipping
// the canvas update registry runs once a frame between its layout and graphic stages, when every
// rectangle is final. One instance, created on first use and kept; it holds the clippers by
// reference. Main thread only.
#pragma once

#include "engine/ui/IndexedElementSet.h"

namespace NuvraEngine::UI
{
class IClipper
{
public:
    virtual ~IClipper() = default;
    // Computes and applies this clipper's clipping for the frame.
    virtual void PerformClipping() = 0;
};

class ClipperRegistry
{
public:
    static ClipperRegistry& instance();

    // Nothing for null; a registered clipper is not added twice.
    static void Register(IClipper* clipper);
    static void Unregister(IClipper* clipper);
    // PerformClipping of every clipper, by index while the index is below the current count.
    void Cull();

    const IndexedElementSet<IClipper>& GetClippers() const { return m_Clippers; }

private:
    ClipperRegistry() = default;

    IndexedElementSet<IClipper> m_Clippers;
};
} // namespace NuvraEngine::UI
