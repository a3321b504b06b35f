/*
 * Stages the pose in m_Floats, copies it into the current one of three textures and steps to the
 * next after a draw. The order is BeginUpdate, writing the floats, EndUpdate, Bind, the draw,
 * AfterDraw. m_Current moves only in AfterDraw, so the first draw after an upload samples the
 * texture just filled.
 */
#include "engine/gfx/gles/skinning/TextureTFMethod.h"

#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/gles/GfxDeviceGLES.h"
#include "engine/gfx/shaders/TextureSlot.h"

namespace
{
constexpr int kTextureFormatRGBAFloat = 20;

GLDispatchGLES& PoseTextureDispatch()
{
    return GetCurrentGfxDeviceGLES()->GetDispatch();
}
} // namespace

TextureTFMethod::TextureTFMethod() : TFMethod(kTexture)
{
    for (uint32_t& texture : m_Textures)
        texture = PoseTextureDispatch().GenTexture(Marliq::kTexDim2D);
}

TextureTFMethod::~TextureTFMethod()
{
    // Once the device is gone there is no dispatch left to delete through.
    if (GetCurrentGfxDeviceGLES() == nullptr)
        return;
    for (uint32_t& texture : m_Textures)
        PoseTextureDispatch().DeleteTexture(texture);
}

float* TextureTFMethod::BeginUpdate(int floatCount)
{
    const size_t count = floatCount > 0 ? static_cast<size_t>(floatCount) : 0;
    // Twelve floats are three RGBA texels, one row: 96 floats make 8 rows.
    m_Rows = static_cast<int32_t>(count / 12);
    // The staging vector never shrinks; m_Rows, not its size, says how much EndUpdate sends.
    if (m_Floats.size() < count)
        m_Floats.resize(count);
    return m_Floats.data();
}

void TextureTFMethod::EndUpdate()
{
    if (m_Rows == 0)
        return;
    GLDispatchGLES& dispatch = PoseTextureDispatch();
    uint32_t& texture = m_Textures[m_Current];
    // Heights start at 0, so the first upload to a slot replaces the constructor's bare name with
    // a texture that has storage.
    if (m_Heights[m_Current] < m_Rows)
    {
        dispatch.DeleteTexture(texture);
        texture = dispatch.CreateTexture(Marliq::kTexDim2D, 1, kTextureFormatRGBAFloat, false, 3, m_Rows, 1, false);
        m_Heights[m_Current] = m_Rows;
    }
    // The byte count is rows x 3 texels x 16 bytes: 8 rows are 384 bytes.
    dispatch.UploadSubImage(texture, Marliq::kTexDim2D, 0, kTextureFormatRGBAFloat, false, 0, 0, 0, 3, m_Rows, 1,
                            m_Rows * 3 * 16, m_Floats.data());
}

void TextureTFMethod::Bind(int)
{
    GLDispatchGLES& dispatch = PoseTextureDispatch();
    dispatch.ActiveTexture(0);
    dispatch.BindTexture(m_Textures[m_Current], Marliq::kTexDim2D);
}

void TextureTFMethod::AfterDraw()
{
    GLDispatchGLES& dispatch = PoseTextureDispatch();
    dispatch.ActiveTexture(0);
    dispatch.BindTexture(0, Marliq::kTexDim2D);
    m_Current = (m_Current + 1) % 3;
}

bool TextureTFMethod::SupportsBones(int boneCount)
{
    // Bones are stacked along the height, so the texture size limit caps them.
    return boneCount <= GetGraphicsCaps().maxTextureSize;
}

bool TextureTFMethod::Supports(int boneCount) const
{
    return SupportsBones(boneCount);
}
