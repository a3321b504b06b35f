// The interfaces the layout pass finds on a rect's game object. `ILayoutInput`: the sizes a
// component asks for on each axis (negative = not set), computed by the two compute operations,
// which run children first; `ILayoutDriver`: a component that applies sizes or positions, parents
// first; `ISelfLayoutDriver` (sizes its own rect, runs before the other drivers of its object) and
// `IChildLayoutDriver` (places its children) are kinds of driver; `ILayoutExclusion`: a component
// that can take its rect out of its parent's layout. Main thread.
#pragma once

#include <cstdint>

namespace NuvraEngine::UI
{
class ILayoutInput
{
public:
    virtual ~ILayoutInput() = default;
    virtual void ComputeHorizontalInput() = 0;
    virtual void ComputeVerticalInput() = 0;
    virtual float get_minWidth() = 0;
    virtual float get_preferredWidth() = 0;
    virtual float get_flexibleWidth() = 0;
    virtual float get_minHeight() = 0;
    virtual float get_preferredHeight() = 0;
    virtual float get_flexibleHeight() = 0;
    virtual int32_t get_priority() = 0;
};

class ILayoutDriver
{
public:
    virtual ~ILayoutDriver() = default;
    virtual void ApplyHorizontal() = 0;
    virtual void ApplyVertical() = 0;
};

class ISelfLayoutDriver : public ILayoutDriver
{
};

class IChildLayoutDriver : public ILayoutDriver
{
};

class ILayoutExclusion
{
public:
    virtual ~ILayoutExclusion() = default;
    virtual bool get_excludeFromLayout() = 0;
};
} // namespace NuvraEngine::UI
