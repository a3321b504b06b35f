/*
 * Tests when a behaviour is filed in an update manager and when it is taken out, what happens when
 * that changes in the middle of a pass, how the enabled flag is serialized, and how the class and
 * the global managers are set up. Most tests install a private manager through a scope object,
 * attach recording behaviours to a game object and compare the log of one pass with the expected
 * calls. The log and the manager pointer are static, so the scope must exist before the behaviours
 * are added.
 */
#include "engine/core/Objects/Behaviour.h"

#include "engine/core/Objects/BehaviourManager.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/FixedBehaviourManager.h"
#include "engine/core/Objects/LateBehaviourManager.h"
#include "engine/core/Objects/UpdateManager.h"
#include "tests/engine/core/Objects/BehaviourTestClasses.h"
#include "tests/engine/core/Objects/RecordingTransfer.h"

#include <gtest/gtest.h>

using Nuvra::GameObject;
using Strings = std::vector<std::string>;

namespace
{
// Installs a fresh update manager for the recording behaviours while alive.
struct ManagerScope
{
    // The manager is installed before a test can attach a behaviour; one that became active
    // earlier would find no manager to join.
    ManagerScope()
    {
        RegisterBehaviourTestClasses();
        RecordingBehaviour::s_Manager = &manager;
        RecordingBehaviour::s_Log.clear();
    }
    // The destructor body runs before the manager member is destroyed, so a behaviour that
    // outlives the scope sees null here and not a dangling pointer.
    ~ManagerScope() { RecordingBehaviour::s_Manager = nullptr; }
    // Runs one update pass and returns a copy of its log. Clearing first keeps the entries of
    // earlier passes out of the comparison.
    Strings Pass()
    {
        RecordingBehaviour::s_Log.clear();
        manager.Update();
        return RecordingBehaviour::s_Log;
    }
    Nuvra::BehaviourManager manager;
};

// Attaching to an active game object already files the behaviour under the default order 0. The
// manager reads executionOrder when the behaviour is added, so changing the field alone moves
// nothing; it has to leave and join again.
RecordingBehaviour* AddBehaviour(GameObject& go, const char* label, int32_t order = 0)
{
    auto* behaviour = static_cast<RecordingBehaviour*>(
        AddComponentWithClassID(go, RecordingBehaviour::kClassID, nullptr, nullptr, nullptr));
    behaviour->label = label;
    behaviour->executionOrder = order;
    // Re-file under the order just set.
    behaviour->UpdateManagerState(false);
    behaviour->UpdateManagerState(true);
    return behaviour;
}
} // namespace

TEST(Behaviour, EnabledStateDrivesManagerMembership)
{
    ManagerScope scope;
    GameObject* go = MakeGameObject("go");
    RecordingBehaviour* b = AddBehaviour(*go, "b");
    EXPECT_TRUE(b->GetEnabled());
    EXPECT_TRUE(b->IsAddedToManagers());
    EXPECT_EQ(scope.Pass(), Strings{"b:U"});

    b->SetEnabled(false);
    EXPECT_FALSE(b->IsAddedToManagers());
    // Checks the list node as well as the flag: a node still linked would be called in the next
    // pass whatever the flag says.
    EXPECT_FALSE(b->node.IsLinked());
    EXPECT_EQ(scope.Pass(), Strings{});
    b->SetEnabled(false); // unchanged: nothing
    b->SetEnabled(true);
    EXPECT_EQ(scope.Pass(), Strings{"b:U"});

    // Deactivating the game object leaves the managers; reactivating rejoins.
    go->SetActive(false);
    EXPECT_FALSE(b->IsAddedToManagers());
    EXPECT_EQ(scope.Pass(), Strings{});
    // Enabling on an inactive game object stores the flag only.
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_TRUE(b->GetEnabled());
    EXPECT_FALSE(b->IsAddedToManagers());
    go->SetActive(true);
    EXPECT_TRUE(b->IsAddedToManagers());
    EXPECT_EQ(scope.Pass(), Strings{"b:U"});

    // Destruction leaves the managers before the behaviour goes.
    DestroyObjectHighLevel(go);
    EXPECT_EQ(scope.Pass(), Strings{});
}

// Neither loading nor a change of the enabled flag may file a behaviour that has no game object,
// because activity comes from the game object.
TEST(Behaviour, DetachedBehaviourJoinsNoManager)
{
    ManagerScope scope;
    RecordingBehaviour* b = MakeDetachedBehaviour("d");
    b->OnAfterLoad(kLoadModeCreatedAtRunTime);
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_FALSE(b->IsAddedToManagers());
    EXPECT_EQ(scope.Pass(), Strings{});
    DestroySingleObject(b);
}

TEST(Behaviour, ChangesDuringAPass)
{
    ManagerScope scope;
    GameObject* go = MakeGameObject("go");
    RecordingBehaviour* first = AddBehaviour(*go, "first", -1);
    RecordingBehaviour* second = AddBehaviour(*go, "second", 0);
    RecordingBehaviour* later = AddBehaviour(*go, "later", 0);
    // Starts outside the manager, so that the callback below can add it while the pass is running.
    later->SetEnabled(false);
    // -1 runs before 0 although added in the same way; first disables second (next to run) and
    // enables later (runs from the next pass on).
    first->onCall = [&] {
        second->SetEnabled(false);
        later->SetEnabled(true);
        first->onCall = nullptr;
    };
    EXPECT_EQ(scope.Pass(), Strings{"first:U"});
    // later now runs behind first, as order 0 follows -1, and second stays out because nothing
    // enabled it again.
    EXPECT_EQ(scope.Pass(), (Strings{"first:U", "later:U"}));
    DestroyObjectHighLevel(go);
}

TEST(Behaviour, TransfersEnabledAsOneAlignedByte)
{
    RegisterBehaviourTestClasses();
    RecordingBehaviour* b = MakeDetachedBehaviour("t");
    b->SetEnabled(false);
    RecordingTransfer writer(RecordingTransfer::kWrite, kTransferOmitHierarchyLinks);
    b->TransferFields(writer);
    EXPECT_EQ(writer.log, (Strings{"begin m_Enabled UInt8 257", "uint8 0", "end", "align"}));
    // One byte of data plus 3 bytes of padding from the align step gives 4.
    EXPECT_EQ(writer.bytes.size(), 4u);

    // The stored flag is flipped from 0 to 1, so the read has to change the behaviour, which is
    // still disabled, for the check to pass.
    writer.bytes[0] = 1;
    RecordingTransfer reader(RecordingTransfer::kRead, kTransferOmitHierarchyLinks);
    reader.bytes = writer.bytes;
    b->TransferFields(reader);
    EXPECT_TRUE(b->GetEnabled());
    // The reader must also consume the padding; otherwise a field after this one would start at
    // byte 1.
    EXPECT_EQ(reader.cursor, 4u);
    DestroySingleObject(b);
}

TEST(Behaviour, RegistrationAndGlobalManagers)
{
    // Runs in a child process, so whatever InitializeClass and CleanupClass do to global state
    // stays out of the other tests. The node goes straight into the fixed manager, then four
    // managers run, and a single "g:F" shows that just the fixed one called it. Because the
    // behaviour did not join through AddToManager, the node is unlinked by hand before the object
    // is destroyed. Exit code 1 means a wrong class record, 2 a wrong call log.
    EXPECT_EXIT(
        {
            RegisterBehaviourTestClasses();
            const ClassRecord* record = FindClassByID(Nuvra::Behaviour::kClassID);
            if (record == nullptr || std::string(record->name) != "Behaviour" || !record->isAbstract ||
                GetBaseClassID(Nuvra::Behaviour::kClassID) != Nuvra::Component::kClassID)
                exit(1);
            Nuvra::Behaviour::InitializeClass();
            RecordingBehaviour* b = MakeDetachedBehaviour("g");
            RecordingBehaviour::s_Log.clear();
            Nuvra::GetFixedBehaviourManager().AddBehaviour(b->node, 0);
            Nuvra::GetBehaviourManager().Update();
            Nuvra::GetLateBehaviourManager().Update();
            Nuvra::GetUpdateManager().Update();
            Nuvra::GetFixedBehaviourManager().Update();
            if (RecordingBehaviour::s_Log != Strings{"g:F"})
                exit(2);
            b->node.Unlink();
            DestroySingleObject(b);
            Nuvra::Behaviour::CleanupClass();
            exit(0);
        },
        testing::ExitedWithCode(0), "");
}
