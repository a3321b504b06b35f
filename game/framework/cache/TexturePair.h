// TexturePair: a stored picture asset (a scriptable object) of two textures, the main texture and
// a second one that the picture material combines with it (large interface pictures: portraits,
// illustrations). Stored fields: "mainTexture", "secondTexture". Loaded by name from the
// built-in resources or the asset bundles through PictureCache. Main thread.
#pragma once

#include "engine/scripting/api/core/ScriptableObject.h"

namespace NuvraEngine
{
class Texture;
}

class TexturePair final : public NuvraEngine::ScriptableObject
{
public:
    NuvraEngine::Texture* mainTexture = nullptr;
    NuvraEngine::Texture* secondTexture = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<TexturePair>& builder);
};
