// PuzzlePiece: one piece of window 111's picture: its raw image and whether it shows. Setting the
// texture keeps the shown flag on the image's enabled state. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

namespace NuvraEngine
{
class Texture;
namespace UI
{
class RawImage;
}
} // namespace NuvraEngine

class PuzzlePiece final : public NuvraEngine::MonoBehaviour
{
public:
    NuvraEngine::UI::RawImage* image = nullptr;

    void SetTexture(NuvraEngine::Texture* texture);
    bool IsShown() const { return shown; }
    void SetShown(bool value);

    static void RegisterClass(Runtime::ClassBuilder<PuzzlePiece>& builder);

private:
    bool shown = false;
};
