/*
 * Exercises the three ways a scriptable object comes into being: by script name, by managed type,
 * and by running the managed constructor directly. Constructors and callbacks leave their traces
 * in a counter and in the shared call log, which TakeLog reads back in order, while LogCapture
 * collects the engine's messages. Tests go from the managed instance to its engine object through
 * Track, which also notes the instance ID so that the fixture can destroy the object afterwards. A
 * LogCapture has to exist before the call whose messages are checked.
 */
#include "engine/scripting/ScriptableObject.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/ScriptCallTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Lets a test prove that one creation runs the constructor once; the fixture sets it back to zero
// for each test.
int gConfiguredAssetConstructions = 0;

// A scriptable-object class whose constructor sets a field and, like the engine's managed base
// constructor, hands the new object to the engine.
class ConfiguredAsset : public TestScriptableObjectBase
{
public:
    ConfiguredAsset() : m_Level(7)
    {
        ++gConfiguredAssetConstructions;
        // The initialiser list has already set m_Level, so a wake-up that happens inside this call
        // reads 7 and not an unset field.
        Scripting::CreateScriptableObjectForManaged(this);
    }
    // The field value goes into the entry, so "ConfiguredAsset.Awake(7)" shows that the
    // constructor had set the field before the wake-up.
    void Awake() { ScriptCallLog().push_back("ConfiguredAsset.Awake(" + std::to_string(m_Level) + ")"); }
    void OnEnable() { ScriptCallLog().push_back("ConfiguredAsset.OnEnable"); }
    // Publishes the callbacks under the names by which the engine looks them up; a callback left
    // out here would be missing from the call log.
    static void RegisterClass(Runtime::ClassBuilder<ConfiguredAsset>& builder)
    {
        builder.Field("m_Level", &ConfiguredAsset::m_Level, Runtime::kFieldPublic);
        builder.Method<&ConfiguredAsset::Awake>("Awake");
        builder.Method<&ConfiguredAsset::OnEnable>("OnEnable");
    }
    int32_t m_Level;
};

class ScriptableObjectCreation : public ScriptCallTest
{
protected:
    ScriptableObjectCreation()
    {
        // A new fixture object is built for each test while the runtime class lasts for the whole
        // process, so the static flag keeps the registration to one.
        static bool registered = false;
        if (!registered)
        {
            registered = true;
            Runtime::RegisterClass<ConfiguredAsset, TestScriptableObjectBase>(
                Runtime::MetadataRegistry::CreateImage(kScriptTestAssembly), "Tests", "ConfiguredAsset");
        }
        gConfiguredAssetConstructions = 0;
    }
    ~ScriptableObjectCreation() override
    {
        // Engine objects go before the scripts, because a behaviour refers to its script by
        // instance ID. The ID is turned back into a pointer here, so no raw pointer is held across
        // the test.
        for (int32_t id : m_Created)
            DestroyObjectHighLevel(Nuvra::Object::IDToPointer(id));
        for (Nuvra::MonoScript* script : m_Scripts)
            DestroySingleObject(script);
    }

    // The fixture owns the script from here on and destroys it in its destructor; a test must not
    // destroy it as well.
    Nuvra::MonoScript* NewScript(ScriptingClassPtr klass)
    {
        Nuvra::MonoScript* script = Nuvra::MonoScript::CreateForClass(klass);
        m_Scripts.push_back(script);
        return script;
    }
    // The engine object behind a managed instance (kept for destruction at the end).
    Nuvra::MonoBehaviour* Track(ScriptingObjectPtr instance)
    {
        // The cast is unchecked, so the instance must have a MonoBehaviour behind it. A null
        // result is passed on for the test to assert and is not recorded.
        auto* behaviour = static_cast<Nuvra::MonoBehaviour*>(GetCachedPtrFromScriptingWrapper(instance));
        if (behaviour != nullptr)
            m_Created.push_back(behaviour->GetInstanceID());
        return behaviour;
    }

    std::vector<Nuvra::MonoScript*> m_Scripts;
    std::vector<int32_t> m_Created;
};
} // namespace

TEST_F(ScriptableObjectCreation, ByNameGivesAManagedInstanceWithItsFieldsAndWakesIt)
{
    NewScript(Runtime::ClassOf<ConfiguredAsset>());
    // Two scripts share the name: the one with the lower instance ID is used.
    Nuvra::MonoScript* second = NewScript(Runtime::ClassOf<ConfiguredAsset>());
    LogCapture log;

    ScriptingObjectPtr instance = Scripting::CreateScriptableObjectByName("ConfiguredAsset");
    ASSERT_NE(instance, nullptr);
    Nuvra::MonoBehaviour* behaviour = Track(instance);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetInstance(), instance);
    // Objects created at run time get negative IDs.
    EXPECT_LT(behaviour->GetInstanceID(), 0);
    EXPECT_EQ(GetInstanceIDFromScriptingWrapper(instance), behaviour->GetInstanceID());
    // A scriptable object uses MonoBehaviour as its engine side but is attached to no game object.
    EXPECT_EQ(behaviour->GetGameObjectPtr(), nullptr);
    // The later script has the lower ID, since run-time instance IDs go downwards.
    EXPECT_EQ(behaviour->GetScriptInstanceID(), second->GetInstanceID());
    EXPECT_EQ(static_cast<ConfiguredAsset*>(instance)->m_Level, 7);
    // The constructor ran once and the engine was already creating it: no second object.
    EXPECT_EQ(gConfiguredAssetConstructions, 1);
    EXPECT_EQ(TakeLog(), (Log{"ConfiguredAsset.Awake(7)", "ConfiguredAsset.OnEnable"}));
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(ScriptableObjectCreation, ByNameRefusesUnknownNamesAndBehaviourScripts)
{
    // This script exists under its name, so the second case gets past the lookup and is refused
    // because of its base class.
    NewScript(Runtime::ClassOf<LifecycleScript>());
    struct Case
    {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"NoSuchScript", "Instance of NoSuchScript couldn't be created because there is no script with that name."},
        {"LifecycleScript", "Instance of LifecycleScript couldn't be created. The the script class needs to derive "
                            "from ScriptableObject."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case makes the count of one message hold per case.
        LogCapture log;
        EXPECT_EQ(Scripting::CreateScriptableObjectByName(c.name), nullptr);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0].text, c.message);
        EXPECT_EQ(log.Messages()[0].mode, kLogError);
        // No object was created that the message could be logged against, hence ID 0.
        EXPECT_EQ(log.Messages()[0].instanceID, 0);
    }
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(ScriptableObjectCreation, FromTypeBindsTheClassAndWakesIt)
{
    // No script is made beforehand: the managed type alone decides which class the behaviour gets.
    ScriptingObjectPtr instance =
        Scripting::CreateScriptableObjectFromType(GetScriptingTypeObject(Runtime::ClassOf<RecordingScriptableObject>()));
    ASSERT_NE(instance, nullptr);
    Nuvra::MonoBehaviour* behaviour = Track(instance);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetScriptClass(), Runtime::ClassOf<RecordingScriptableObject>());
    EXPECT_EQ(TakeLog(), (Log{"RecordingScriptableObject.Awake", "RecordingScriptableObject.OnEnable"}));

    // No per-frame calls; destruction disables it and destroys it.
    DestroyObjectHighLevel(behaviour);
    // The test has destroyed the object itself, so its ID must not be left for the fixture's
    // destructor to look up.
    m_Created.clear();
    EXPECT_EQ(TakeLog(), (Log{"RecordingScriptableObject.OnDisable", "RecordingScriptableObject.OnDestroy"}));

    EXPECT_EQ(Scripting::CreateScriptableObjectFromType(nullptr), nullptr);
}

TEST_F(ScriptableObjectCreation, NewWarnsAndStillGivesAWorkingObject)
{
    LogCapture log;
    // What the managed `new` does: allocate, then run the constructor.
    ScriptingObjectPtr instance = CreateScriptingObject(Runtime::ClassOf<ConfiguredAsset>());
    // Allocation alone runs no constructor. The constructor hands the instance to the engine,
    // which is not creating one at that moment, so it warns and builds the engine object around
    // this instance.
    CallDefaultConstructor(instance);

    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].text, "Tests.ConfiguredAsset must be instantiated using the "
                                      "ScriptableObject.CreateInstance method instead of new ConfiguredAsset.");
    EXPECT_EQ(log.Messages()[0].mode, 512);
    EXPECT_EQ(log.Messages()[0].instanceID, 0);

    Nuvra::MonoBehaviour* behaviour = Track(instance);
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetInstance(), instance);
    EXPECT_EQ(GetInstanceIDFromScriptingWrapper(instance), behaviour->GetInstanceID());
    // The engine took over the existing instance; building another one would have made the count
    // 2.
    EXPECT_EQ(gConfiguredAssetConstructions, 1);
    EXPECT_EQ(static_cast<ConfiguredAsset*>(instance)->m_Level, 7);
    EXPECT_EQ(TakeLog(), (Log{"ConfiguredAsset.Awake(7)", "ConfiguredAsset.OnEnable"}));
}
