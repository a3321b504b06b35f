// `Nuvra::BaseWebCamTexture`: the part of a camera texture that does not depend on the capture:
// the size, frame rate and device name a script asks for. Its one added operation answers whether
// a capture was made. Abstract; `WebCamTexture` is the class registered. Main thread only.
#pragma once

#include "engine/gfx/textures/BaseVideoTexture.h"

#include <string>

namespace Nuvra
{
class BaseWebCamTexture : public BaseVideoTexture
{
public:
    using BaseVideoTexture::BaseVideoTexture;

    virtual bool IsCaptureCreated() const = 0;

    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    float GetRequestedFPS() const { return m_RequestedFPS; }
    const std::string& GetDeviceName() const { return m_DeviceName; }
    void SetRequestedWidth(int width) { m_RequestedWidth = width; }
    void SetRequestedHeight(int height) { m_RequestedHeight = height; }
    void SetRequestedFPS(float fps) { m_RequestedFPS = fps; }
    void SetDeviceName(const std::string& name) { m_DeviceName = name; }

private:
    int32_t m_RequestedWidth = 0;
    int32_t m_RequestedHeight = 0;
    float m_RequestedFPS = 0.0f;
    std::string m_DeviceName;
};
} // namespace Nuvra
