/*
 * Hands a texture to the piece's raw image and keeps the image's enabled state equal to the shown
 * flag. The flag is stored even without a live image, so a later SetTexture still applies it.
 */
#include "game/features/puzzle/views/PuzzlePiece.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "platform/runtime/ClassBuilder.h"

void PuzzlePiece::SetTexture(NuvraEngine::Texture* texture)
{
    if (!NuvraEngine::Object::op_Implicit(image))
        return;
    image->set_sourceTexture(texture);
    image->set_enabled(shown);
}

void PuzzlePiece::SetShown(bool value)
{
    shown = value;
    if (NuvraEngine::Object::op_Implicit(image))
        image->set_enabled(value);
}

void PuzzlePiece::RegisterClass(Runtime::ClassBuilder<PuzzlePiece>& builder)
{
    builder.Field("image", &PuzzlePiece::image, Runtime::kFieldPublic);
    builder.Field("shown", &PuzzlePiece::shown);
}
