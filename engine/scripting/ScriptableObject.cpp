/*
 * Creates script objects that have no game object, starting from a class name, a managed type or
 * an object already built with `new`. Each path makes an engine object with an instance ID,
 * attaches the script class, and then runs FinishCreatedObject. The two creating functions read
 * the managed instance last and return it; the third attaches the object it was given.
 */
#include "engine/scripting/ScriptableObject.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Object.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"

#include <string>

namespace
{
constexpr int kScriptableObjectScriptType = 1;

void ReportCreationError(const std::string& message)
{
    ReportEngineMessage(message.c_str(), 0, "", __LINE__, kLogError);
}

// A new behaviour with a run-time instance ID.
Nuvra::MonoBehaviour* CreateScriptableObjectBehaviour()
{
    Nuvra::Object* object = ProduceObjectOfClass<Nuvra::MonoBehaviour>(kMemDefault, kCreateObjectDefault);
    if (object == nullptr)
        return nullptr;
    // The ID is assigned before any script is attached, so the object is already registered under
    // it when script code can first run.
    return static_cast<Nuvra::MonoBehaviour*>(Nuvra::Object::AllocateAndAssignInstanceID(object));
}
} // namespace

namespace Scripting
{
ScriptingObjectPtr CreateScriptableObjectByName(const char* className)
{
    // A null name becomes an empty one, so that the lookup and the messages below get a valid
    // string.
    const char* name = className != nullptr ? className : "";
    Nuvra::MonoScript* script = GetScriptingManager().FindScriptByClassName(name);
    if (script == nullptr)
    {
        ReportCreationError(
            Format("Instance of %s couldn't be created because there is no script with that name.", name));
        return nullptr;
    }
    // The checks run from general to specific, so the caller gets one message for the first that
    // fails: no script, wrong script type, then a script without a loaded class.
    if (script->GetScriptType() != kScriptableObjectScriptType)
    {
        ReportCreationError(Format(
            "Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.", name));
        return nullptr;
    }
    if (script->GetScriptClass() == nullptr)
    {
        ReportCreationError(
            Format("Instance of %s couldn't be created. All script needs to successfully compile first!", name));
        return nullptr;
    }

    Nuvra::MonoBehaviour* behaviour = CreateScriptableObjectBehaviour();
    if (behaviour == nullptr)
        return nullptr;
    behaviour->AssignScript(script->GetInstanceID());
    FinishCreatedObject(*behaviour);
    return behaviour->GetInstance();
}

ScriptingObjectPtr CreateScriptableObjectFromType(ScriptingSystemTypeObjectPtr type)
{
    ScriptingClassPtr klass = type != nullptr ? GetScriptingClassFromType(type) : nullptr;
    if (klass == nullptr)
        return nullptr;
    Nuvra::MonoBehaviour* behaviour = CreateScriptableObjectBehaviour();
    if (behaviour == nullptr)
        return nullptr;
    // Null means that no managed object exists yet; CreateScriptableObjectForManaged passes its
    // object here instead.
    behaviour->AssignScriptForClass(klass, nullptr);
    FinishCreatedObject(*behaviour);
    return behaviour->GetInstance();
}

void CreateScriptableObjectForManaged(ScriptingObjectPtr object)
{
    // The constructor also runs for instances the engine is making itself. Without the ID test,
    // each of those would get a second engine object.
    if (object == nullptr || GetInstanceIDFromScriptingWrapper(object) != 0)
        return;
    ScriptingClassPtr klass = GetScriptingObjectClass(object);
    const char* nameSpace = GetScriptingClassNamespace(klass);
    const char* name = GetScriptingClassName(klass);
    if (nameSpace == nullptr)
        nameSpace = "";
    // Only a warning: creation continues below. For class Item in namespace Game the text starts
    // "Game.Item must be" and ends "new Item."; without a namespace the dot is left out too.
    ReportEngineMessage(Format("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new %s.",
                               nameSpace, nameSpace[0] != '\0' ? "." : "", name, name)
                            .c_str(),
                        0, "", __LINE__, kLogWarningWithFileLine);

    Nuvra::MonoBehaviour* behaviour = CreateScriptableObjectBehaviour();
    if (behaviour == nullptr)
        return;
    behaviour->AssignScriptForClass(klass, object);
    FinishCreatedObject(*behaviour);
}

void FinishCreatedObject(Nuvra::Object& object)
{
    // OnAfterLoad comes last so that it finds the reset values in place; a reset after it could
    // overwrite what it had set up.
    object.Reset();
    object.SmartReset();
    object.OnAfterLoad(kLoadModeCreatedAtRunTime);
}
} // namespace Scripting
