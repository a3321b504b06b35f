// The immediate-mode slots of every device: they forward to the device's `ImmediateModeData`.
#include "engine/gfx/device/GfxDevice.h"

#include "engine/gfx/device/ImmediateModeData.h"

namespace
{
// The per-vertex slots' first call, which makes the data, out of line: the common call, with the
// data made, keeps its arguments in place and goes straight on.
template <class Call>
[[gnu::noinline, gnu::cold]] void CallOnNewImmediateData(GfxDevice& device, const Call& call)
{
    // Runs the call before returning, so the lambda, taken by reference, and the arguments it
    // captured by value are still alive when they are used.
    if (ImmediateModeData* data = device.GetImmediateModeData())
        call(*data);
}
} // namespace

// The data is made at the first request, with a reference to this device, and kept in
// m_ImmediateData. Later requests return the same object, so state set by one immediate call is
// there for the next.
ImmediateModeData* GfxDevice::GetImmediateModeData()
{
    if (m_ImmediateData == nullptr)
        m_ImmediateData = new ImmediateModeData(*this);
    return m_ImmediateData;
}

void GfxDevice::ImmediateShape(int shape, float x, float y, float z, float size)
{
    // Shape, Begin and End go through the getter, so each of them can be the first immediate call
    // a device receives.
    if (ImmediateModeData* data = GetImmediateModeData())
        data->Shape(shape, x, y, z, size);
}

void GfxDevice::ImmediateVertex(float x, float y, float z)
{
    // Tests the member itself and not the getter, so once the data exists a vertex costs one null
    // check and the forward. The other branch makes the data and then delivers this same vertex,
    // so the first one is not lost.
    if (m_ImmediateData != nullptr)
        m_ImmediateData->Vertex(x, y, z);
    else
        CallOnNewImmediateData(*this, [=](ImmediateModeData& data) { data.Vertex(x, y, z); });
}

void GfxDevice::ImmediateNormal(float x, float y, float z)
{
    if (m_ImmediateData != nullptr)
        m_ImmediateData->Normal(x, y, z);
    else
        CallOnNewImmediateData(*this, [=](ImmediateModeData& data) { data.Normal(x, y, z); });
}

void GfxDevice::ImmediateColor(float r, float g, float b, float a)
{
    if (m_ImmediateData != nullptr)
        m_ImmediateData->Color(r, g, b, a);
    else
        CallOnNewImmediateData(*this, [=](ImmediateModeData& data) { data.Color(r, g, b, a); });
}

void GfxDevice::ImmediateTexCoordAll(float x, float y, float z)
{
    if (m_ImmediateData != nullptr)
        m_ImmediateData->TexCoordAll(x, y, z);
    else
        CallOnNewImmediateData(*this, [=](ImmediateModeData& data) { data.TexCoordAll(x, y, z); });
}

void GfxDevice::ImmediateTexCoord(int unit, float x, float y, float z)
{
    // The unit is handed on unchanged on both paths, and so is its meaning.
    if (m_ImmediateData != nullptr)
        m_ImmediateData->TexCoord(unit, x, y, z);
    else
        CallOnNewImmediateData(*this, [=](ImmediateModeData& data) { data.TexCoord(unit, x, y, z); });
}

void GfxDevice::ImmediateBegin(int primitive, const ChannelMap* channels)
{
    if (ImmediateModeData* data = GetImmediateModeData())
        data->Begin(primitive, channels);
}

void GfxDevice::ImmediateEnd()
{
    if (ImmediateModeData* data = GetImmediateModeData())
        data->End();
}
