// UISpriteList: a stored asset (a scriptable object) that holds a list of UI sprites; the UI
// asset cache files them under their own names when the list is loaded. Stored field: "sprites"
// (array of sprites; null entries are allowed and skipped by the cache). Main thread.
#pragma once

#include "engine/scripting/api/core/ScriptableObject.h"
#include "platform/runtime/System/ArrayOf.h"

namespace NuvraEngine
{
class Sprite;
}

class UISpriteList final : public NuvraEngine::ScriptableObject
{
public:
    System::ArrayOf<NuvraEngine::Sprite*>* get_sprites() const { return sprites; }
    void set_sprites(System::ArrayOf<NuvraEngine::Sprite*>* value) { sprites = value; }

    static void RegisterClass(Runtime::ClassBuilder<UISpriteList>& builder);

private:
    System::ArrayOf<NuvraEngine::Sprite*>* sprites = nullptr;
};
