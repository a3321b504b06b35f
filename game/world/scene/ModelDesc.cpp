/*
 * Tells the managed runtime the eight data fields of a model description, pairing each name with
 * its member, and holds no other logic.
 */
#include "game/world/scene/ModelDesc.h"

void ModelDesc::RegisterClass(Runtime::ClassBuilder<ModelDesc>& builder)
{
    builder.Field("modelId", &ModelDesc::modelId);
    builder.Field("kind", &ModelDesc::kind);
    builder.Field("name", &ModelDesc::name);
    builder.Field("sizeA", &ModelDesc::sizeA);
    builder.Field("sizeB", &ModelDesc::sizeB);
    builder.Field("value", &ModelDesc::value);
    builder.Field("layer", &ModelDesc::layer);
    builder.Field("mark", &ModelDesc::mark);
}
