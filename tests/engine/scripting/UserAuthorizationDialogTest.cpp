/*
 * Follows one authorization dialog from request to removal by calling
 * UserAuthorizationDialog::Update on a state record. The fixture registers a script class under
 * the dialog's name, installs behaviour managers and component rules, and creates the MonoScript
 * that the new behaviour must refer to. The test then changes dialogRequested and checks the
 * returned behaviour, the stored instance ID and the script call log.
 */
#include "engine/scripting/UserAuthorizationDialog.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/BehaviourManager.h"
#include "engine/core/Objects/FixedBehaviourManager.h"
#include "engine/core/Objects/LateBehaviourManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/core/Utilities/UserAuthorization.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "tests/engine/scripting/ScriptCallTestHost.h"

#include <gtest/gtest.h>

namespace
{
class DialogScript : public TestMonoBehaviourBase
{
public:
    // Leaves a trace in the shared log, by which the test sees that Awake ran once when the dialog
    // was made and not again on later passes.
    void Awake() { ScriptCallLog().push_back("UserAuthorizationDialog.Awake"); }
    static void RegisterClass(Runtime::ClassBuilder<DialogScript>& builder)
    {
        builder.Method<&DialogScript::Awake>("Awake");
    }
};

class UserAuthorizationDialogTest : public ScriptCallTest
{
protected:
    UserAuthorizationDialogTest()
    {
        // The fixture is constructed anew for each test, but the class may enter the metadata only
        // once per process, hence the static flag.
        static bool registered = false;
        if (!registered)
        {
            registered = true;
            Runtime::RegisterClass<DialogScript, TestMonoBehaviourBase>(
                Runtime::MetadataRegistry::CreateImage(kScriptTestAssembly), "Tests", "UserAuthorizationDialog");
        }
        // The global manager pointers refer to members of this fixture, so the destructor has to
        // clear them before those members go away.
        Nuvra::SetBehaviourManager(&m_Update);
        Nuvra::SetFixedBehaviourManager(&m_Fixed);
        Nuvra::SetLateBehaviourManager(&m_Late);
        // The hooks must be read before the next line installs others, or the destructor would
        // have nothing earlier to restore.
        m_PreviousHooks = GetAddComponentScriptHooks();
        InstallScriptComponentRules();
        m_Script = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<DialogScript>());
    }
    ~UserAuthorizationDialogTest() override
    {
        // Looking the dialog up by ID covers a test that stops halfway. After a full run the ID is
        // 0 and the dialog is already gone, so nothing is destroyed twice.
        if (Nuvra::Object* dialog = Nuvra::Object::IDToPointer(m_State.dialogInstanceID))
            DestroyObjectHighLevel(dialog);
        DestroySingleObject(m_Script);
        SetAddComponentScriptHooks(m_PreviousHooks);
        Nuvra::SetBehaviourManager(nullptr);
        Nuvra::SetFixedBehaviourManager(nullptr);
        Nuvra::SetLateBehaviourManager(nullptr);
    }

    UserAuthorizationState m_State;
    Nuvra::MonoScript* m_Script = nullptr;
    Nuvra::BehaviourManager m_Update;
    Nuvra::FixedBehaviourManager m_Fixed;
    Nuvra::LateBehaviourManager m_Late;
    AddComponentScriptHooks m_PreviousHooks = {};
};
} // namespace

TEST_F(UserAuthorizationDialogTest, ARequestMakesOneHiddenDialogAndItsEndDestroysIt)
{
    // The initial record never has a dialog.
    EXPECT_EQ(UserAuthorizationDialog::Update(m_State), nullptr);
    EXPECT_EQ(m_State.dialogInstanceID, 0);

    // Setting the request flag alone creates nothing; the dialog appears in the following Update,
    // which also stores its game object's ID in the state.
    m_State.dialogRequested = 1;
    Nuvra::MonoBehaviour* behaviour = UserAuthorizationDialog::Update(m_State);
    ASSERT_NE(behaviour, nullptr);
    Nuvra::GameObject* dialog = behaviour->GetGameObjectPtr();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(m_State.dialogInstanceID, dialog->GetInstanceID());
    EXPECT_STREQ(dialog->GetName(), "");
    EXPECT_EQ(dialog->GetHideFlags(), 1u);
    EXPECT_NE(dialog->QueryComponentByClassID(Nuvra::Transform::kClassID), nullptr);
    EXPECT_EQ(behaviour->GetScriptInstanceID(), m_Script->GetInstanceID());
    EXPECT_EQ(TakeLog(), Log{"UserAuthorizationDialog.Awake"});

    // Later passes answer the same dialog.
    EXPECT_EQ(UserAuthorizationDialog::Update(m_State), behaviour);
    EXPECT_EQ(TakeLog(), Log{});

    // The ID is copied because the ending Update resets the field to 0, and the old value is
    // needed to show that the object no longer exists.
    const int32_t dialogID = m_State.dialogInstanceID;
    m_State.dialogRequested = 0;
    EXPECT_EQ(UserAuthorizationDialog::Update(m_State), nullptr);
    EXPECT_EQ(Nuvra::Object::IDToPointer(dialogID), nullptr);
    EXPECT_EQ(m_State.dialogInstanceID, 0);
}
