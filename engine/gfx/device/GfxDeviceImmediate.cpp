// The immediate-mode slots of every device: they forward to the device's `ImmediateModeData`.
#include "engine/gfx/device/GfxDevice.h"

#include "engine/gfx/device/ImmediateModeData.h"

ImmediateModeData* GfxDevice::GetImmediateModeData()
{
    if (m_ImmediateData == nullptr)
        m_ImmediateData = new ImmediateModeData(*this);
    return m_ImmediateData;
}

void GfxDevice::ImmediateShape(int shape, float x, float y, float z, float size)
{
    if (ImmediateModeData* data = GetImmediateModeData())
        data->Shape(shape, x, y, z, size);
}

void GfxDevice::ImmediateVertex(float x, float y, float z)
{
    if (ImmediateModeData* data = GetImmediateModeData())
        data->Vertex(x, y, z);
}

void GfxDevice::ImmediateNormal(float x, float y, float z)
{
    if (ImmediateModeData* data = GetImmediateModeData())
        data->Normal(x, y, z);
}

void GfxDevice::ImmediateColor(float r, float g, float b, float a)
{
    if (ImmediateModeData* data = GetImmediateModeData())
        data->Color(r, g, b, a);
}

void GfxDevice::ImmediateTexCoordAll(float x, float y, float z)
{
    if (ImmediateModeData* data = GetImmediateModeData())
        data->TexCoordAll(x, y, z);
}

void GfxDevice::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (ImmediateModeData* data = GetImmediateModeData())
        data->TexCoord(unit, x, y, z);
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
