/*
 * Turns script strings into native text, resolves tag names to numbers, and runs the start-up
 * registration of the scripting API. Utf8Of and TagNumberOf hold no state and are helpers for
 * binding code that receives script strings. RegisterScriptingAPI registers the core, event, web
 * and Game Center classes first and then calls RegisterCoreInternalCalls, which runs each binding
 * group's own registration in turn. A new group takes effect only once its function is added to
 * that list.
 */
#include "engine/scripting/bindings/CoreBindings.h"

#include "engine/core/Objects/TagManager.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/scripting/api/web/NetworkPlayer.h"
#include "engine/scripting/api/social/GameCenterPlatform.h"
#include "engine/scripting/bindings/GameCenterServices.h"
#include "engine/scripting/bindings/internal/BindingSupport.h"

namespace Scripting::Bindings
{
// Null becomes an empty string, so callers cannot tell the two apart. The size is passed along, so
// a zero byte inside the value does not cut the copy short.
std::string Utf8Of(ScriptingStringPtr text)
{
    if (text == nullptr)
        return std::string();
    const EngineString value = ScriptingStringToCpp(text);
    return std::string(value.c_str(), value.size());
}

// Returns a number that is at least 0; a null or unknown name leaves through a script exception
// instead.
uint16_t TagNumberOf(ScriptingStringPtr tag)
{
    if (tag == nullptr)
        RaiseNullException("Tag: tag name is null.");
    const EngineString name = ScriptingStringToCpp(tag);
    Nuvra::TagManager* tags = Nuvra::GetTagManagerPtr();
    // A missing tag manager is treated like an unknown name: both give -1 and raise the same "is
    // not defined" message.
    const int32_t number = tags != nullptr ? tags->LookUpTagByName(name) : -1;
    if (number < 0)
        RaiseScriptingException("Tag: %s is not defined.", name.c_str());
    return static_cast<uint16_t>(number);
}
} // namespace Scripting::Bindings

void RegisterCoreInternalCalls()
{
    Scripting::Bindings::RegisterObjectInternalCalls();
    Scripting::Bindings::RegisterGameObjectInternalCalls();
    Scripting::Bindings::RegisterTransformInternalCalls();
    Scripting::Bindings::RegisterLogInternalCalls();
    Scripting::Bindings::RegisterMathInternalCalls();
    Scripting::Bindings::RegisterServiceInternalCalls();
    Scripting::Bindings::RegisterInputInternalCalls();
    Scripting::Bindings::RegisterApplicationInternalCalls();
    Scripting::Bindings::RegisterLoadingInternalCalls();
    Scripting::Bindings::RegisterScreenInternalCalls();
    Scripting::Bindings::RegisterCameraInternalCalls();
    Scripting::Bindings::RegisterTextureInternalCalls();
    Scripting::Bindings::RegisterMaterialInternalCalls();
    Scripting::Bindings::RegisterSpriteInternalCalls();
    Scripting::Bindings::RegisterRendererInternalCalls();
    Scripting::Bindings::RegisterSkinnedMeshRendererInternalCalls();
    Scripting::Bindings::RegisterMeshFilterInternalCalls();
    Scripting::Bindings::RegisterCullingGroupInternalCalls();
    Scripting::Bindings::RegisterLightInternalCalls();
    Scripting::Bindings::RegisterGameCenterInternalCalls();
}

void RegisterScriptingAPI()
{
    RegisterNuvraEngineCoreClasses();
    NuvraEngine::Events::RegisterNuvraEngineEventClasses();
    NuvraEngine::RegisterNuvraEngineWebClasses();
    RegisterNuvraEngineGameCenterClasses();
    RegisterCoreInternalCalls();
}
