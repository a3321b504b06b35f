// Script classes the script-layer tests share, in the test assembly "Tests.dll" (namespace
// "Tests"), with stand-ins for the engine's managed bases where no library registered them yet
// (NuvraEngine.MonoBehaviour, registered directly below NuvraEngine.Component, and
// NuvraEngine.ScriptableObject in "NuvraEngine.dll"). Each life-cycle method of these classes appends "Class.Method" to the
// shared call log. Register them with `RegisterScriptTestBehaviours()` (idempotent; the metadata
// registry must still be open); main thread only.
#pragma once

#include "platform/runtime/System/Attribute.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "tests/engine/scripting/ScriptingTestClasses.h"

#include <string>
#include <vector>

// The engine core's classes through its registration list (when not registered yet). A test that
// registers one class record alone registers its bases with it, and the other tests, which check
// for a base before registering the list, would take the registry for initialised and create
// objects of classes it lacks: such a test calls this first.
void RegisterCoreClassesFirst();

// Every recorded call, in call order ("LifecycleScript.Awake", ...). Tests clear it.
std::vector<std::string>& ScriptCallLog();
// Appends entry to the call log.
void RecordScriptCall(const std::string& entry);

// Stand-ins for the engine's managed bases (used only when the engine assembly lacks them).
// TestBehaviourBase is a C++ layer only (not registered).
class TestBehaviourBase : public TestComponent
{
};
class TestMonoBehaviourBase : public TestBehaviourBase
{
};
class TestScriptableObjectBase : public NuvraEngine::Object
{
};

// Awake, OnEnable, Start, Update, FixedUpdate, LateUpdate, OnDisable, OnDestroy.
class LifecycleScript : public TestMonoBehaviourBase
{
public:
    void Awake();
    void OnEnable();
    void Start();
    void Update();
    void FixedUpdate();
    void LateUpdate();
    void OnDisable();
    void OnDestroy();
    static void RegisterClass(Runtime::ClassBuilder<LifecycleScript>& builder);
};

// Only Update.
class UpdateOnlyScript : public TestMonoBehaviourBase
{
public:
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<UpdateOnlyScript>& builder);
};

// Only OnRenderObject, which records.
// Stand-ins of NuvraEngine.RenderTexture and of the image-filter attributes.
class TestRenderTexture : public NuvraEngine::Object
{
};
class TestImageEffectOpaque : public System::Attribute
{
};
class TestImageEffectTransformsToLDR : public System::Attribute
{
};

// "OnRenderImage" records whether it got wrappers: "ImageFilterScript.OnRenderImage <source>
// <destination>" with "null" or "texture" for each.
class ImageFilterScript : public TestMonoBehaviourBase
{
public:
    void OnRenderImage(TestRenderTexture* source, TestRenderTexture* destination);
    static void RegisterClass(Runtime::ClassBuilder<ImageFilterScript>& builder);
};
// The same, its method marked "ImageEffectOpaque" and "ImageEffectTransformsToLDR".
class OpaqueImageFilterScript : public TestMonoBehaviourBase
{
public:
    void OnRenderImage(TestRenderTexture* source, TestRenderTexture* destination);
    static void RegisterClass(Runtime::ClassBuilder<OpaqueImageFilterScript>& builder);
};

class RenderObjectScript : public TestMonoBehaviourBase
{
public:
    void OnRenderObject();
    static void RegisterClass(Runtime::ClassBuilder<RenderObjectScript>& builder);
};

// Update takes a parameter (refused by the script cache); Awake and LateUpdate are well formed.
class WrongUpdateSignatureScript : public TestMonoBehaviourBase
{
public:
    void Awake();
    void Update(int32_t frame);
    void LateUpdate();
    static void RegisterClass(Runtime::ClassBuilder<WrongUpdateSignatureScript>& builder);
};

// Awake records and then throws System.InvalidOperationException("Awake failed"); OnEnable,
// Start, Update and OnDestroy record.
class ThrowingAwakeScript : public TestMonoBehaviourBase
{
public:
    void Awake();
    void OnEnable();
    void Start();
    void Update();
    void OnDestroy();
    static void RegisterClass(Runtime::ClassBuilder<ThrowingAwakeScript>& builder);
};

// A script class whose Update records its call and throws.
class ThrowingUpdateScript : public TestMonoBehaviourBase
{
public:
    void Update();
    static void RegisterClass(Runtime::ClassBuilder<ThrowingUpdateScript>& builder);
};

// A scriptable-object script class with Awake, OnEnable, OnDisable and OnDestroy.
class RecordingScriptableObject : public TestScriptableObjectBase
{
public:
    void Awake();
    void OnEnable();
    void OnDisable();
    void OnDestroy();
    static void RegisterClass(Runtime::ClassBuilder<RecordingScriptableObject>& builder);
};

// The test assembly's file name.
inline constexpr const char* kScriptTestAssembly = "Tests.dll";

// The class `name` of namespace "Tests" in the test assembly (opened if need be), or null.
Runtime::Class* FindScriptTestClass(const char* name);

void RegisterScriptTestBehaviours();
