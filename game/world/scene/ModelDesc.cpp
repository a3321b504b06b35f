#include "game/world/scene/ModelDesc.h"

void ModelDesc::RegisterClass(Runtime::ClassBuilder<ModelDesc>& builder)
{
    builder.Field("modelId", &ModelDesc::modelId);
}
