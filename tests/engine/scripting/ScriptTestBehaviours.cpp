/*
 * Holds the call log that the script-layer tests compare against, the script classes that write to
 * it, and the registration that makes those classes known to the runtime. Each script method
 * appends its entry as it is entered, so the log keeps the order of calls across all classes and
 * instances. A class binds its methods to names through a ClassBuilder, and the names are what the
 * engine looks up. RegisterScriptTestBehaviours has to run before the classes are looked up or
 * instantiated, and registers base classes ahead of the scripts derived from them. The log is
 * shared by the whole process and grows until a test clears it.
 */
#include "tests/engine/scripting/ScriptTestBehaviours.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/EditorExtension.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/Throw.h"

// Built on the first call, so code in other source files can't reach it before it is constructed.
// It returns a reference, which lets a test clear the log in place.
std::vector<std::string>& ScriptCallLog()
{
    static std::vector<std::string> log;
    return log;
}

void RecordScriptCall(const std::string& entry)
{
    ScriptCallLog().push_back(entry);
}

// Searches the namespace "Tests" only; a class registered in the same assembly under another
// namespace, such as "Tests.Messages", isn't found.
Runtime::Class* FindScriptTestClass(const char* name)
{
    return Runtime::MetadataRegistry::FindClass(Runtime::MetadataRegistry::OpenImage(kScriptTestAssembly), "Tests",
                                                name);
}

// The bodies only log, so a test sees exactly which callbacks came and in what order.
void LifecycleScript::Awake() { RecordScriptCall("LifecycleScript.Awake"); }
void LifecycleScript::OnEnable() { RecordScriptCall("LifecycleScript.OnEnable"); }
void LifecycleScript::Start() { RecordScriptCall("LifecycleScript.Start"); }
void LifecycleScript::Update() { RecordScriptCall("LifecycleScript.Update"); }
void LifecycleScript::FixedUpdate() { RecordScriptCall("LifecycleScript.FixedUpdate"); }
void LifecycleScript::LateUpdate() { RecordScriptCall("LifecycleScript.LateUpdate"); }
void LifecycleScript::OnDisable() { RecordScriptCall("LifecycleScript.OnDisable"); }
void LifecycleScript::OnDestroy() { RecordScriptCall("LifecycleScript.OnDestroy"); }

void LifecycleScript::RegisterClass(Runtime::ClassBuilder<LifecycleScript>& builder)
{
    builder.Method<&LifecycleScript::Awake>("Awake");
    builder.Method<&LifecycleScript::OnEnable>("OnEnable");
    builder.Method<&LifecycleScript::Start>("Start");
    builder.Method<&LifecycleScript::Update>("Update");
    builder.Method<&LifecycleScript::FixedUpdate>("FixedUpdate");
    builder.Method<&LifecycleScript::LateUpdate>("LateUpdate");
    builder.Method<&LifecycleScript::OnDisable>("OnDisable");
    builder.Method<&LifecycleScript::OnDestroy>("OnDestroy");
}

void UpdateOnlyScript::Update() { RecordScriptCall("UpdateOnlyScript.Update"); }

void RenderObjectScript::OnRenderObject() { RecordScriptCall("RenderObjectScript.OnRenderObject"); }

void RenderObjectScript::RegisterClass(Runtime::ClassBuilder<RenderObjectScript>& builder)
{
    builder.Method<&RenderObjectScript::OnRenderObject>("OnRenderObject");
}

namespace
{
// Reduces a pointer to a fixed word, as an address would differ from run to run. A null source
// with a destination set logs "ImageFilterScript.OnRenderImage null texture".
const char* TextureWord(TestRenderTexture* texture)
{
    return texture == nullptr ? "null" : "texture";
}
} // namespace

void ImageFilterScript::OnRenderImage(TestRenderTexture* source, TestRenderTexture* destination)
{
    RecordScriptCall(std::string("ImageFilterScript.OnRenderImage ") + TextureWord(source) + " " +
                     TextureWord(destination));
}

void ImageFilterScript::RegisterClass(Runtime::ClassBuilder<ImageFilterScript>& builder)
{
    builder.Method<&ImageFilterScript::OnRenderImage>("OnRenderImage");
}

// The same record under its own prefix, so a test with both filters can tell which ran and in what
// order.
void OpaqueImageFilterScript::OnRenderImage(TestRenderTexture* source, TestRenderTexture* destination)
{
    RecordScriptCall(std::string("OpaqueImageFilterScript.OnRenderImage ") + TextureWord(source) + " " +
                     TextureWord(destination));
}

void OpaqueImageFilterScript::RegisterClass(Runtime::ClassBuilder<OpaqueImageFilterScript>& builder)
{
    // The attributes belong to the method, not to the class. Their instances are created while
    // this class is being registered, and RegisterScriptTestBehaviours registers the two attribute
    // classes before it.
    builder.Method<&OpaqueImageFilterScript::OnRenderImage>("OnRenderImage")
        .Attribute(Runtime::New<TestImageEffectOpaque>())
        .Attribute(Runtime::New<TestImageEffectTransformsToLDR>());
}

void UpdateOnlyScript::RegisterClass(Runtime::ClassBuilder<UpdateOnlyScript>& builder)
{
    builder.Method<&UpdateOnlyScript::Update>("Update");
}

// Awake and LateUpdate have correct signatures, so their entries show that the rest of the class
// still works when Update is refused.
void WrongUpdateSignatureScript::Awake() { RecordScriptCall("WrongUpdateSignatureScript.Awake"); }
// An entry from here would mean that the method was called in spite of its extra parameter.
void WrongUpdateSignatureScript::Update(int32_t) { RecordScriptCall("WrongUpdateSignatureScript.Update"); }
void WrongUpdateSignatureScript::LateUpdate() { RecordScriptCall("WrongUpdateSignatureScript.LateUpdate"); }

void WrongUpdateSignatureScript::RegisterClass(Runtime::ClassBuilder<WrongUpdateSignatureScript>& builder)
{
    builder.Method<&WrongUpdateSignatureScript::Awake>("Awake");
    // Bound under the usual name, so a lookup by name finds it and only the parameter count sets
    // it apart from a valid Update.
    builder.Method<&WrongUpdateSignatureScript::Update>("Update");
    builder.Method<&WrongUpdateSignatureScript::LateUpdate>("LateUpdate");
}

// Records first and throws second; in the reverse order the log couldn't show that Awake had been
// reached.
void ThrowingAwakeScript::Awake()
{
    RecordScriptCall("ThrowingAwakeScript.Awake");
    Runtime::ThrowInvalidOperation("Awake failed");
}
// These four record so that a test can see which callbacks still arrive after Awake has thrown.
void ThrowingAwakeScript::OnEnable() { RecordScriptCall("ThrowingAwakeScript.OnEnable"); }
void ThrowingAwakeScript::Start() { RecordScriptCall("ThrowingAwakeScript.Start"); }
void ThrowingAwakeScript::Update() { RecordScriptCall("ThrowingAwakeScript.Update"); }
void ThrowingAwakeScript::OnDestroy() { RecordScriptCall("ThrowingAwakeScript.OnDestroy"); }

void ThrowingAwakeScript::RegisterClass(Runtime::ClassBuilder<ThrowingAwakeScript>& builder)
{
    builder.Method<&ThrowingAwakeScript::Awake>("Awake");
    builder.Method<&ThrowingAwakeScript::OnEnable>("OnEnable");
    builder.Method<&ThrowingAwakeScript::Start>("Start");
    builder.Method<&ThrowingAwakeScript::Update>("Update");
    builder.Method<&ThrowingAwakeScript::OnDestroy>("OnDestroy");
}

// Throws on every call, not just the first, so the number of entries tells how often Update was
// called in spite of the exceptions.
void ThrowingUpdateScript::Update()
{
    RecordScriptCall("ThrowingUpdateScript.Update");
    Runtime::ThrowInvalidOperation("Update failed");
}

void ThrowingUpdateScript::RegisterClass(Runtime::ClassBuilder<ThrowingUpdateScript>& builder)
{
    builder.Method<&ThrowingUpdateScript::Update>("Update");
}

// Only the four callbacks this class binds; it has no Start or Update to record.
void RecordingScriptableObject::Awake() { RecordScriptCall("RecordingScriptableObject.Awake"); }
void RecordingScriptableObject::OnEnable() { RecordScriptCall("RecordingScriptableObject.OnEnable"); }
void RecordingScriptableObject::OnDisable() { RecordScriptCall("RecordingScriptableObject.OnDisable"); }
void RecordingScriptableObject::OnDestroy() { RecordScriptCall("RecordingScriptableObject.OnDestroy"); }

void RecordingScriptableObject::RegisterClass(Runtime::ClassBuilder<RecordingScriptableObject>& builder)
{
    builder.Method<&RecordingScriptableObject::Awake>("Awake");
    builder.Method<&RecordingScriptableObject::OnEnable>("OnEnable");
    builder.Method<&RecordingScriptableObject::OnDisable>("OnDisable");
    builder.Method<&RecordingScriptableObject::OnDestroy>("OnDestroy");
}

void RegisterCoreClassesFirst()
{
    // One class stands for the whole list: if EditorExtension is already known, nothing more is
    // registered, even if it came in merely as the base of a single class. That is why this has to
    // run before such a registration.
    if (FindClassByID(Nuvra::EditorExtension::kClassID) != nullptr)
        return;
    // The callbacks come first, since the registry is initialised from what they have registered.
    RegisterCoreClassCallbacks();
    InitializeClassRegistry();
}

void RegisterScriptTestBehaviours()
{
    // Makes repeated calls harmless: the script classes below are registered without a lookup, so
    // this flag alone keeps them from being registered twice.
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    Runtime::Image* core = Runtime::MetadataRegistry::GetCoreLibrary();
    System::RegisterCoreInterfaces(core);

    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // No managed NuvraEngine.Behaviour: the class-map tests expect engine class "Behaviour" to fall
    // back to NuvraEngine.Component.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "MonoBehaviour") == nullptr)
        Runtime::RegisterClass<TestMonoBehaviourBase, TestComponent>(engine, "NuvraEngine", "MonoBehaviour");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "ScriptableObject") == nullptr)
        Runtime::RegisterClass<TestScriptableObjectBase, NuvraEngine::Object>(engine, "NuvraEngine",
                                                                              "ScriptableObject");

    // RenderTexture is the parameter type of both image filters, so it is registered before them.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "RenderTexture") == nullptr)
        Runtime::RegisterClass<TestRenderTexture, NuvraEngine::Object>(engine, "NuvraEngine", "RenderTexture");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "ImageEffectOpaque") == nullptr)
        Runtime::RegisterClass<TestImageEffectOpaque, System::Attribute>(engine, "NuvraEngine", "ImageEffectOpaque");
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "ImageEffectTransformsToLDR") == nullptr)
        Runtime::RegisterClass<TestImageEffectTransformsToLDR, System::Attribute>(engine, "NuvraEngine",
                                                                                  "ImageEffectTransformsToLDR");

    // The scripts follow their bases, because each registration names its parent: LifecycleScript
    // needs TestMonoBehaviourBase, for example. A new shared script class gets its line here.
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage(kScriptTestAssembly);
    Runtime::RegisterClass<ImageFilterScript, TestMonoBehaviourBase>(tests, "Tests", "ImageFilterScript");
    Runtime::RegisterClass<OpaqueImageFilterScript, TestMonoBehaviourBase>(tests, "Tests", "OpaqueImageFilterScript");
    Runtime::RegisterClass<LifecycleScript, TestMonoBehaviourBase>(tests, "Tests", "LifecycleScript");
    Runtime::RegisterClass<UpdateOnlyScript, TestMonoBehaviourBase>(tests, "Tests", "UpdateOnlyScript");
    Runtime::RegisterClass<RenderObjectScript, TestMonoBehaviourBase>(tests, "Tests", "RenderObjectScript");
    Runtime::RegisterClass<WrongUpdateSignatureScript, TestMonoBehaviourBase>(tests, "Tests",
                                                                              "WrongUpdateSignatureScript");
    Runtime::RegisterClass<ThrowingAwakeScript, TestMonoBehaviourBase>(tests, "Tests", "ThrowingAwakeScript");
    Runtime::RegisterClass<ThrowingUpdateScript, TestMonoBehaviourBase>(tests, "Tests", "ThrowingUpdateScript");
    // The one class here derived from the scriptable-object base and not from the behaviour base.
    Runtime::RegisterClass<RecordingScriptableObject, TestScriptableObjectBase>(tests, "Tests",
                                                                                "RecordingScriptableObject");
}
