/*
 * Ties the two texture pointers to their stored names and marks both with SerializeField; the name
 * strings must keep matching saved assets, whatever the members are called.
 */
#include "game/framework/cache/TexturePair.h"

#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

void TexturePair::RegisterClass(Runtime::ClassBuilder<TexturePair>& builder)
{
    builder.Field("mainTexture", &TexturePair::mainTexture).Attribute(Runtime::New<NuvraEngine::SerializeField>());
    builder.Field("secondTexture", &TexturePair::secondTexture).Attribute(Runtime::New<NuvraEngine::SerializeField>());
}
