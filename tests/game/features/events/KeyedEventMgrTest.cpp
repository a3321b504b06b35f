// The keyed event manager: one listener list per event kind, dispatch by kind and to all kinds,
// and a reset that empties the lists but keeps them.
#include "game/lib/generic/ListenerList.h"
#include "game/features/events/KeyedEventMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each probe writes its name and the kind it was notified of into this log, and the tests compare
// the log after dispatching by kind or to all kinds. The manager is a singleton, so the fixture
// destroys it and clears the log before each test. Kinds are cast from plain integers where a test
// needs a value outside the enumeration.
std::vector<std::string> s_Notified;

class KindProbe final : public System::Object, public IListener<KeyedEventKind>
{
public:
    std::string name;
    void Notify(KeyedEventKind kind) override { s_Notified.push_back(name + ":" + std::to_string(static_cast<int32_t>(kind))); }
};

class KeyedEventMgrTest : public testing::Test
{
protected:
    KeyedEventMgrTest()
    {
        // The class registration outlives the fixture, which is constructed for each test, so it
        // is done only when it is not there yet.
        if (!Runtime::ClassOf<KindProbe>()->IsRegistered())
            Runtime::RegisterClass<KindProbe, System::Object>(Runtime::MetadataRegistry::CreateImage("EventTests.dll"),
                                                              "Tests", "KindProbe");
        KeyedEventMgr::DestroyInstance();
        s_Notified.clear();
    }
    ~KeyedEventMgrTest() override { KeyedEventMgr::DestroyInstance(); }

    static KindProbe* Probe(const char* name)
    {
        auto* probe = Runtime::New<KindProbe>();
        probe->name = name;
        return probe;
    }
};
} // namespace

TEST_F(KeyedEventMgrTest, EachKindHasItsOwnListAndDispatchAllGoesThroughTheKindsInOrder)
{
    KeyedEventMgr* mgr = KeyedEventMgr::get_Instance();
    KindProbe* a = Probe("a");
    KindProbe* b = Probe("b");
    mgr->AddListener(KeyedEventKind::Kind2, a);
    mgr->AddListener(KeyedEventKind::Kind2, a);
    mgr->AddListener(KeyedEventKind::Kind5, b);
    mgr->AddListener(KeyedEventKind::Kind0, b);
    mgr->AddListener(static_cast<KeyedEventKind>(99), a); // no such kind: nothing
    mgr->Dispatch(KeyedEventKind::Kind2);
    mgr->Dispatch(KeyedEventKind::Kind7);
    // Values below the first kind are ignored like those above the last. Kind7 is a real kind, but
    // its list is empty. The single a:2 also shows that adding a twice kept one entry.
    mgr->Dispatch(static_cast<KeyedEventKind>(-1));
    EXPECT_EQ(s_Notified, (std::vector<std::string>{"a:2"}));

    s_Notified.clear();
    mgr->DispatchAll();
    // The order follows the kinds and not the registrations: b was added under Kind5 before Kind0,
    // yet b:0 comes first.
    EXPECT_EQ(s_Notified, (std::vector<std::string>{"b:0", "a:2", "b:5"}));

    s_Notified.clear();
    mgr->RemoveListener(KeyedEventKind::Kind5, b);
    // Kind5 does not hold a, so this changes nothing, and a stays registered under Kind2.
    mgr->RemoveListener(KeyedEventKind::Kind5, a);
    mgr->DispatchAll();
    EXPECT_EQ(s_Notified, (std::vector<std::string>{"b:0", "a:2"}));
}

TEST_F(KeyedEventMgrTest, ResetEmptiesEveryListAndKeepsTheListsInPlace)
{
    KeyedEventMgr* mgr = KeyedEventMgr::get_Instance();
    // Taken before the reset so that the address can be compared afterwards; a pointer to a list
    // that a caller holds must stay valid across Reset.
    KeyedEventMgr::Listeners* list = mgr->GetListeners(KeyedEventKind::Kind3);
    ASSERT_NE(list, nullptr);
    for (int32_t k = 0; k < KeyedEventMgr::kKindCount; ++k)
        mgr->AddListener(static_cast<KeyedEventKind>(k), Probe("p"));
    mgr->Reset();
    EXPECT_EQ(mgr->GetListeners(KeyedEventKind::Kind3), list);
    for (int32_t k = 0; k < KeyedEventMgr::kKindCount; ++k)
        EXPECT_EQ(mgr->GetListeners(static_cast<KeyedEventKind>(k))->GetCount(), 0);
    mgr->DispatchAll();
    EXPECT_TRUE(s_Notified.empty());
    // The count is one past the last kind, the first value without a list, and gives null.
    EXPECT_EQ(mgr->GetListeners(static_cast<KeyedEventKind>(KeyedEventMgr::kKindCount)), nullptr);
}
