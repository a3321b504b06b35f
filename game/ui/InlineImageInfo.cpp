/*
 * Registers the fields of the placeholder record, all public, under their member names.
 */
#include "game/ui/InlineImageInfo.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

void InlineImageInfo::RegisterClass(Runtime::ClassBuilder<InlineImageInfo>& builder)
{
    // Each entry pairs a name with a member pointer, so renaming a member in the header means
    // changing both the string and the pointer here.
    builder.Field("vertexIndex", &InlineImageInfo::vertexIndex, Runtime::kFieldPublic);
    builder.Field("offsetY", &InlineImageInfo::offsetY, Runtime::kFieldPublic);
    builder.Field("scale", &InlineImageInfo::scale, Runtime::kFieldPublic);
    builder.Field("spriteName", &InlineImageInfo::spriteName, Runtime::kFieldPublic);
    builder.Field("firstVertexPosition", &InlineImageInfo::firstVertexPosition, Runtime::kFieldPublic);
    builder.Field("lastVertexPosition", &InlineImageInfo::lastVertexPosition, Runtime::kFieldPublic);
}
