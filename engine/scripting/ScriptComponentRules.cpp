/*
 * Answers the object model's questions when a script component is added: may it be added, what
 * must come with it, and which script object it gets. InstallScriptComponentRules hands over four
 * functions, and CheckScriptRules is the main one. It refuses unusable scripts, then a second
 * instance where one is allowed, then works through the required classes by calling
 * CheckAddComponent, which takes the same plan lists and so makes the check recursive. The
 * attribute queries are shared state, and a null query switches its rule off.
 */
#include "engine/scripting/ScriptComponentRules.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"

#include <strings.h>

#include <string>

namespace
{
// Both pointers start null, and CheckScriptRules tests each one before calling it.
ScriptComponentAttributeQueries gQueries = {};

// The object model keeps script classes opaque; here they are the runtime's classes.
ScriptingClassPtr ToClass(const ScriptingClass* opaque)
{
    return reinterpret_cast<ScriptingClassPtr>(const_cast<ScriptingClass*>(opaque));
}
const ScriptingClass* ToOpaque(ScriptingClassPtr klass)
{
    return reinterpret_cast<const ScriptingClass*>(klass);
}

// Returns false so that callers can write `return Fail(...)`. `error` is optional; without it the
// refusal stands but the text is lost.
bool Fail(EngineString* error, const std::string& text)
{
    if (error != nullptr)
        error->assign(text.c_str());
    return false;
}

bool IsOrDerives(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    // A null class matches nothing. That covers behaviours without a script class and engine
    // classes with no managed counterpart.
    return klass != nullptr && (klass == base || IsScriptingSubclassOf(klass, base));
}

// The refusal text of a script object that reports a problem, empty when it is usable.
std::string ScriptProblemText(const Nuvra::MonoScript& script, const char* name)
{
    const int32_t type = script.GetScriptType();
    // The only usable case: a behaviour class outside the editor. An editor script with a correct
    // type falls through to its own refusal below.
    if (type == kScriptTypeMonoBehaviourDerived && !script.IsEditorScript())
        return std::string();
    if (type == kScriptTypeClassNotFound)
        return Format("Can't add script behaviour %s. The scripts file name does not match the name of the class defined in the script!", name);
    // Tested before the switch, so an abstract class in an editor script gets the editor text, not
    // the abstract one.
    if (script.IsEditorScript())
        return Format("Can't add script behaviour %s because it is an editor script. To attach a script it needs to be outside the 'Editor' folder.", name);
    switch (type)
    {
    case kScriptTypeClassIsInterface:
        return Format("Can't add script behaviour %s. The script can't be an interface!", name);
    case kScriptTypeClassIsAbstract:
        return Format("Can't add script behaviour %s. The script class can't be abstract!", name);
    case kScriptTypeNotInitialized:
        return Format("Script %s has not finished compilation yet. Please wait until compilation of the script has finished and try again.", name);
    case kScriptTypeClassIsGeneric:
        return Format("Can't add script behaviour %s. Generic MonoBehaviours are not supported!", name);
    default:
        return Format("Can't add script behaviour %s. The script needs to derive from MonoBehaviour!", name);
    }
}

// The script class of a component (for behaviours) or the managed class mapped to its engine class.
ScriptingClassPtr ManagedClassOf(int32_t classID, ScriptingClassPtr scriptClass)
{
    // All script behaviours share one engine class id, so the id cannot tell them apart and the
    // script class has to be used.
    if (classID == Nuvra::MonoBehaviour::kClassID)
        return scriptClass;
    ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->ClassIDToScriptingClass(classID) : nullptr;
}

// Looks at the planned components first, then at those already on the game object. A derived class
// also satisfies the requirement: if Collider is required, a component whose managed class derives
// from Collider is enough. `required` must not be null; the caller skips null entries.
bool IsRequirementMet(Nuvra::GameObject& gameObject, const PlannedComponents& planned, ScriptingClassPtr required)
{
    for (const PlannedComponent& entry : planned)
        if (IsOrDerives(ManagedClassOf(entry.classID, ToClass(entry.scriptClass)), required))
            return true;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        const int32_t classID = gameObject.GetComponentClassIDAtIndex(i);
        ScriptingClassPtr scriptClass = nullptr;
        // The cast is valid only because the class id was compared first; for other components the
        // script class stays null and ManagedClassOf ignores it.
        if (classID == Nuvra::MonoBehaviour::kClassID)
            scriptClass = static_cast<Nuvra::MonoBehaviour&>(gameObject.GetComponentAtIndex(i)).GetScriptClass();
        if (IsOrDerives(ManagedClassOf(classID, scriptClass), required))
            return true;
    }
    return false;
}

bool CheckScriptRules(Nuvra::GameObject& gameObject, const ScriptingClass* opaque, PlannedComponents& additions,
                      PlannedComponents& planned, EngineString* error)
{
    ScriptingClassPtr klass = ToClass(opaque);
    const char* name = GetScriptingClassName(klass);
    ScriptingManager* manager = GetScriptingManagerPtr();
    // Without a manager or a script object the problem check is skipped, but the attribute rules
    // below still apply.
    if (manager != nullptr)
        if (const Nuvra::MonoScript* script = manager->FindScriptByClass(klass))
        {
            const std::string problem = ScriptProblemText(*script, name);
            if (!problem.empty())
                return Fail(error, problem);
        }

    if (gQueries.getDisallowMultipleClass != nullptr)
        if (ScriptingClassPtr single = gQueries.getDisallowMultipleClass(klass))
            for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            {
                if (gameObject.GetComponentClassIDAtIndex(i) != Nuvra::MonoBehaviour::kClassID)
                    continue;
                ScriptingClassPtr existing =
                    static_cast<Nuvra::MonoBehaviour&>(gameObject.GetComponentAtIndex(i)).GetScriptClass();
                if (!IsOrDerives(existing, single))
                    continue;
                std::string text = Format("Can't add '%s' to %s because a '%s' is already added to the game object!", name,
                                          gameObject.GetName(), GetScriptingClassName(existing));
                // The second line is added only when the blocking component is not of the
                // attribute's class itself. In the DoorA case it names Base, which explains why
                // two different classes collide.
                if (existing != single)
                    text += Format("\nA GameObject can only contain one '%s' component", GetScriptingClassName(single));
                return Fail(error, text);
            }

    if (gQueries.getRequiredComponentTypes == nullptr)
        return true;
    std::vector<ScriptingClassPtr> required;
    gQueries.getRequiredComponentTypes(klass, required);
    for (ScriptingClassPtr requiredClass : required)
    {
        // `planned` is read again for each requirement, so whatever an earlier CheckAddComponent
        // put there can satisfy a later one.
        if (requiredClass == nullptr || IsRequirementMet(gameObject, planned, requiredClass))
            continue;
        const char* nameSpace = GetScriptingClassNamespace(requiredClass);
        const int32_t engineClassID = ClassIDFromName(GetScriptingClassName(requiredClass));
        // The namespace is compared without regard to case. A name with no engine class id, or one
        // not derived from Component, goes on to the script branch.
        if (nameSpace != nullptr && strcasecmp(nameSpace, "NuvraEngine") == 0 && engineClassID >= 0 &&
            IsDerivedFrom(engineClassID, Nuvra::Component::kClassID))
        {
            // A refused requirement refuses the script as well, and `error` then comes from the
            // nested check.
            if (!CheckAddComponent(gameObject, engineClassID, nullptr, additions, planned, error))
                return false;
            continue;
        }
        // A required class that is neither an engine component nor backed by a script object is
        // passed over; it does not block the add.
        if (manager == nullptr || manager->FindScriptByClass(requiredClass) == nullptr)
            continue;
        if (!CheckAddComponent(gameObject, Nuvra::MonoBehaviour::kClassID, ToOpaque(requiredClass), additions, planned,
                               error))
            return false;
    }
    return true;
}

// `component` must be a MonoBehaviour, since the cast is unchecked. A known script object is
// assigned by instance id; otherwise the behaviour gets only the class.
void AssignScript(Nuvra::Component& component, const ScriptingClass* scriptClass, Nuvra::Object* script)
{
    auto& behaviour = static_cast<Nuvra::MonoBehaviour&>(component);
    if (script != nullptr)
        behaviour.AssignScript(script->GetInstanceID());
    else
        behaviour.AssignScriptForClass(ToClass(scriptClass));
}

Nuvra::Object* FindScriptForClass(const ScriptingClass* scriptClass)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    return manager != nullptr ? manager->FindScriptByClass(ToClass(scriptClass)) : nullptr;
}

const ScriptingClass* FindScriptClassByName(const char* name)
{
    ScriptingManager* manager = GetScriptingManagerPtr();
    const Nuvra::MonoScript* script = manager != nullptr ? manager->FindScriptByClassName(name) : nullptr;
    // A script object may be found and still have no class; the null then passes through ToOpaque
    // unchanged.
    return script != nullptr ? ToOpaque(script->GetScriptClass()) : nullptr;
}
} // namespace

void SetScriptComponentAttributeQueries(const ScriptComponentAttributeQueries& queries)
{
    // Copies the whole struct, so a later call replaces both queries, and a null member turns that
    // rule off again.
    gQueries = queries;
}

void InstallScriptComponentRules()
{
    // The hooks are matched by position, so their order must follow the struct's members.
    SetAddComponentScriptHooks({&CheckScriptRules, &AssignScript, &FindScriptForClass, &FindScriptClassByName});
}
