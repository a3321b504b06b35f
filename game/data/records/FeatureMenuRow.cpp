/*
 * Describes the feature menu row to the runtime, giving for each field its name, its member
 * pointer and the public flag. The header only forward-declares the class builder, so its full
 * definition is included here.
 */
#include "game/data/records/FeatureMenuRow.h"

#include "platform/runtime/ClassBuilder.h"

void FeatureMenuRow::RegisterClass(Runtime::ClassBuilder<FeatureMenuRow>& builder)
{
    // The compiler checks the member pointer but not the text beside it, so renaming a field means
    // changing both.
    builder.Field("id", &FeatureMenuRow::id, Runtime::kFieldPublic);
    builder.Field("sortKey", &FeatureMenuRow::sortKey, Runtime::kFieldPublic);
    builder.Field("category", &FeatureMenuRow::category, Runtime::kFieldPublic);
    builder.Field("animation", &FeatureMenuRow::animation, Runtime::kFieldPublic);
    builder.Field("descriptionText", &FeatureMenuRow::descriptionText, Runtime::kFieldPublic);
    builder.Field("minLevel", &FeatureMenuRow::minLevel, Runtime::kFieldPublic);
    builder.Field("minSecondLevel", &FeatureMenuRow::minSecondLevel, Runtime::kFieldPublic);
    builder.Field("flagId", &FeatureMenuRow::flagId, Runtime::kFieldPublic);
    builder.Field("featureId", &FeatureMenuRow::featureId, Runtime::kFieldPublic);
    builder.Field("rewardRowId", &FeatureMenuRow::rewardRowId, Runtime::kFieldPublic);
    // The spare fields are registered as well, so the description covers all 36 bytes; this one
    // fills bytes 18 and 19 and puts scriptId at 20.
    builder.Field("spare1", &FeatureMenuRow::spare1, Runtime::kFieldPublic);
    builder.Field("scriptId", &FeatureMenuRow::scriptId, Runtime::kFieldPublic);
    builder.Field("nameText", &FeatureMenuRow::nameText, Runtime::kFieldPublic);
    builder.Field("iconGroup", &FeatureMenuRow::iconGroup, Runtime::kFieldPublic);
    builder.Field("iconId", &FeatureMenuRow::iconId, Runtime::kFieldPublic);
    builder.Field("spare2", &FeatureMenuRow::spare2, Runtime::kFieldPublic);
}
