// `Nuvra::MonoBehaviour` (class 114 "MonoBehaviour", base Behaviour 8): the engine object that
// carries a game script. It points to its `MonoScript` through "m_Script" (an instance ID), owns
// the managed instance of the script class (its own cached wrapper, kept alive by the object's
// strong handle) and relays the life cycle to it by calling the methods the script cache found
// by name: Awake, OnEnable, Main/Start once, the per-frame Update / FixedUpdate / LateUpdate,
// OnDisable, OnDisableINTERNAL and OnDestroy. The same class holds scriptable objects (script
// type 1) and state-machine behaviours.
//
// Guarantees: managed exceptions never escape (each failed call is logged against the behaviour
// and counts as done; one from Awake also disables the behaviour); after every script call the
// sequence stops when the instance is no longer alive (the script destroyed its behaviour);
// awake-called, started and being-destroyed only move forward. A behaviour without a valid class
// keeps "m_Script" and "m_Name" and does nothing else. Templates (persistent state-machine
// behaviours not shared between animators) get no life-cycle calls at all.
//
// Ownership: created by the class factory and destroyed through the object model like every
// component; the behaviour holds one reference on its script cache. Threads: the life cycle,
// messages and destruction run on the main thread; the transfers (and with them script
// assignment and instance creation) may also run on the loading thread, attached to the runtime.
#pragma once

#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/BehaviourListNode.h"
#include "engine/core/Strings/EngineString.h"
#include "engine/scripting/NativeCoroutine.h"
#include "engine/scripting/ScriptingTypes.h"

#include <cstdint>

class MonoScriptCache;
struct GUIControlIDList;

namespace Nuvra
{
class Camera;
class MonoScript;
class RenderTexture;
struct ImageFilter;

class alignas(64) MonoBehaviour : public Behaviour
{
public:
    static constexpr int32_t kClassID = 114;

    // Enabled, use-GUI-layout on, every other flag clear, no script, empty name, no cache.
    MonoBehaviour(MemLabel label, ObjectCreationMode mode);
    ~MonoBehaviour() override;

    // ---- Object / Component / Behaviour operations ----
    // Unlinks the list nodes and releases the cache reference.
    void CleanupBeforeDestroy() override;
    // Post-load: Awake / OnEnable as the behaviour's state asks, then Behaviour's hook (which
    // joins the managers when enabled on an active game object).
    void OnAfterLoad(int mode) override;
    // Does nothing.
    void Reset() override;
    // The game object's name when attached, else "m_Name".
    const char* GetName() const override;
    void SetName(const char* name) override;
    int32_t GetClassID() const override { return kClassID; }
    bool IsMonoBehaviour() const override { return true; }
    // Behaviour's fields, "m_Script" (PPtr<MonoScript>), "m_Name", aligned to 4, then (with an
    // instance) the script class's serialized fields. Reads assign the script read.
    void TransferFields(Transfer& transfer) override;
    // The message mask from the method table's message entries; 0 without an instance.
    uint32_t GetSupportedMessages() override;
    // The destroy notification: OnDisable (scriptable-object kinds) and OnDestroy.
    void WillDestroyComponent() override;
    // Stops all coroutines, then Behaviour's.
    void Deactivate(int operation) override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // ---- Script ----
    // The same ID only re-runs the missing-script check; another resolves the script (loading
    // it) and binds its class.
    void AssignScript(int32_t scriptInstanceID, ScriptingObjectPtr existingInstance = nullptr);
    // The persistent manager's set-up of a produced behaviour with its already-read script: no
    // lookup, no load (any thread, under the manager's locks).
    void AssignScriptFromLoad(int32_t scriptInstanceID, MonoScript* script);
    // Leaves the managers when added, rebuilds the instance, joins them again.
    void BindScriptClass(ScriptingClassPtr klass, ScriptingObjectPtr existingInstance = nullptr);
    // Finds the class's MonoScript and assigns it, else binds the class directly.
    void AssignScriptForClass(ScriptingClassPtr klass, ScriptingObjectPtr existingInstance = nullptr);
    // Assigns the other behaviour's script (or, when its script object is gone, its class).
    void CopyScriptFrom(const MonoBehaviour& other);
    // Releases the current instance and builds the new one (constructor runs unless an existing
    // instance is given). Run by `BindScriptClass`.
    void CreateScriptInstance(ScriptingClassPtr klass, ScriptingObjectPtr existingInstance);
    // Drops the instance, the method table and the cache reference (collection of unused assets).
    void ReleaseScriptInstance();

    int32_t GetScriptInstanceID() const { return m_ScriptInstanceID; }
    // The live MonoScript, null when none (never loads).
    MonoScript* GetScript() const;
    // The class of the cache, null without one.
    ScriptingClassPtr GetScriptClass() const;
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    // The script's class name, else the class's name, else empty.
    EngineString ScriptClassName() const;
    // "Namespace.Class" of the script (or class), else empty.
    EngineString ScriptDisplayName() const;
    // The script's "m_ExecutionOrder", 0 without a script object.
    int32_t GetExecutionOrder() const;

    // ---- Instance and calls ----
    ScriptingObjectPtr GetInstance() const;
    // An instance exists and still holds its native object.
    bool IsInstanceAlive() const;
    // The method table entry at `index` (the cache's fixed entries, then one per registered
    // message); null without a table or outside it.
    ScriptingMethodPtr GetMethod(int index) const;
    int32_t GetMethodCount() const;
    // No-argument call on the instance, exception logged against the behaviour; true when it
    // did not throw. False without an instance or a method.
    bool InvokeEntry(ScriptingMethodPtr method);
    // The same, handing back what the method returned (null when it threw).
    bool InvokeEntry(ScriptingMethodPtr method, ScriptingObjectPtr& result);
    // A parameterless method of that name in the class or its bases; false when none.
    bool InvokeByName(const char* name);
    // Instance methods of that name in the class and its bases; null without an instance.
    ScriptingMethodPtr LookupMessageMethod(const char* name) const;
    // Sets awake-called, calls Awake; disables the behaviour when Awake threw.
    void RunAwake();
    // The one-time start step when not yet run: Main then Start, each started as a coroutine
    // when it returns an enumerator.
    void RunStartStep();
    // OnDisable and OnDisableINTERNAL of a scriptable-object kind before an unload; whether the
    // instance is still alive (true when there is no script object or instance).
    bool DisableBeforeUnload();

    // ---- State ----
    bool IsAwakeCalled() const { return m_AwakeCalled != 0; }
    bool IsStarted() const { return m_Started != 0; }
    bool IsBeingDestroyed() const { return m_BeingDestroyed != 0; }
    bool GetUseGUILayout() const { return m_UseGUILayout != 0; }
    void SetUseGUILayout(bool use) { m_UseGUILayout = use ? 1 : 0; }
    // Persistent state-machine behaviour not shared between animators.
    bool IsTemplate() const;
    // The cache's script type, -7 without a cache.
    int GetScriptType() const;
    // The running coroutines in start order (the head node; the records are the coroutine
    // layer's).
    CoroutineList& GetCoroutineList() { return m_Coroutines; }

    // Registers Behaviour first when needed.
    static void RegisterClassRecord();

    // The render manager's call after a camera's main render: the one-time start step when still
    // due, then the script's "OnRenderObject" when present and the game object is active.
    void InvokeRenderObject();

    // The GUI module's call for the current GUI event: nothing (false) without an instance or
    // OnGUI; else the one-time start step when still due, then OnGUI through the module with the
    // behaviour's GUI state block. Whether the event is Used afterwards.
    bool RunOnGUI(int32_t layoutType, int32_t skinMode);
    // The node by which the behaviour is in the GUI module's list while it has OnGUI and is
    // added to the managers.
    BehaviourListNode& GetGUINode() { return m_GUINode; }
    // The GUI state block, made by the GUI module on first use (null before), freed with the
    // behaviour.
    GUIControlIDList*& GUIStateBlock() { return m_GUIStateBlock; }
    // The audio module's unit of the behaviour's script filter, null when there is none (or no
    // audio module). The ensuring form first makes the filter when the script has
    // "OnAudioFilterRead" and the game object is active in the hierarchy.
    void* AudioFilterUnit() const;
    void* EnsureAudioFilterUnit();
    // Passes the created unit and the flag to the audio module's bypass.
    void BypassAudioFilter(bool bypass);
    // The script filter (the audio module's object), null when none.
    void* GetAudioCustomFilter() const { return m_AudioCustomFilter; }

    // The camera of the game object that takes this behaviour's "OnRenderImage" as an image
    // filter (null without the method or a camera), and that filter: the behaviour as owner, the
    // flags from the method's "ImageEffectTransformsToLDR" and "ImageEffectOpaque" attributes.
    Camera* GetImageFilterCamera() const;
    ImageFilter MakeImageFilter();

private:
    // Calls "OnRenderImage" (source, destination) with the textures' wrappers, after the
    // one-time start step when still due; nothing for templates or without an instance.
    static void ImageFilterCallback(Object* owner, RenderTexture* source, RenderTexture* destination);
    bool IsGameObjectActive() const;
    void RunPerFrameEntry(int index);
    void RunPerFrameEntryInFull(int index);
    void CallPerFrameMethod(ScriptingMethodPtr method, ScriptingObjectPtr instance);
    void LogForBehaviour(const char* message, int mode) const;
    void ScheduleStartStep();
    void CancelStartStep();
    void UnlinkNodes();
    void AssignResolvedScript(int32_t scriptInstanceID, MonoScript* script, ScriptingObjectPtr existingInstance);
    void ConnectInstance(ScriptingObjectPtr instance);
    void CallCoroutineEntry(int index);

    // What the per-frame entries read sits right after the base class, with the update node next:
    // together with the object header (virtual table, managed wrapper) and the game
    // object pointer that is the first two cache lines of the behaviour, which is allocated on a
    // line boundary. The rest follows in any order.
    uint8_t m_Started;
    uint8_t m_AwakeCalled;
    int32_t m_ScriptInstanceID;
    // The cache whose method table the behaviour uses; null without a valid class.
    const MonoScriptCache* m_MethodTable;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_LateUpdateNode;
    BehaviourListNode m_FixedUpdateNode;
    MonoScriptCache* m_ScriptCache;
    BehaviourListNode m_RenderObjectNode;
    CoroutineList m_Coroutines;
    EngineString m_Name;
    uint8_t m_UseGUILayout;
    uint8_t m_BeingDestroyed;
    BehaviourListNode m_GUINode;
    GUIControlIDList* m_GUIStateBlock;
    void* m_AudioCustomFilter = nullptr;
};
} // namespace Nuvra

// Installs what the serialization layer waits for from script behaviours: the persistent
// manager's behaviour set-up, the post-load wake queue's execution-order query and the unused-
// asset collection's script hooks (and the object model's wrapper hooks when none are set).
// Main thread, start-up, once the runtime is initialised.
void InstallScriptBehaviourHooks();
