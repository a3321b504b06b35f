// DraggableRawImage: a texture shown in a raw image on an element the player can drag; showing
// and hiding switch the image and the dragging together. A texture set while hidden is kept and
// the image stays disabled. Stored fields after the drag handler's: "rawImage", "shown". Main
// thread.
#pragma once

#include "game/ui/DragHandler.h"

namespace NuvraEngine
{
class Texture;
}
namespace NuvraEngine::UI
{
class RawImage;
}

class DraggableRawImage : public DragHandler
{
public:
    // The raw image's texture; the image is enabled exactly when shown. Needs the raw image.
    void SetTexture(NuvraEngine::Texture* texture);
    bool IsShown() const { return shown; }
    // Enables or disables the image and the dragging. Needs the raw image.
    void SetShown(bool value);

    NuvraEngine::UI::RawImage* get_rawImage() const { return rawImage; }
    void set_rawImage(NuvraEngine::UI::RawImage* value) { rawImage = value; }

    static void RegisterClass(Runtime::ClassBuilder<DraggableRawImage>& builder);

private:
    NuvraEngine::UI::RawImage* rawImage = nullptr;
    bool shown = false;
};
