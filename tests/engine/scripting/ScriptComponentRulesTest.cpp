/*
 * Checks what happens when script behaviours are added to game objects with the script component
 * rules installed: which classes are refused and with what message, what is added ahead of them,
 * and how a behaviour without a script object is cloned. The fixture registers the test classes
 * once, then for each test installs the rules together with two functions that answer for the
 * classes' attributes. A test first creates the script objects it needs, then adds behaviours, and
 * reads the outcome from the returned pointer, the error text, the component count and the shared
 * call log.
 */
#include "engine/scripting/ScriptComponentRules.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/BehaviourManager.h"
#include "engine/core/Objects/FixedBehaviourManager.h"
#include "engine/core/Objects/LateBehaviourManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/fields/ScriptFieldClassTable.h"
#include "engine/scripting/fields/ScriptFieldsRemap.h"
#include "engine/scripting/fields/ScriptFieldsStreamedRead.h"
#include "engine/scripting/fields/ScriptFieldsStreamedWrite.h"
#include "engine/serialize/CloneObject.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/ScriptCallTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Abstract only through the flag given at its registration; the C++ class itself could be
// instantiated.
class AbstractScript : public TestMonoBehaviourBase
{
};
// The one-instance rule for this class and SingleDerived is not stated here but comes from
// DisallowMultipleOf.
class SingleBase : public TestMonoBehaviourBase
{
};
class SingleDerived : public SingleBase
{
};
// Added on behalf of NeedsHelper; its Awake is logged so that a test can see which of the two woke
// first.
class HelperScript : public TestMonoBehaviourBase
{
public:
    void Awake() { ScriptCallLog().push_back("HelperScript.Awake"); }
    static void RegisterClass(Runtime::ClassBuilder<HelperScript>& builder)
    {
        builder.Method<&HelperScript::Awake>("Awake");
    }
};
class NeedsHelper : public TestMonoBehaviourBase
{
public:
    void Awake() { ScriptCallLog().push_back("NeedsHelper.Awake"); }
    static void RegisterClass(Runtime::ClassBuilder<NeedsHelper>& builder)
    {
        builder.Method<&NeedsHelper::Awake>("Awake");
    }
};
// Requires a script that has no script object: skipped.
class NeedsOrphan : public TestMonoBehaviourBase
{
};
// Registered as a class, but no test makes a script object for it, which is what NeedsOrphan
// depends on.
class OrphanScript : public TestMonoBehaviourBase
{
};
// Registered as NuvraEngine.Transform only when the engine image has no such class yet.
class TransformStandIn : public TestComponent
{
};
// Added by class alone (no script object): its clones keep the class and the serialized field.
class ClonedFieldScript : public TestMonoBehaviourBase
{
public:
    int32_t count = 0;
    static void RegisterClass(Runtime::ClassBuilder<ClonedFieldScript>& builder)
    {
        // The field is registered as public, and the clone test relies on its value being carried
        // over to the copy.
        builder.Field("count", &ClonedFieldScript::count, Runtime::kFieldPublic);
    }
};

ScriptingClassPtr EngineTransformClass()
{
    return Runtime::MetadataRegistry::FindClass(Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll"),
                                                "NuvraEngine", "Transform");
}

// Attribute answers of the test classes.
ScriptingClassPtr DisallowMultipleOf(ScriptingClassPtr klass)
{
    // Gives the class that carries the rule, not the class asked about: SingleDerived and
    // SingleBase both yield SingleBase, and an unrelated class yields null, meaning no
    // restriction.
    return IsScriptingSubclassOf(klass, Runtime::ClassOf<SingleBase>()) || klass == Runtime::ClassOf<SingleBase>()
               ? Runtime::ClassOf<SingleBase>()
               : nullptr;
}
// Leaves the list untouched for classes without requirements. The order matters: the Transform is
// listed before HelperScript, and the components are expected on the game object in that order.
void RequiredTypesOf(ScriptingClassPtr klass, std::vector<ScriptingClassPtr>& out)
{
    if (klass == Runtime::ClassOf<NeedsHelper>())
        out = {EngineTransformClass(), Runtime::ClassOf<HelperScript>()};
    if (klass == Runtime::ClassOf<NeedsOrphan>())
        out = {Runtime::ClassOf<OrphanScript>()};
}

// Only changes the pointer's type to the one AddComponent takes; the address stays the same.
const ScriptingClass* Opaque(ScriptingClassPtr klass)
{
    return reinterpret_cast<const ScriptingClass*>(klass);
}

class ScriptComponentRules : public ScriptCallTest
{
protected:
    ScriptComponentRules()
    {
        // The constructor runs for every test, while the registered classes last for the whole
        // process.
        static bool registered = false;
        if (!registered)
        {
            registered = true;
            Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage(kScriptTestAssembly);
            Runtime::RegisterClass<AbstractScript, TestMonoBehaviourBase>(tests, "Tests", "AbstractScript",
                                                                          Runtime::kClassPublic | Runtime::kClassAbstract);
            Runtime::RegisterClass<SingleBase, TestMonoBehaviourBase>(tests, "Tests", "SingleBase");
            Runtime::RegisterClass<SingleDerived, SingleBase>(tests, "Tests", "SingleDerived");
            Runtime::RegisterClass<HelperScript, TestMonoBehaviourBase>(tests, "Tests", "HelperScript");
            Runtime::RegisterClass<NeedsHelper, TestMonoBehaviourBase>(tests, "Tests", "NeedsHelper");
            Runtime::RegisterClass<NeedsOrphan, TestMonoBehaviourBase>(tests, "Tests", "NeedsOrphan");
            Runtime::RegisterClass<OrphanScript, TestMonoBehaviourBase>(tests, "Tests", "OrphanScript");
            Runtime::RegisterClass<ClonedFieldScript, TestMonoBehaviourBase>(tests, "Tests", "ClonedFieldScript");
            if (EngineTransformClass() == nullptr)
                Runtime::RegisterClass<TransformStandIn, TestComponent>(
                    Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll"), "NuvraEngine", "Transform");
        }
        // Engine classes map to their managed classes (NuvraEngine.Transform included).
        // (Other tests may have replaced the registry hooks the class map is built from.)
        InstallScriptingClassRegistryHooks();
        // Has to follow both the Transform registration and the hook installation, since the
        // tables are built from what these provide.
        m_Manager.RebuildClassTables();
        // Added behaviours join the update managers.
        Nuvra::SetBehaviourManager(&m_Update);
        Nuvra::SetFixedBehaviourManager(&m_Fixed);
        Nuvra::SetLateBehaviourManager(&m_Late);
        // Saved before the rules replace them, so that the destructor can put back what other
        // suites had installed.
        m_PreviousHooks = GetAddComponentScriptHooks();
        InstallScriptComponentRules();
        SetScriptComponentAttributeQueries({&DisallowMultipleOf, &RequiredTypesOf});
    }
    ~ScriptComponentRules() override
    {
        SetScriptComponentAttributeQueries({});
        SetAddComponentScriptHooks(m_PreviousHooks);
        // Done here and not left to the base destructor, which runs only after this class's
        // members are gone: the behaviours must be destroyed while the update managers and the
        // script objects still exist. Objects that no longer resolve from their ID are passed
        // over.
        for (int32_t id : m_GameObjects)
            if (Nuvra::Object* gameObject = Nuvra::Object::IDToPointer(id))
                DestroyObjectHighLevel(gameObject);
        // The base destructor walks the same list, and has nothing left to do once it is empty.
        m_GameObjects.clear();
        // The scripts go after the behaviours that refer to them.
        for (Nuvra::MonoScript* script : m_Scripts)
            DestroySingleObject(script);
        // These pointers lead to members of this fixture and must not outlive it.
        Nuvra::SetBehaviourManager(nullptr);
        Nuvra::SetFixedBehaviourManager(nullptr);
        Nuvra::SetLateBehaviourManager(nullptr);
    }

    // The fixture keeps the script and destroys it at the end of the test; callers only borrow the
    // pointer.
    Nuvra::MonoScript* NewScript(ScriptingClassPtr klass)
    {
        m_Scripts.push_back(Nuvra::MonoScript::CreateForClass(klass));
        return m_Scripts.back();
    }
    // A refused add comes back as null, which the cast keeps, with the reason in error.
    Nuvra::MonoBehaviour* Add(Nuvra::GameObject& gameObject, ScriptingClassPtr klass, EngineString& error)
    {
        return static_cast<Nuvra::MonoBehaviour*>(
            AddComponent(gameObject, Nuvra::MonoBehaviour::kClassID, Opaque(klass), &error));
    }

    Nuvra::BehaviourManager m_Update;
    Nuvra::FixedBehaviourManager m_Fixed;
    Nuvra::LateBehaviourManager m_Late;
    AddComponentScriptHooks m_PreviousHooks = {};
    std::vector<Nuvra::MonoScript*> m_Scripts;
};
} // namespace

TEST_F(ScriptComponentRules, AddsABehaviourWithTheClassScriptByClassOrByName)
{
    // Created before the add, so that the rules can find it for the class and attach it to the
    // behaviour.
    Nuvra::MonoScript* script = NewScript(Runtime::ClassOf<LifecycleScript>());
    Nuvra::GameObject* gameObject = NewGameObject("Player");
    EngineString error;
    Nuvra::MonoBehaviour* behaviour = Add(*gameObject, Runtime::ClassOf<LifecycleScript>(), error);
    ASSERT_NE(behaviour, nullptr) << error;
    EXPECT_EQ(behaviour->GetScriptInstanceID(), script->GetInstanceID());
    EXPECT_EQ(behaviour->GetGameObjectPtr(), gameObject);
    // TakeLog also empties the log, so a later check would see only newer calls.
    EXPECT_EQ(TakeLog(), (Log{"LifecycleScript.Awake", "LifecycleScript.OnEnable"}));

    auto* byName = static_cast<Nuvra::MonoBehaviour*>(AddComponentByName(*gameObject, "LifecycleScript", &error));
    ASSERT_NE(byName, nullptr) << error;
    EXPECT_EQ(byName->GetScriptClass(), Runtime::ClassOf<LifecycleScript>());
    EXPECT_EQ(gameObject->GetComponentCount(), 2);

    // An unknown name gives null and a message that quotes it.
    EXPECT_EQ(AddComponentByName(*gameObject, "NoSuchThing", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because class 'NoSuchThing' doesn't exist!");
}

TEST_F(ScriptComponentRules, ScriptsThatReportAProblemAreRefused)
{
    Nuvra::MonoScript* editorScript = NewScript(Runtime::ClassOf<UpdateOnlyScript>());
    editorScript->SetIsEditorScript(true);
    // Has a script object like the others, so the refusal is due to its base class and not to a
    // missing script.
    NewScript(Runtime::ClassOf<RecordingScriptableObject>());
    NewScript(Runtime::ClassOf<AbstractScript>());
    struct Case
    {
        ScriptingClassPtr klass;
        const char* error;
    };
    const Case cases[] = {
        {Runtime::ClassOf<UpdateOnlyScript>(), "Can't add script behaviour UpdateOnlyScript because it is an editor "
                                               "script. To attach a script it needs to be outside the 'Editor' folder."},
        {Runtime::ClassOf<RecordingScriptableObject>(),
         "Can't add script behaviour RecordingScriptableObject. The script needs to derive from MonoBehaviour!"},
        {Runtime::ClassOf<AbstractScript>(), "Can't add script behaviour AbstractScript. The script class can't be abstract!"},
    };
    Nuvra::GameObject* gameObject = NewGameObject("Player");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        // A new string for each case, so a message left from the previous one cannot satisfy the
        // check.
        EngineString error;
        EXPECT_EQ(Add(*gameObject, c.klass, error), nullptr);
        EXPECT_EQ(error, c.error);
    }
    // A refusal leaves nothing behind: no component was kept and no script method ran.
    EXPECT_EQ(gameObject->GetComponentCount(), 0);
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(ScriptComponentRules, OneInstanceClassesRefuseASecondOneOfTheirHierarchy)
{
    NewScript(Runtime::ClassOf<SingleBase>());
    NewScript(Runtime::ClassOf<SingleDerived>());
    Nuvra::GameObject* first = NewGameObject("First");
    Nuvra::GameObject* second = NewGameObject("Second");
    EngineString error;
    // The two objects cover both orders: the base class is there first on one, the derived class
    // on the other.
    ASSERT_NE(Add(*first, Runtime::ClassOf<SingleBase>(), error), nullptr) << error;
    ASSERT_NE(Add(*second, Runtime::ClassOf<SingleDerived>(), error), nullptr) << error;

    EXPECT_EQ(Add(*first, Runtime::ClassOf<SingleDerived>(), error), nullptr);
    EXPECT_EQ(error, "Can't add 'SingleDerived' to First because a 'SingleBase' is already added to the game object!");
    EXPECT_EQ(Add(*second, Runtime::ClassOf<SingleBase>(), error), nullptr);
    // Here the added class is itself the one DisallowMultipleOf names, and the message has a
    // second sentence. Adding SingleDerived above, where the rule comes from its base, gives the
    // first sentence only.
    EXPECT_EQ(error, "Can't add 'SingleBase' to Second because a 'SingleDerived' is already added to the game "
                     "object!\nA GameObject can only contain one 'SingleBase' component");
    EXPECT_EQ(first->GetComponentCount(), 1);
    EXPECT_EQ(second->GetComponentCount(), 1);
}

TEST_F(ScriptComponentRules, RequiredEngineComponentsAndScriptsArePlannedFirst)
{
    NewScript(Runtime::ClassOf<HelperScript>());
    NewScript(Runtime::ClassOf<NeedsHelper>());
    NewScript(Runtime::ClassOf<NeedsOrphan>());
    Nuvra::GameObject* gameObject = NewGameObject("Player"); // no Transform yet
    ASSERT_EQ(gameObject->GetComponentCount(), 0);

    EngineString error;
    Nuvra::MonoBehaviour* behaviour = Add(*gameObject, Runtime::ClassOf<NeedsHelper>(), error);
    ASSERT_NE(behaviour, nullptr) << error;
    // One add produced three components: the Transform, HelperScript and the requested behaviour,
    // which comes last.
    ASSERT_EQ(gameObject->GetComponentCount(), 3);
    EXPECT_EQ(gameObject->GetComponentClassIDAtIndex(0), Nuvra::Transform::kClassID);
    EXPECT_EQ(static_cast<Nuvra::MonoBehaviour&>(gameObject->GetComponentAtIndex(1)).GetScriptClass(),
              Runtime::ClassOf<HelperScript>());
    EXPECT_EQ(&gameObject->GetComponentAtIndex(2), behaviour);
    // The required script is awake before the one that needs it, so NeedsHelper could already use
    // it in its own Awake.
    EXPECT_EQ(TakeLog(), (Log{"HelperScript.Awake", "NeedsHelper.Awake"}));

    // Requirements already met (the Transform through its managed class) are not added again.
    ASSERT_NE(Add(*gameObject, Runtime::ClassOf<NeedsHelper>(), error), nullptr) << error;
    // Up by one from three: a second NeedsHelper, with no second Transform or HelperScript.
    EXPECT_EQ(gameObject->GetComponentCount(), 4);
    // A required script without a script object is skipped.
    ASSERT_NE(Add(*gameObject, Runtime::ClassOf<NeedsOrphan>(), error), nullptr) << error;
    // The missing requirement does not block the add: NeedsOrphan itself is the fifth component,
    // and no OrphanScript came with it.
    EXPECT_EQ(gameObject->GetComponentCount(), 5);
}

// A behaviour added by class with no script object for that class clones with its class and its
// serialized fields, as one with a script object does (which keeps that object): no "missing
// script" report, and the clone is a live behaviour of its own.
TEST_F(ScriptComponentRules, BehavioursAddedByClassCloneWithTheirClassAndFields)
{
    // Only LifecycleScript gets a script object, so the game object ends up with one behaviour of
    // each kind to compare after cloning.
    Nuvra::MonoScript* script = NewScript(Runtime::ClassOf<LifecycleScript>());
    Nuvra::GameObject* gameObject = NewGameObject("Item");
    EngineString error;
    Nuvra::MonoBehaviour* byClass = Add(*gameObject, Runtime::ClassOf<ClonedFieldScript>(), error);
    ASSERT_NE(byClass, nullptr) << error;
    // The precondition of the whole test: with a script object here, the clone could get its class
    // from that instead.
    ASSERT_EQ(byClass->GetScript(), nullptr);
    ASSERT_NE(Add(*gameObject, Runtime::ClassOf<LifecycleScript>(), error), nullptr) << error;
    static_cast<ClonedFieldScript*>(byClass->GetInstance())->count = 7;
    // Drops the calls logged while the originals were added, so the final check sees only those of
    // the clone.
    TakeLog();
    // The scripting layer's part of cloning, as the player installs it.
    const ScriptFieldClassTable* previousFields = GetScriptFieldClassTable();
    InstallScriptFieldClassTable(m_Manager.GetCommonClasses(),
                                 {Runtime::MetadataRegistry::CreateImage(kScriptTestAssembly)});
    InstallScriptBehaviourHooks();
    RegisterStreamedWriteScriptFieldOperations();
    RegisterStreamedReadScriptFieldOperations();
    RegisterRemapScriptFieldOperations();

    LogCapture log;
    auto* clone = static_cast<Nuvra::GameObject*>(CloneObject(gameObject));
    ASSERT_NE(clone, nullptr);
    // Handed to the fixture's list, so that the destructor destroys the clone along with the
    // source object.
    m_GameObjects.push_back(clone->GetInstanceID());
    std::vector<Nuvra::MonoBehaviour*> behaviours;
    // Collects the script behaviours in component order, so index 0 is the copy of the one added
    // by class and index 1 the copy of LifecycleScript.
    for (int i = 0; i < clone->GetComponentCount(); ++i)
        if (clone->GetComponentClassIDAtIndex(i) == Nuvra::MonoBehaviour::kClassID)
            behaviours.push_back(static_cast<Nuvra::MonoBehaviour*>(clone->GetComponentPtrAtIndex(i)));
    ASSERT_EQ(behaviours.size(), 2u);
    EXPECT_EQ(behaviours[0]->GetScriptClass(), Runtime::ClassOf<ClonedFieldScript>());
    EXPECT_EQ(behaviours[0]->GetScript(), nullptr);
    ASSERT_NE(behaviours[0]->GetInstance(), nullptr);
    // A separate instance with the same value: the count of 7 was copied, not shared.
    EXPECT_NE(behaviours[0]->GetInstance(), byClass->GetInstance());
    EXPECT_EQ(static_cast<ClonedFieldScript*>(behaviours[0]->GetInstance())->count, 7);
    // The script object, in contrast, is shared: the clone refers to the same one as its source.
    EXPECT_EQ(behaviours[1]->GetScriptInstanceID(), script->GetInstanceID());
    EXPECT_EQ(behaviours[1]->GetScriptClass(), Runtime::ClassOf<LifecycleScript>());
    for (const CapturedMessage& m : log.Messages())
        EXPECT_EQ(m.text.find("script on this Behaviour is missing"), std::string::npos) << m.text;
    // Exactly one Awake and one OnEnable, both from the clone's LifecycleScript; ClonedFieldScript
    // has no logging methods.
    EXPECT_EQ(TakeLog(), (Log{"LifecycleScript.Awake", "LifecycleScript.OnEnable"}));
    // Puts back the table that was in place before, since it is reached through a global getter
    // and would otherwise stay for later tests.
    SetScriptFieldClassTable(previousFields);
}
