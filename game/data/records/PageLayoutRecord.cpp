/*
 * Registers the fields of the page layout row and of its element specs with the runtime's class
 * builder. Each spec holds an ElementPlacement by value, so that one registration describes the
 * position data for every kind of widget. The row reaches its specs through array references, and
 * no default values are set here: a zeroed row has null arrays.
 */
#include "game/data/records/PageLayoutRecord.h"

#include "platform/runtime/ClassBuilder.h"

// The names are passed as string literals, so renaming a member does not change its registered
// name unless the literal is edited too. Positions and sizes are whole hundredths: an x of 1250
// stands for 12.5 canvas units.
void ElementPlacement::RegisterClass(Runtime::ClassBuilder<ElementPlacement>& builder)
{
    builder.Field("parentPath", &ElementPlacement::parentPath, Runtime::kFieldPublic);
    builder.Field("drawOrder", &ElementPlacement::drawOrder, Runtime::kFieldPublic);
    builder.Field("flag", &ElementPlacement::flag, Runtime::kFieldPublic);
    builder.Field("x", &ElementPlacement::x, Runtime::kFieldPublic);
    builder.Field("y", &ElementPlacement::y, Runtime::kFieldPublic);
    builder.Field("width", &ElementPlacement::width, Runtime::kFieldPublic);
    builder.Field("height", &ElementPlacement::height, Runtime::kFieldPublic);
}

void PageTextSpec::RegisterClass(Runtime::ClassBuilder<PageTextSpec>& builder)
{
    builder.Field("textId", &PageTextSpec::textId, Runtime::kFieldPublic);
    builder.Field("placement", &PageTextSpec::placement, Runtime::kFieldPublic);
}

void PageImageSpec::RegisterClass(Runtime::ClassBuilder<PageImageSpec>& builder)
{
    builder.Field("spriteName", &PageImageSpec::spriteName, Runtime::kFieldPublic);
    builder.Field("imageType", &PageImageSpec::imageType, Runtime::kFieldPublic);
    builder.Field("placement", &PageImageSpec::placement, Runtime::kFieldPublic);
}

void PageItemSpec::RegisterClass(Runtime::ClassBuilder<PageItemSpec>& builder)
{
    builder.Field("iconName", &PageItemSpec::iconName, Runtime::kFieldPublic);
    builder.Field("spare", &PageItemSpec::spare, Runtime::kFieldPublic);
    builder.Field("placement", &PageItemSpec::placement, Runtime::kFieldPublic);
}

// Covers the extra image as well, because PageExtraImageSpec is an alias of this type; a field
// added here appears in both specs.
void PageButtonSpec::RegisterClass(Runtime::ClassBuilder<PageButtonSpec>& builder)
{
    builder.Field("imageName", &PageButtonSpec::imageName, Runtime::kFieldPublic);
    builder.Field("placement", &PageButtonSpec::placement, Runtime::kFieldPublic);
}

void PageLabelButtonSpec::RegisterClass(Runtime::ClassBuilder<PageLabelButtonSpec>& builder)
{
    builder.Field("labelTextId", &PageLabelButtonSpec::labelTextId, Runtime::kFieldPublic);
    builder.Field("spriteName", &PageLabelButtonSpec::spriteName, Runtime::kFieldPublic);
    builder.Field("imageType", &PageLabelButtonSpec::imageType, Runtime::kFieldPublic);
    builder.Field("placement", &PageLabelButtonSpec::placement, Runtime::kFieldPublic);
}

void PageLayoutRecord::RegisterClass(Runtime::ClassBuilder<PageLayoutRecord>& builder)
{
    builder.Field("id", &PageLayoutRecord::id, Runtime::kFieldPublic);
    builder.Field("availability", &PageLayoutRecord::availability, Runtime::kFieldPublic);
    builder.Field("value", &PageLayoutRecord::value, Runtime::kFieldPublic);
    builder.Field("titleTextId", &PageLayoutRecord::titleTextId, Runtime::kFieldPublic);
    builder.Field("style", &PageLayoutRecord::style, Runtime::kFieldPublic);
    // The six arrays are registered without a length, so nothing here ties them to kTextCount and
    // the other counts. Code that walks them has to allow for null and use the array's real
    // length.
    builder.Field("texts", &PageLayoutRecord::texts, Runtime::kFieldPublic);
    builder.Field("images", &PageLayoutRecord::images, Runtime::kFieldPublic);
    builder.Field("items", &PageLayoutRecord::items, Runtime::kFieldPublic);
    builder.Field("buttons", &PageLayoutRecord::buttons, Runtime::kFieldPublic);
    builder.Field("extraImages", &PageLayoutRecord::extraImages, Runtime::kFieldPublic);
    builder.Field("labelButtons", &PageLayoutRecord::labelButtons, Runtime::kFieldPublic);
}
