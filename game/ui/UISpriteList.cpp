/*
 * Registers the sprite array as the stored field "sprites", the name that ties it to saved assets.
 */
#include "game/ui/UISpriteList.h"

#include "game/ui/internal/StoredField.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

void UISpriteList::RegisterClass(Runtime::ClassBuilder<UISpriteList>& builder)
{
    GameUI::StoreField(builder, "sprites", &UISpriteList::sprites);
}
