/*
 * Ties an engine behaviour to an instance of a managed script class and turns engine events into
 * calls on it. Script assignment ends in CreateScriptInstance, which takes a script cache,
 * publishes it as the method table and connects a managed object; life-cycle and per-frame methods
 * then find their entries there by fixed index. AddToManager links the list nodes and runs Awake
 * and OnEnable, and RemoveFromManager reverses that. Script code may destroy the behaviour, so
 * callers hold the managed instance in a local and test it before going on. The hooks at the end
 * serve loading, cloning, wake order and asset collection.
 */
#include "engine/scripting/MonoBehaviour.h"

#include "engine/core/Interfaces/IAudio.h"
#include "engine/core/Interfaces/IIMGUI.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/BehaviourManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/FixedBehaviourManager.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/LateBehaviourManager.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/ImageFilters.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/scripting/NativeCoroutine.h"
#include "engine/scripting/ManagedHandle.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/MonoScriptCache.h"
#include "engine/scripting/ScriptCoroutines.h"
#include "engine/scripting/ScriptMessages.h"
#include "engine/scripting/ScriptingExceptions.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "engine/scripting/ScriptingInvocationNoArgs.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/internal/CommonClass.h"
#include "engine/scripting/fields/ScriptFieldTransfer.h"
#include "engine/serialize/CloneObject.h"
#include "engine/serialize/CollectUnusedAssets.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/PostLoadWakeQueue.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/System/Exception.h"

#include <cstring>

namespace Nuvra
{
namespace
{
// Mode bits and delay of the one-time start step's delayed call: due at once, run by the next
// pass of the fixed, dynamic or start-up frame.
constexpr int32_t kStartStepMode = 7;
constexpr float kStartStepDelay = -10.0f;
// OnAfterLoad's flag for loads that applied animated properties.
constexpr int kLoadModeAnimatedProperties = 16;
constexpr int kLogMissing = 512;

// Takes the managed instance instead of the behaviour because the behaviour itself may be freed
// once script code has run. The wrapper outlives it, and its native pointer is cleared when the
// native object goes, so a local copy of the reference can still answer.
bool StillAlive(ScriptingObjectPtr instance)
{
    return instance != nullptr && GetCachedPtrFromScriptingWrapper(instance) != nullptr;
}

// The delayed call is registered by instance id, so the object may be gone or null by the time it
// runs. RunStartStep then does nothing if another entry has already started the behaviour.
void DelayedStartStep(Object* object, void*)
{
    if (object != nullptr && object->IsMonoBehaviour())
        static_cast<MonoBehaviour*>(object)->RunStartStep();
}

// Turns an object of another class into null, so that a wrong script reference is handled like a
// missing one.
MonoScript* AsMonoScript(Object* object)
{
    return IsObjectDerivedFrom(object, MonoScript::kClassID) ? static_cast<MonoScript*>(object) : nullptr;
}

} // namespace

// The list nodes get their owner here but join no list before AddToManager. m_Started and
// m_AwakeCalled begin at 0 and are what lets the start step and Awake run a single time.
MonoBehaviour::MonoBehaviour(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode),
      m_Started(0),
      m_AwakeCalled(0),
      m_ScriptInstanceID(0),
      m_MethodTable(nullptr),
      m_UpdateNode(this),
      m_LateUpdateNode(this),
      m_FixedUpdateNode(this),
      m_ScriptCache(nullptr),
      m_RenderObjectNode(this),
      m_UseGUILayout(1),
      m_BeingDestroyed(0),
      m_GUINode(this),
      m_GUIStateBlock(nullptr)
{
}

MonoBehaviour::~MonoBehaviour()
{
    // Records still listed must not reach back into this behaviour once it is freed.
    m_Coroutines.DetachAll();
    UnlinkNodes();
    DestroyGUIStateBlock(m_GUIStateBlock);
    // CleanupBeforeDestroy and ReleaseScriptInstance null this pointer when they drop the
    // reference, so it is given back once whichever of them ran before.
    if (m_ScriptCache != nullptr)
        m_ScriptCache->DropReference();
}

// ---- Object / Component / Behaviour operations ----

void MonoBehaviour::CleanupBeforeDestroy()
{
    UnlinkNodes();
    if (m_AudioCustomFilter != nullptr)
    {
        if (IAudio* audio = GetIAudio())
            audio->DeleteCustomFilter(m_AudioCustomFilter);
        m_AudioCustomFilter = nullptr;
    }
    // The method table is the same object as the script cache, so it is cleared before the
    // reference is dropped; otherwise it could point at a freed cache.
    m_MethodTable = nullptr;
    if (m_ScriptCache != nullptr)
    {
        m_ScriptCache->DropReference();
        m_ScriptCache = nullptr;
    }
    Behaviour::CleanupBeforeDestroy();
}

void MonoBehaviour::Reset() {}

// The game object's name wins. m_Name serves behaviours that have no game object.
const char* MonoBehaviour::GetName() const
{
    return GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetName() : m_Name.c_str();
}

void MonoBehaviour::SetName(const char* name)
{
    if (GetGameObjectPtr() != nullptr)
    {
        GetGameObjectPtr()->SetName(name);
        return;
    }
    // A null name is stored as an empty one.
    const char* text = name != nullptr ? name : "";
    if (std::strcmp(m_Name.c_str(), text) != 0)
        m_Name = text;
}

bool MonoBehaviour::IsGameObjectActive() const
{
    return GetGameObjectPtr() != nullptr && GetGameObjectPtr()->IsActiveInHierarchy();
}

void MonoBehaviour::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    // The transfer works on a copy. Reading straight into m_ScriptInstanceID would hide whether
    // the script changed, and the old instance would stay bound under the new id.
    int32_t scriptID = m_ScriptInstanceID;
    TransferPPtr(transfer, "m_Script", "PPtr<MonoScript>", scriptID, 0);
    TransferField(transfer, "m_Name", m_Name, 1);
    // An unchanged id goes to AssignScript, which keeps the current instance and at most logs a
    // missing script. A changed id is resolved here and rebinds the behaviour.
    if (transfer.IsReading() || transfer.WritesRemapResults())
    {
        // A loading thread finds scripts it produced but has not integrated yet.
        if (scriptID == m_ScriptInstanceID)
            AssignScript(scriptID, nullptr);
        else
            AssignResolvedScript(scriptID, AsMonoScript(PPtrBase::DereferenceDuringTransfer(transfer, scriptID)),
                                 nullptr);
    }
    // This has to follow the script assignment, because the bound class decides which script
    // fields exist. Without an instance or a method table the script's fields are skipped.
    ScriptingObjectPtr instance = GetInstance();
    if (instance != nullptr && m_MethodTable != nullptr)
        TransferScriptFields(transfer, instance, GetScriptClass(), m_ScriptCache);
}

// Builds a bit mask of the physics, rendering and animation messages the script handles. Several
// messages may share a bit: a script with OnCollisionExit and OnTriggerStay gives 2 | 512 = 514,
// and adding OnCollisionEnter changes nothing.
uint32_t MonoBehaviour::GetSupportedMessages()
{
    if (GetInstance() == nullptr || m_MethodTable == nullptr)
        return 0;
    // The built-in messages' identifiers hold the ids the registry gave their names, so no name
    // is looked up here (this runs for every behaviour a hierarchy change reaches).
    struct Bit
    {
        const MessageIdentifier* message;
        uint32_t bit;
    };
    static const Bit kBits[] = {
        {&kOnCollisionStay, 1},       {&kOnCollisionEnter, 2},   {&kOnCollisionExit, 2},
        {&kOnWillRenderObject, 16},   {&kOnAnimatorMove, 64},    {&kOnAnimatorIK, 128},
        {&kOnCollisionEnter2D, 256},  {&kOnCollisionExit2D, 256}, {&kOnCollisionStay2D, 256},
        {&kOnTriggerStay, 512},
    };
    uint32_t mask = 0;
    for (const Bit& entry : kBits)
    {
        const int32_t id = entry.message->messageID;
        // A negative id means that the message has no registered id, so it must not be used as a
        // lookup key.
        if (id >= 0 && m_MethodTable->GetMessageMethod(id) != nullptr)
            mask |= entry.bit;
    }
    return mask;
}

// Coroutines are stopped here and not in RemoveFromManager. They go first, while the behaviour is
// still in its active state.
void MonoBehaviour::Deactivate(int operation)
{
    Scripting::StopAllCoroutines(*this);
    Behaviour::Deactivate(operation);
}

// ---- Script assignment ----

void MonoBehaviour::AssignScript(int32_t scriptInstanceID, ScriptingObjectPtr existingInstance)
{
    // Assigning the id already held keeps the instance and its field values; a missing class is
    // merely logged.
    if (scriptInstanceID == m_ScriptInstanceID)
    {
        if (GetScriptClass() == nullptr)
            LogForBehaviour("The referenced script on this Behaviour is missing!", kLogMissing);
        return;
    }
    AssignResolvedScript(scriptInstanceID, AsMonoScript(PPtrBase::Dereference(scriptInstanceID)), existingInstance);
}

void MonoBehaviour::AssignScriptFromLoad(int32_t scriptInstanceID, MonoScript* script)
{
    AssignResolvedScript(scriptInstanceID, script, nullptr);
}

void MonoBehaviour::AssignResolvedScript(int32_t scriptInstanceID, MonoScript* script,
                                         ScriptingObjectPtr existingInstance)
{
    // The id is stored even when the script could not be resolved, so the reference is not lost on
    // the next write. It must also precede the binding, because CreateScriptInstance finds the
    // script through GetScript, which reads this id.
    m_ScriptInstanceID = scriptInstanceID;
    ScriptingClassPtr klass = script != nullptr ? script->GetScriptClass() : nullptr;
    BindScriptClass(klass, existingInstance);
}

// Swaps the script class while the behaviour is out of the managers. RemoveFromManager has to run
// with the old method table, since it calls the old OnDisable and rebuilds the old image filter,
// and AddToManager has to see the new table to choose which lists to join.
void MonoBehaviour::BindScriptClass(ScriptingClassPtr klass, ScriptingObjectPtr existingInstance)
{
    const bool wasAdded = IsAddedToManagers();
    if (wasAdded)
        RemoveFromManager();
    CreateScriptInstance(klass, existingInstance);
    if (wasAdded)
        AddToManager();
}

// Binds by class when the caller has no script id. If a script object with a valid type and a
// class is found, the assignment goes through its id, so that the reference can be stored.
// Otherwise, also after either error message, the class is bound directly and m_ScriptInstanceID
// stays as it was.
void MonoBehaviour::AssignScriptForClass(ScriptingClassPtr klass, ScriptingObjectPtr existingInstance)
{
    if (klass == nullptr)
    {
        AssignScript(m_ScriptInstanceID, existingInstance);
        return;
    }
    ScriptingManager* manager = GetScriptingManagerPtr();
    MonoScript* script = manager != nullptr ? manager->FindScriptByClass(klass) : nullptr;
    if (script != nullptr)
    {
        const int32_t type = script->GetScriptType();
        if (!MonoScriptCache::IsValidScriptType(type))
        {
            ReportEngineMessage(Format("Instance of %s couldn't be created. The the script class needs to derive from "
                                       "ScriptableObject.",
                                       GetScriptingClassName(klass))
                                    .c_str(),
                                0, "", 0, kLogError, 0);
        }
        else if (script->GetScriptClass() != nullptr)
        {
            AssignScript(script->GetInstanceID(), existingInstance);
            return;
        }
        else
        {
            ReportEngineMessage(Format("Instance of %s couldn't be created. All script needs to successfully compile "
                                       "first!",
                                       GetScriptingClassName(klass))
                                    .c_str(),
                                0, "", 0, kLogError, 0);
        }
    }
    BindScriptClass(klass, existingInstance);
}

// Takes over the script or class but no field values: a null existing instance makes the binding
// create a new one.
void MonoBehaviour::CopyScriptFrom(const MonoBehaviour& other)
{
    if (other.GetScript() != nullptr)
        AssignScript(other.GetScriptInstanceID(), nullptr);
    else
        AssignScriptForClass(other.GetScriptClass(), nullptr);
}

// Connects both directions, wrapper to object and object to wrapper, under the object table lock,
// so that code holding the same lock does not see a half-connected pair.
void MonoBehaviour::ConnectInstance(ScriptingObjectPtr instance)
{
    Object::TableAutoLock lock;
    SetCachedPtrOnScriptingWrapper(instance, static_cast<Object*>(this));
    SetInstanceIDOnScriptingWrapper(instance, GetInstanceID());
    SetCachedScriptingObject(instance);
}

// Replaces the managed side of the behaviour: it releases the old instance and cache, acquires the
// cache for the class, then connects the given instance or constructs one. On failure it returns
// with no instance, which the other methods treat as nothing to call.
void MonoBehaviour::CreateScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr existingInstance)
{
    ReleaseScriptInstance();

    MonoScript* script = GetScript();
    // A loaded script object decides the class; the parameter counts when there is none.
    ScriptingClassPtr used = script != nullptr ? script->GetScriptClass() : klass;
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (manager == nullptr)
        return;
    MonoScriptCache* cache = manager->AcquireScriptCache(used, GetInstanceID());
    if (cache == nullptr)
        return;
    // This reference is paired with the DropReference in ReleaseScriptInstance,
    // CleanupBeforeDestroy or the destructor.
    cache->AddReference();
    m_ScriptCache = cache;

    const int32_t type = cache->GetScriptType();
    // With an invalid type the cache is kept, so GetScriptClass and GetScriptType still answer.
    // The method table stays null, which makes GetMethod return null and keeps script entries from
    // running.
    if (!MonoScriptCache::IsValidScriptType(type))
    {
        const EngineString name = ScriptDisplayName();
        LogForBehaviour(MonoScriptCache::ScriptTypeMessage(type, name.c_str()).c_str(), kLogMissing);
        return;
    }
    m_MethodTable = cache;

    // An instance handed in is connected as it is; its constructor is not run here.
    if (existingInstance != nullptr)
    {
        ConnectInstance(existingInstance);
        return;
    }
    ScriptingObjectPtr instance = CreateScriptingObject(cache->GetClass());
    if (instance != nullptr)
    {
        // Connecting comes before the constructor, so that constructor code can already reach the
        // native object.
        ConnectInstance(instance);
        // A constructor that threw has torn its object down again: no life-cycle call may reach
        // it, so the behaviour keeps no instance, as when none could be made.
        if (CallDefaultConstructor(instance, GetInstanceID()))
            return;
        SetCachedScriptingObject(nullptr);
    }
    const std::string message =
        Format("The script behaviour '%s' could not be instantiated!", ScriptDisplayName().c_str());
    LogForBehaviour(message.c_str(), kLogMissing);
}

// Drops the instance and the cache but leaves the script id and the life-cycle flags alone. After
// a rebind AddToManager therefore does not run Awake a second time on the new instance.
void MonoBehaviour::ReleaseScriptInstance()
{
    if (GetCachedScriptingObject() != nullptr)
        SetCachedScriptingObject(nullptr);
    m_MethodTable = nullptr;
    if (m_ScriptCache != nullptr)
    {
        m_ScriptCache->DropReference();
        m_ScriptCache = nullptr;
    }
}

// Resolves the id on demand instead of holding a pointer, so the result may be null although an id
// is set.
MonoScript* MonoBehaviour::GetScript() const
{
    if (m_ScriptInstanceID == 0)
        return nullptr;
    Object* object = Object::IDToPointer(m_ScriptInstanceID);
    return IsObjectDerivedFrom(object, MonoScript::kClassID) ? static_cast<MonoScript*>(object) : nullptr;
}

ScriptingClassPtr MonoBehaviour::GetScriptClass() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetClass() : nullptr;
}

EngineString MonoBehaviour::ScriptClassName() const
{
    if (MonoScript* script = GetScript())
        return script->GetClassName();
    if (ScriptingClassPtr klass = GetScriptClass())
        return GetScriptingClassName(klass);
    return EngineString();
}

// Builds the name used in log messages. Without a script object it joins namespace and class,
// giving "Game.Player" for class Player in namespace Game and plain "Player" when the namespace is
// empty.
EngineString MonoBehaviour::ScriptDisplayName() const
{
    if (MonoScript* script = GetScript())
        return script->GetFullName();
    ScriptingClassPtr klass = GetScriptClass();
    if (klass == nullptr)
        return EngineString();
    const char* nameSpace = GetScriptingClassNamespace(klass);
    EngineString name;
    if (nameSpace != nullptr && nameSpace[0] != '\0')
    {
        name = nameSpace;
        name += ".";
    }
    name += GetScriptingClassName(klass);
    return name;
}

// Without a script object the order is 0.
int32_t MonoBehaviour::GetExecutionOrder() const
{
    MonoScript* script = GetScript();
    return script != nullptr ? script->GetExecutionOrder() : 0;
}

int MonoBehaviour::GetScriptType() const
{
    return m_ScriptCache != nullptr ? m_ScriptCache->GetScriptType() : kScriptTypeMissing;
}

// True for a persistent state-machine behaviour whose class is not shared between animators. Such
// an object serves as a pattern: AddToManager, OnAfterLoad and the per-frame entries leave its
// script methods uncalled.
bool MonoBehaviour::IsTemplate() const
{
    return m_ScriptCache != nullptr && m_ScriptCache->IsStateMachineBehaviour() &&
           !m_ScriptCache->IsSharedBetweenAnimators() && IsPersistent();
}

// ---- Instance and calls ----

ScriptingObjectPtr MonoBehaviour::GetInstance() const
{
    return static_cast<ScriptingObjectPtr>(GetCachedScriptingObject());
}

bool MonoBehaviour::IsInstanceAlive() const
{
    return StillAlive(GetInstance());
}

// Returns null both for an entry the script lacks and for a missing method table. InvokeEntry
// accepts that null, so callers can chain the two without a test.
ScriptingMethodPtr MonoBehaviour::GetMethod(int index) const
{
    return m_MethodTable != nullptr ? m_MethodTable->GetMethod(index) : nullptr;
}

int32_t MonoBehaviour::GetMethodCount() const
{
    return m_MethodTable != nullptr ? m_MethodTable->GetMethodCount() : 0;
}

bool MonoBehaviour::InvokeEntry(ScriptingMethodPtr method)
{
    ScriptingObjectPtr ignored = nullptr;
    return InvokeEntry(method, ignored);
}

// True means that the method ran without an exception. A missing method or instance also gives
// false, so a caller that must tell these apart, such as RunAwake, tests the method first. No
// member is touched after the invocation, since the script may have destroyed the behaviour.
bool MonoBehaviour::InvokeEntry(ScriptingMethodPtr method, ScriptingObjectPtr& result)
{
    result = nullptr;
    ScriptingObjectPtr instance = GetInstance();
    if (method == nullptr || instance == nullptr)
        return false;
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = instance;
    invocation.objectInstanceIDContextForException = GetInstanceID();
    invocation.logException = 1;
    ScriptingExceptionPtr exception = nullptr;
    result = invocation.Invoke(&exception);
    return exception == nullptr;
}

// Searches the class at call time, so the name may be one that has no index in the method table.
bool MonoBehaviour::InvokeByName(const char* name)
{
    ScriptingClassPtr klass = GetScriptClass();
    if (klass == nullptr || GetInstance() == nullptr)
        return false;
    ScriptingMethodPtr method = FindScriptingMethod(klass, name, -1, kScriptingMethodNoParameters);
    return method != nullptr && InvokeEntry(method);
}

ScriptingMethodPtr MonoBehaviour::LookupMessageMethod(const char* name) const
{
    ScriptingClassPtr klass = GetScriptClass();
    if (klass == nullptr || GetInstance() == nullptr)
        return nullptr;
    return FindScriptingMethod(klass, name, -1, kScriptingMethodInstanceOnly);
}

void MonoBehaviour::LogForBehaviour(const char* message, int mode) const
{
    ReportEngineMessage(message, 0, "", 0, mode, GetInstanceID());
}

// ---- Life cycle ----

void MonoBehaviour::RunAwake()
{
    // Set before the call, so that script code which disables and enables the behaviour inside
    // Awake does not run it again.
    m_AwakeCalled = 1;
    ScriptingMethodPtr awake = GetMethod(kScriptMethodAwake);
    if (awake == nullptr)
        return;
    // Taken before the call: if Awake destroys the object, this local still tells, and SetEnabled
    // is not called on a freed behaviour.
    ScriptingObjectPtr instance = GetInstance();
    const bool succeeded = InvokeEntry(awake);
    // An Awake that threw leaves the behaviour disabled, and AddToManager then stops before
    // OnEnable.
    if (!succeeded && StillAlive(instance))
        SetEnabled(false);
}

void MonoBehaviour::CallCoroutineEntry(int index)
{
    ScriptingMethodPtr method = GetMethod(index);
    if (method == nullptr)
        return;
    ScriptingObjectPtr returned = nullptr;
    // A null result, as from a method returning nothing, or an exception ends the matter here. A
    // returned object is handed on to be run as a coroutine.
    if (InvokeEntry(method, returned) && returned != nullptr)
        Scripting::StartCoroutineFromMethod(*this, method, returned);
}

// Runs the two one-time entries, Main before Start. It is reached from the delayed call or from
// the first per-frame, GUI or image filter call, whichever comes first; the flag makes the later
// ones return at once.
void MonoBehaviour::RunStartStep()
{
    if (m_Started != 0)
        return;
    // Set before script code runs, so that an entry triggered from inside Main or Start does not
    // begin the step again.
    m_Started = 1;
    ScriptingObjectPtr instance = GetInstance();
    CallCoroutineEntry(kScriptMethodCoroutineMain);
    if (!StillAlive(instance))
        return;
    CallCoroutineEntry(kScriptMethodCoroutineStart);
}

// Decides after a load which life-cycle calls happen here and which are left to AddToManager.
// Where the instance survives, or there was none, the base operation runs last; once the instance
// has been destroyed, the method returns without touching members.
void MonoBehaviour::OnAfterLoad(int mode)
{
    if (GetGameObjectPtr() != nullptr)
        GetGameObjectPtr()->UpdateSupportedMessages();
    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr)
    {
        Behaviour::OnAfterLoad(mode);
        return;
    }
    const bool isTemplate = IsTemplate();
    const bool active = IsGameObjectActive();
    if ((mode & kLoadModeAnimatedProperties) != 0 && !isTemplate && active)
    {
        InvokeEntry(GetMethod(kScriptMethodOnDidApplyAnimationProperties));
        if (!StillAlive(instance))
            return;
    }
    // An enabled behaviour on an active object gets its Awake and OnEnable from AddToManager, so
    // running them here would call OnEnable twice.
    if (!isTemplate && GetEnabled() && active)
    {
        Behaviour::OnAfterLoad(mode);
        return;
    }
    // A disabled component on an active object gets Awake alone. A scriptable object has no active
    // game object, so awakeNow is false for it, but enableNow is true and it gets Awake followed
    // by OnEnable.
    const bool awakeNow = !isTemplate && m_AwakeCalled == 0 && active;
    bool enableNow = false;
    if (m_AwakeCalled == 0 && m_ScriptCache != nullptr)
    {
        // This is the exact opposite of the last two conditions in IsTemplate, so templates are
        // left out.
        if (m_ScriptCache->IsStateMachineBehaviour())
            enableNow = m_ScriptCache->IsSharedBetweenAnimators() || !IsPersistent();
        else
            enableNow = m_ScriptCache->GetScriptType() == kScriptTypeScriptableObjectDerived ||
                        m_ScriptCache->GetScriptType() == kScriptTypeValidOther;
    }
    if (!awakeNow && !enableNow)
    {
        Behaviour::OnAfterLoad(mode);
        return;
    }
    RunAwake();
    if (!StillAlive(instance))
        return;
    if (enableNow)
    {
        InvokeEntry(GetMethod(kScriptMethodOnEnable));
        if (!StillAlive(instance))
            return;
    }
    Behaviour::OnAfterLoad(mode);
}

// Nothing is queued for a script without Start and Main. m_Started then stays 0 until the first
// per-frame, GUI or image filter call sets it.
void MonoBehaviour::ScheduleStartStep()
{
    if (GetMethod(kScriptMethodCoroutineStart) == nullptr && GetMethod(kScriptMethodCoroutineMain) == nullptr)
        return;
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->CallDelayed(&DelayedStartStep, GetInstanceID(), nullptr, nullptr, kStartStepMode, kStartStepDelay, 0.0f);
}

void MonoBehaviour::CancelStartStep()
{
    // Uses the same test and the same function and instance id as ScheduleStartStep, so it
    // withdraws exactly the call queued there.
    if (GetMethod(kScriptMethodCoroutineStart) == nullptr && GetMethod(kScriptMethodCoroutineMain) == nullptr)
        return;
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->CancelCallDelayed(GetInstanceID(), &DelayedStartStep, nullptr, nullptr);
}

// Brings the behaviour to life in a fixed order: queue the start step, link the nodes for the
// entries the script has, run Awake if still due, run OnEnable, then attach the image and audio
// filters. After each script call it stops if the object was destroyed or disabled.
void MonoBehaviour::AddToManager()
{
    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr || IsTemplate())
        return;
    if (m_Started == 0)
        ScheduleStartStep();

    // The nodes are linked before script code runs. If Awake or OnEnable disables the behaviour,
    // RemoveFromManager finds them linked and can take them out; linking afterwards would leave a
    // disabled behaviour in the lists.
    const int32_t order = GetExecutionOrder();
    if (GetMethod(kScriptMethodUpdate) != nullptr)
        GetBehaviourManager().AddBehaviour(m_UpdateNode, order);
    if (GetMethod(kScriptMethodFixedUpdate) != nullptr)
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, order);
    if (GetMethod(kScriptMethodLateUpdate) != nullptr)
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, order);
    if (GetMethod(kScriptMethodOnRenderObject) != nullptr)
    {
        // The node may still stand in a list, so it is taken out before being added again.
        m_RenderObjectNode.Unlink();
        GetRenderManager().AddOnRenderObject(m_RenderObjectNode);
    }
    if (GetMethod(kScriptMethodOnGUI) != nullptr)
        if (IIMGUI* imgui = GetIIMGUI())
            imgui->AddGUIScript(m_GUINode);

    if (m_AwakeCalled == 0)
    {
        RunAwake();
        // The enabled test covers an Awake that threw or switched the behaviour off itself; in
        // both cases OnEnable must not follow.
        if (!StillAlive(instance) || !GetEnabled())
            return;
    }
    if (GetMethod(kScriptMethodOnEnable) != nullptr && IsGameObjectActive())
    {
        InvokeEntry(GetMethod(kScriptMethodOnEnable));
        if (!StillAlive(instance) || !GetEnabled())
            return;
    }
    // Comes after the script calls, so that a behaviour disabled by them adds no filter.
    if (Camera* camera = GetImageFilterCamera())
        camera->AddImageFilter(MakeImageFilter());
    if (EnsureAudioFilterUnit() != nullptr)
        BypassAudioFilter(false);
}

// Looks up the sound unit without creating a filter, unlike EnsureAudioFilterUnit; null stands for
// no audio module or no filter.
void* MonoBehaviour::AudioFilterUnit() const
{
    IAudio* audio = GetIAudio();
    return audio == nullptr || m_AudioCustomFilter == nullptr ? nullptr : audio->GetCustomFilterDSP(m_AudioCustomFilter);
}

// Creates the filter on first need and reuses it afterwards. Disabling the behaviour only bypasses
// the unit, so enabling it again finds the same filter, which lives until CleanupBeforeDestroy
// deletes it.
void* MonoBehaviour::EnsureAudioFilterUnit()
{
    IAudio* audio = GetIAudio();
    if (audio == nullptr)
        return nullptr;
    if (m_AudioCustomFilter == nullptr)
    {
        const GameObject* gameObject = GetGameObjectPtr();
        // A new filter needs an OnAudioFilterRead entry and an active game object; a filter that
        // already exists skips these tests.
        if (GetMethod(kScriptMethodOnAudioFilterRead) == nullptr || gameObject == nullptr ||
            !gameObject->IsActiveInHierarchy())
            return nullptr;
        m_AudioCustomFilter = audio->CreateCustomFilter(this);
        if (m_AudioCustomFilter == nullptr)
            return nullptr;
    }
    return audio->GetOrCreateCustomFilterDSP(m_AudioCustomFilter);
}

void MonoBehaviour::BypassAudioFilter(bool bypass)
{
    if (IAudio* audio = GetIAudio())
        if (void* unit = AudioFilterUnit())
            audio->SetDSPBypass(unit, bypass);
}

// Null unless the script has OnRenderImage and a Camera is found through its own game object, so
// AddToManager and RemoveFromManager can use the result as their whole condition.
Camera* MonoBehaviour::GetImageFilterCamera() const
{
    const GameObject* gameObject = GetGameObjectPtr();
    if (GetMethod(kScriptMethodOnRenderImage) == nullptr || gameObject == nullptr)
        return nullptr;
    return gameObject->QueryComponent<Camera>();
}

// Builds the filter description afresh for both adding and removing. The two agree as long as the
// method table is the same, which is one reason BindScriptClass removes the behaviour before it
// swaps the script.
ImageFilter MonoBehaviour::MakeImageFilter()
{
    ImageFilter filter;
    filter.owner = this;
    filter.render = &MonoBehaviour::ImageFilterCallback;
    // The flags are attributes of the OnRenderImage method.
    ScriptingMethodPtr method = GetMethod(kScriptMethodOnRenderImage);
    const ScriptingClassPtr toLDR = CommonClass(kCommonClass_ImageEffectTransformsToLDR);
    const ScriptingClassPtr opaque = CommonClass(kCommonClass_ImageEffectOpaque);
    // If the attribute's class is not available, the flag is simply false.
    filter.transformsToLDR = method != nullptr && toLDR != nullptr && ScriptingMethodHasAttribute(method, toLDR);
    filter.afterOpaque = method != nullptr && opaque != nullptr && ScriptingMethodHasAttribute(method, opaque);
    return filter;
}

void MonoBehaviour::ImageFilterCallback(Object* owner, RenderTexture* source, RenderTexture* destination)
{
    // The cast relies on the owner being the behaviour that MakeImageFilter stored next to this
    // callback.
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(owner);
    ScriptingObjectPtr instance = behaviour->GetInstance();
    if (instance == nullptr || behaviour->IsTemplate())
        return;
    // Rendering may come before the first update, so the start step is run here when still due;
    // OnRenderImage must not precede Start.
    if (behaviour->m_Started == 0)
    {
        behaviour->RunStartStep();
        if (!StillAlive(instance))
            return;
    }
    ScriptingMethodPtr method = behaviour->GetMethod(kScriptMethodOnRenderImage);
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    // Read again instead of using the local, because the start step may have bound another
    // instance.
    invocation.object = behaviour->GetInstance();
    invocation.objectInstanceIDContextForException = behaviour->GetInstanceID();
    invocation.logException = 1;
    // Source then destination is the parameter order of the script method.
    invocation.AddObject(Scripting::WrapperForObject(source));
    invocation.AddObject(Scripting::WrapperForObject(destination));
    ScriptingExceptionPtr exception = nullptr;
    invocation.Invoke(&exception);
}

// Called without regard to which nodes were linked, and again by cleanup and the destructor, so it
// relies on Unlink accepting a node that stands in no list.
void MonoBehaviour::UnlinkNodes()
{
    m_UpdateNode.Unlink();
    m_FixedUpdateNode.Unlink();
    m_LateUpdateNode.Unlink();
    m_RenderObjectNode.Unlink();
    m_GUINode.Unlink();
}

void MonoBehaviour::RemoveFromManager()
{
    // Unlinking comes before OnDisable: the script may destroy the behaviour there, and no list
    // may still hold its nodes.
    UnlinkNodes();
    ScriptingObjectPtr instance = GetInstance();
    if (instance != nullptr)
        if (Camera* camera = GetImageFilterCamera())
            camera->RemoveImageFilter(MakeImageFilter());
    if (instance == nullptr || IsTemplate())
        return;
    // OnDisable is sent only after Awake has run, so a script is not told to shut down what it
    // never set up.
    if (m_AwakeCalled != 0)
    {
        InvokeEntry(GetMethod(kScriptMethodOnDisable));
        if (!StillAlive(instance))
            return;
        InvokeEntry(GetMethod(kScriptMethodOnDisableINTERNAL));
        if (!StillAlive(instance))
            return;
    }
    // A start step that has not run is withdrawn; AddToManager queues it again while m_Started is
    // 0.
    CancelStartStep();
    BypassAudioFilter(true);
}

void MonoBehaviour::WillDestroyComponent()
{
    // OnDisable and OnDestroy below may try to destroy the same behaviour again. The flag turns
    // that nested attempt into an error message instead of a second round of calls.
    if (m_BeingDestroyed != 0)
    {
        ReportEngineMessage("DestroyImmediate should not be called on the same game object when destroying a "
                            "MonoBehaviour",
                            0, "", 0, kLogError, 0);
        return;
    }
    m_BeingDestroyed = 1;
    ScriptingObjectPtr instance = GetInstance();
    // Without an earlier Awake there is no OnDestroy either.
    if (instance == nullptr || m_AwakeCalled == 0)
        return;
    const int type = GetScriptType();
    // These kinds get OnEnable from OnAfterLoad and not by joining the managers, so their matching
    // OnDisable is sent here. For components RemoveFromManager sends it.
    if (type == kScriptTypeScriptableObjectDerived || type == kScriptTypeValidOther)
    {
        InvokeEntry(GetMethod(kScriptMethodOnDisable));
        if (!StillAlive(instance))
            return;
        InvokeEntry(GetMethod(kScriptMethodOnDisableINTERNAL));
        if (!StillAlive(instance))
            return;
    }
    InvokeEntry(GetMethod(kScriptMethodOnDestroy));
}

namespace
{
// The argument list of a call without arguments (never written: an invoker only reads the slots
// of the parameters it has).
void* gNoArguments[1] = {nullptr};
} // namespace

// A per-frame entry is a method without parameters (the script cache refuses others, and its
// result is not used): it is called through its direct entry, or through its invoker with an empty
// argument list when it has none. A managed exception is caught here and logged against the
// behaviour, as the no-argument invocation does.
__attribute__((always_inline)) inline void MonoBehaviour::CallPerFrameMethod(ScriptingMethodPtr method,
                                                                             ScriptingObjectPtr instance)
{
    try
    {
        if (Runtime::NoArgumentEntry entry = method->GetNoArgumentEntry())
            entry(instance);
        else
            method->GetInvoker()(instance, gNoArguments);
    }
    catch (System::Exception* exception)
    {
        LogScriptingException(exception, GetInstanceID(), "");
    }
}

// The per-frame entry in full: nothing for templates or without an instance, the one-time start
// step when still due, then the entry when it exists and the game object is active.
__attribute__((noinline)) void MonoBehaviour::RunPerFrameEntryInFull(int index)
{
    ScriptingObjectPtr instance = GetInstance();
    if (instance == nullptr || IsTemplate())
        return;
    if (m_Started == 0)
    {
        RunStartStep();
        if (!StillAlive(instance))
            return;
        // The start step may have bound another script, so the instance is fetched again and the
        // method is looked up after it.
        instance = GetInstance();
        if (instance == nullptr)
            return;
    }
    ScriptingMethodPtr method = GetMethod(index);
    // Activity is tested after the start step, because Start may have deactivated the game object.
    if (method == nullptr || !IsGameObjectActive())
        return;
    CallPerFrameMethod(method, instance);
}

// The per-frame entries run once per behaviour and pass: kept inline in each of them. The common
// case is told by a few bytes of the behaviour, its script cache and its game object: started, a
// method table (which is then the script cache, of a valid script type and so with every fixed
// entry), a class that is no state-machine behaviour (so the behaviour is no template) and a game
// object whose activity is known. Anything else takes the full entry, which decides alike.
__attribute__((always_inline)) inline void MonoBehaviour::RunPerFrameEntry(int index)
{
    const MonoScriptCache* table = m_MethodTable;
    ScriptingObjectPtr instance = GetInstance();
    if (table == nullptr || instance == nullptr || m_Started == 0 || table->IsStateMachineBehaviour()) [[unlikely]]
    {
        RunPerFrameEntryInFull(index);
        return;
    }
    ScriptingMethodPtr method = table->GetFixedMethod(static_cast<ScriptMethodIndex>(index));
    const GameObject* gameObject = GetGameObjectPtr();
    if (method == nullptr || gameObject == nullptr)
        return;
    const uint8_t active = gameObject->GetActiveCacheInternal();
    if (active == 0)
        return;
    // The cached state has not been worked out yet; the full entry asks IsActiveInHierarchy
    // instead.
    if (active == GameObject::kActiveCacheUnknown) [[unlikely]]
    {
        RunPerFrameEntryInFull(index);
        return;
    }
    CallPerFrameMethod(method, instance);
}

void MonoBehaviour::Update()
{
    RunPerFrameEntry(kScriptMethodUpdate);
}

void MonoBehaviour::FixedUpdate()
{
    RunPerFrameEntry(kScriptMethodFixedUpdate);
}

void MonoBehaviour::LateUpdate()
{
    RunPerFrameEntry(kScriptMethodLateUpdate);
}

void MonoBehaviour::InvokeRenderObject()
{
    RunPerFrameEntry(kScriptMethodOnRenderObject);
}

// Returns false without reaching DoGUI when there is no instance, no OnGUI entry or no GUI module,
// or when the start step destroyed the object.
bool MonoBehaviour::RunOnGUI(int32_t layoutType, int32_t skinMode)
{
    ScriptingMethodPtr onGUI = GetMethod(kScriptMethodOnGUI);
    IIMGUI* imgui = GetIIMGUI();
    if (GetInstance() == nullptr || onGUI == nullptr || imgui == nullptr)
        return false;
    if (m_Started == 0)
    {
        RunStartStep();
        if (!IsInstanceAlive())
            return false;
    }
    return imgui->DoGUI(m_GUIStateBlock, layoutType, skinMode, onGUI, GetInstanceID());
}

// Sends OnDisable to scriptable objects and non-template state-machine behaviours before
// unloading. The result tells whether the object may still be used: true also when there was
// nothing to call, false once the script destroyed it.
bool MonoBehaviour::DisableBeforeUnload()
{
    ScriptingObjectPtr instance = GetInstance();
    if (GetScript() == nullptr || !StillAlive(instance))
        return true;
    const int type = GetScriptType();
    const bool scriptableKind = type == kScriptTypeScriptableObjectDerived || type == kScriptTypeValidOther ||
                                (m_ScriptCache != nullptr && m_ScriptCache->IsStateMachineBehaviour() && !IsTemplate());
    if (!scriptableKind)
        return true;
    InvokeEntry(GetMethod(kScriptMethodOnDisable));
    if (!StillAlive(instance))
        return false;
    InvokeEntry(GetMethod(kScriptMethodOnDisableINTERNAL));
    return StillAlive(instance);
}

void MonoBehaviour::RegisterClassRecord()
{
    // The registry re-runs registration functions on every rebuild; the handlers and renames
    // are entered once.
    if (FindClassByID(kClassID) != nullptr)
        return;
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "MonoBehaviour",
                          int32_t(sizeof(MonoBehaviour)), &ProduceObjectOfClass<MonoBehaviour>, false);
    RegisterAllMessagesHandler(kClassID, &Scripting::HandleScriptMessage, &Scripting::CanHandleScriptMessage);
    RegisterAllowNameConversion("GUISkin", "customStyles", "m_CustomStyles");
    RegisterAllowNameConversion("MonoBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier");
    // The render manager knows plain behaviours, so the class is tested before the cast.
    RenderManager::SetOnRenderObjectInvoker([](Behaviour& behaviour) {
        if (IsObjectDerivedFrom(&behaviour, kClassID))
            static_cast<MonoBehaviour&>(behaviour).InvokeRenderObject();
    });
}
} // namespace Nuvra

// ---- The serialization layer's hooks ----

namespace
{
using Nuvra::MonoBehaviour;
using Nuvra::MonoScript;

// Runs while the persistent manager produces the object, under its locks: nothing is loaded
// here. A script already read binds at once; otherwise the behaviour's read resolves it.
void SetUpLoadedBehaviour(Nuvra::Object& object, int32_t scriptInstanceID, Nuvra::Object* script)
{
    if (!object.IsMonoBehaviour() || !IsObjectDerivedFrom(script, MonoScript::kClassID))
        return;
    // A script without a class is left for the behaviour's own read. When binding succeeds here,
    // the id is stored, so TransferFields reading the same id takes its unchanged branch and does
    // not build a second instance.
    if (static_cast<MonoScript*>(script)->GetScriptClass() == nullptr)
        return;
    static_cast<MonoBehaviour&>(object).AssignScriptFromLoad(scriptInstanceID, static_cast<MonoScript*>(script));
}

int32_t QueryExecutionOrder(Nuvra::Object& object)
{
    return object.IsMonoBehaviour() ? static_cast<MonoBehaviour&>(object).GetExecutionOrder() : 0;
}

struct MarkContext
{
    void (*mark)(int32_t instanceID);
};

void MarkFoundWrappers(ScriptingObjectPtr const* objects, int32_t count, void* user)
{
    MarkContext& context = *static_cast<MarkContext*>(user);
    for (int32_t i = 0; i < count; ++i)
        if (const int32_t id = GetInstanceIDFromScriptingWrapper(objects[i]))
            context.mark(id);
}

// Reports what a behaviour keeps in use: its script, then the engine objects found by walking the
// managed references from its instance and from its coroutines. The walk calls MarkFoundWrappers
// with the wrappers it finds, and that passes their ids to mark.
void MarkBehaviourReferences(Nuvra::Object& object, void (*mark)(int32_t instanceID))
{
    if (!object.IsMonoBehaviour())
        return;
    MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(object);
    // Marked before the instance test, so that the script of a behaviour without an instance is
    // kept too.
    if (behaviour.GetScriptInstanceID() != 0)
        mark(behaviour.GetScriptInstanceID());
    ScriptingObjectPtr instance = behaviour.GetInstance();
    ScriptingManager* manager = GetScriptingManagerPtr();
    if (instance == nullptr || manager == nullptr)
        return;
    // The walk holds a pointer to this local, so it must be ended before the function returns.
    MarkContext context{mark};
    void* walk = BeginScriptingLivenessWalk(manager->GetCommonClass(kCommonClass_Object), 64, &MarkFoundWrappers,
                                            nullptr, &context);
    WalkScriptingLivenessFromObject(instance, walk);
    // A suspended coroutine can hold objects that no field of the instance refers to, so the
    // enumerators are walked as further starting points.
    const CoroutineList& coroutines = behaviour.GetCoroutineList();
    for (NativeCoroutine* record = coroutines.First(); record != nullptr; record = coroutines.After(record))
        if (ScriptingObjectPtr enumerator = record->GetEnumerator())
            WalkScriptingLivenessFromObject(enumerator, walk);
    EndScriptingLivenessWalk(walk);
}

// A source with a script object hands it over through its copied state, which the clone reads
// next (as before, one report for a script without a class); one added by class alone has
// nothing there to name its class, so the clone takes the class now.
void SetUpBehaviourClone(Nuvra::Object& clone, Nuvra::Object& source)
{
    if (!clone.IsMonoBehaviour() || !source.IsMonoBehaviour())
        return;
    const MonoBehaviour& from = static_cast<const MonoBehaviour&>(source);
    if (from.GetScript() == nullptr && from.GetScriptClass() != nullptr)
        static_cast<MonoBehaviour&>(clone).CopyScriptFrom(from);
}

void ReleaseBehaviourScriptInstance(Nuvra::Object& object)
{
    if (object.IsMonoBehaviour())
        static_cast<MonoBehaviour&>(object).ReleaseScriptInstance();
}

uint32_t AcquireWrapperHandle(void* wrapper)
{
    return ManagedHandle::Acquire(static_cast<ScriptingObjectPtr>(wrapper));
}
void ReleaseWrapperHandle(uint32_t handle)
{
    ManagedHandle::Release(handle);
}
// Clearing this pointer is what makes StillAlive answer false for a script object whose native
// side is gone.
void ClearWrapperNativeObject(void* wrapper)
{
    SetCachedPtrOnScriptingWrapper(static_cast<ScriptingObjectPtr>(wrapper), nullptr);
}
} // namespace

// Connects the functions above to the serialization and object layers, which know nothing of
// scripts themselves. It has to run before behaviours are loaded or cloned, or they would miss
// these steps.
void InstallScriptBehaviourHooks()
{
    PersistentManager::SetScriptBehaviourSetup(&SetUpLoadedBehaviour);
    SetScriptBehaviourCloneSetup(&SetUpBehaviourClone);
    PostLoadWakeQueue::SetExecutionOrderQuery(&QueryExecutionOrder);
    // Passed on by address, so the table is static and stays valid after this function returns.
    static const UnusedAssetScriptHooks kHooks = {nullptr, &MarkBehaviourReferences, &ReleaseBehaviourScriptInstance};
    SetUnusedAssetScriptHooks(&kHooks);
    // The managed instance of a behaviour lives only as long as its object's strong handle.
    if (GetScriptingWrapperHooks().acquireStrongHandle == nullptr)
    {
        static const ScriptingWrapperHooks kWrapperHooks = {&AcquireWrapperHandle, &ReleaseWrapperHandle,
                                                            &ClearWrapperNativeObject};
        SetScriptingWrapperHooks(&kWrapperHooks);
    }
}
