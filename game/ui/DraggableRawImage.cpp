/*
 * Keeps the image's enabled state tied to one stored flag, which SetShown changes and SetTexture
 * only re-applies.
 */
#include "game/ui/DraggableRawImage.h"

#include "game/ui/internal/StoredField.h"
#include "engine/ui/RawImage.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Ref.h"

void DraggableRawImage::SetTexture(NuvraEngine::Texture* texture)
{
    NuvraEngine::UI::RawImage* image = Runtime::Ref<NuvraEngine::UI::RawImage>(rawImage);
    image->set_sourceTexture(texture);
    // Dragging is not touched here, so only SetShown can bring it in line with the flag.
    image->set_enabled(shown);
}

void DraggableRawImage::SetShown(bool value)
{
    shown = value;
    // Unlike SetTexture, leaves the texture alone.
    Runtime::Ref<NuvraEngine::UI::RawImage>(rawImage)->set_enabled(value);
    set_dragEnabled(value);
}

void DraggableRawImage::RegisterClass(Runtime::ClassBuilder<DraggableRawImage>& builder)
{
    GameUI::StoreField(builder, "rawImage", &DraggableRawImage::rawImage);
    GameUI::StoreField(builder, "shown", &DraggableRawImage::shown);
}
