#include "engine/ui/UIClasses.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIBehaviour.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterNuvraEngineUIClasses()
{
    Runtime::Image* ui = Runtime::MetadataRegistry::CreateImage("NuvraEngine.UI.dll");
    if (Runtime::MetadataRegistry::FindClass(ui, "NuvraEngine.UI", "Button") != nullptr)
        return;
    using namespace NuvraEngine::UI;
    Runtime::RegisterClass<UIBehaviour, NuvraEngine::MonoBehaviour>(ui, "NuvraEngine.EventSystems", "UIBehaviour",
                                                                   Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<Graphic, UIBehaviour>(ui, "NuvraEngine.UI", "Graphic", Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<Text, Graphic>(ui, "NuvraEngine.UI", "Text");
    Runtime::RegisterClass<Selectable, UIBehaviour>(ui, "NuvraEngine.UI", "Selectable");
    Runtime::RegisterClass<ButtonClickEvent, NuvraEngine::Events::EngineEvent>(ui, "NuvraEngine.UI", "ButtonClickEvent");
    Runtime::RegisterClass<Button, Selectable>(ui, "NuvraEngine.UI", "Button");
    RegisterEventSystemClasses(ui);
    RegisterTweenClasses(ui);
}
