#include "engine/core/Objects/BaseBehaviourManager.h"

#include "engine/core/Objects/BehaviourManager.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/FixedBehaviourManager.h"
#include "engine/core/Objects/LateBehaviourManager.h"
#include "engine/core/Objects/UpdateManager.h"
#include "tests/engine/core/Objects/BehaviourTestClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using Strings = std::vector<std::string>;

namespace
{
// Detached behaviours a, b, c ... that the test links into managers by hand.
struct Behaviours
{
    explicit Behaviours(std::initializer_list<const char*> labels)
    {
        RecordingBehaviour::s_Log.clear();
        for (const char* label : labels)
            items.push_back(MakeDetachedBehaviour(label));
    }
    ~Behaviours()
    {
        for (RecordingBehaviour* b : items)
        {
            b->node.Unlink();
            DestroySingleObject(b);
        }
    }
    RecordingBehaviour& operator[](size_t i) { return *items[i]; }
    std::vector<RecordingBehaviour*> items;
};

Strings Pass(Nuvra::BaseBehaviourManager& manager)
{
    RecordingBehaviour::s_Log.clear();
    manager.Update();
    return RecordingBehaviour::s_Log;
}
} // namespace

TEST(BaseBehaviourManager, RunsOrdersAscendingThenInAddOrder)
{
    Behaviours b({"a", "b", "c", "d"});
    Nuvra::BehaviourManager manager;
    manager.AddBehaviour(b[0].node, 0);
    manager.AddBehaviour(b[1].node, -1);
    manager.AddBehaviour(b[2].node, 0);
    manager.AddBehaviour(b[3].node, 5);
    EXPECT_EQ(Pass(manager), (Strings{"b:U", "a:U", "c:U", "d:U"}));
    // The active lists keep their order from pass to pass.
    EXPECT_EQ(Pass(manager), (Strings{"b:U", "a:U", "c:U", "d:U"}));
}

TEST(BaseBehaviourManager, EachManagerCallsItsOwnPass)
{
    Behaviours b({"a"});
    Nuvra::BehaviourManager update;
    Nuvra::FixedBehaviourManager fixed;
    Nuvra::LateBehaviourManager late;
    Nuvra::UpdateManager second;
    const struct
    {
        Nuvra::BaseBehaviourManager* manager;
        const char* expected;
    } cases[] = {{&update, "a:U"}, {&fixed, "a:F"}, {&late, "a:L"}, {&second, "a:U"}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Pass(*c.manager), Strings{}); // empty passes run and call nothing
        c.manager->AddBehaviour(b[0].node, 0);  // moves the node from the previous manager
        EXPECT_EQ(Pass(*c.manager), Strings{c.expected});
    }
    EXPECT_EQ(Pass(late), Strings{});
}

TEST(BaseBehaviourManager, AddingDuringAPassRunsFromTheNextPass)
{
    Behaviours b({"a", "b", "c"});
    Nuvra::BehaviourManager manager;
    manager.AddBehaviour(b[0].node, 0);
    // a adds b (same order) and c (an order not yet visited): neither runs in this pass.
    b[0].onCall = [&] {
        manager.AddBehaviour(b[1].node, 0);
        manager.AddBehaviour(b[2].node, 3);
        b[0].onCall = nullptr;
    };
    EXPECT_EQ(Pass(manager), (Strings{"a:U"}));
    EXPECT_EQ(Pass(manager), (Strings{"a:U", "b:U", "c:U"}));

    // Removing and re-adding itself during its own call puts it last, from the next pass on.
    b[0].onCall = [&] {
        manager.RemoveBehaviour(b[0].node);
        manager.AddBehaviour(b[0].node, 0);
        b[0].onCall = nullptr;
    };
    EXPECT_EQ(Pass(manager), (Strings{"a:U", "b:U", "c:U"}));
    EXPECT_EQ(Pass(manager), (Strings{"b:U", "a:U", "c:U"}));
}

TEST(BaseBehaviourManager, RemovingDuringAPassSkipsOrDropsTheBehaviour)
{
    {
        // The walk goes on past a skipped behaviour: b removes c, its successor, and d still
        // runs; d removes and re-adds e, which then waits for the next pass.
        Behaviours b({"a", "b", "c", "d", "e", "f"});
        Nuvra::BehaviourManager manager;
        for (int i = 0; i < 6; ++i)
            manager.AddBehaviour(b[i].node, 0);
        b[1].onCall = [&] { manager.RemoveBehaviour(b[2].node); };
        b[3].onCall = [&] {
            manager.RemoveBehaviour(b[4].node);
            manager.AddBehaviour(b[4].node, 0);
        };
        EXPECT_EQ(Pass(manager), (Strings{"a:U", "b:U", "d:U", "f:U"}));
        b[1].onCall = nullptr;
        b[3].onCall = nullptr;
        EXPECT_EQ(Pass(manager), (Strings{"a:U", "b:U", "d:U", "f:U", "e:U"}));
    }
    Behaviours b({"a", "b", "c"});
    Nuvra::BehaviourManager manager;
    for (int i = 0; i < 3; ++i)
        manager.AddBehaviour(b[i].node, 0);
    // b removes c (not yet run: skipped now) and a (already run: gone next pass).
    b[1].onCall = [&] {
        manager.RemoveBehaviour(b[2].node);
        manager.RemoveBehaviour(b[0].node);
    };
    EXPECT_EQ(Pass(manager), (Strings{"a:U", "b:U"}));
    EXPECT_FALSE(b[0].node.IsLinked());
    EXPECT_FALSE(b[2].node.IsLinked());
    EXPECT_EQ(Pass(manager), (Strings{"b:U"}));

    // Removing an unlinked node does nothing; a pending node can be removed before it runs.
    manager.RemoveBehaviour(b[0].node);
    manager.AddBehaviour(b[2].node, 1);
    manager.RemoveBehaviour(b[2].node);
    b[1].onCall = nullptr;
    EXPECT_EQ(Pass(manager), (Strings{"b:U"}));
}

TEST(BaseBehaviourManager, AddingALinkedNodeMovesIt)
{
    Behaviours b({"a", "b"});
    Nuvra::BehaviourManager manager;
    manager.AddBehaviour(b[0].node, 0);
    manager.AddBehaviour(b[1].node, 0);
    manager.AddBehaviour(b[0].node, 0); // again: now after b
    EXPECT_EQ(Pass(manager), (Strings{"b:U", "a:U"}));
    manager.AddBehaviour(b[0].node, -1);
    EXPECT_EQ(Pass(manager), (Strings{"a:U", "b:U"}));
}

TEST(BaseBehaviourManager, DestroyingTheManagerLeavesItsNodesUnlinked)
{
    Behaviours b({"a", "b"});
    auto manager = std::make_unique<Nuvra::BehaviourManager>();
    manager->AddBehaviour(b[0].node, 0);
    manager->Update();
    manager->AddBehaviour(b[1].node, 2); // still pending
    manager.reset();
    EXPECT_FALSE(b[0].node.IsLinked());
    EXPECT_FALSE(b[1].node.IsLinked());
    b[0].node.Unlink(); // safe: touches no freed head
}

// Passes read, some places ahead, where an earlier pass found each behaviour. Long lists whose
// behaviours lie scattered (added out of allocation order), grown by a call in the middle of a
// pass and holding fewer behaviours than last time (some destroyed) still run exactly their
// behaviours, in order, and touch no freed memory.
TEST(BaseBehaviourManager, LongScatteredListsGrowingAndShrinkingRunInOrder)
{
    constexpr int kCount = 300;
    std::vector<std::string> labels;
    for (int i = 0; i < kCount; ++i)
        labels.push_back(std::to_string(i));
    Behaviours b({});
    for (const std::string& label : labels)
        b.items.push_back(MakeDetachedBehaviour(label.c_str()));
    // Behaviour k of the list is b[(k * 7) % kCount]: neighbours in the list lie apart in memory.
    auto at = [&](int k) { return (k * 7) % kCount; };
    auto calls = [&](const std::vector<int>& indices) {
        Strings expected;
        for (int i : indices)
            expected.push_back(labels[i] + ":U");
        return expected;
    };

    Nuvra::BehaviourManager manager;
    std::vector<int> first;
    for (int k = 0; k < 80; ++k)
    {
        manager.AddBehaviour(b[at(k)].node, 0);
        first.push_back(at(k));
    }
    EXPECT_EQ(Pass(manager), calls(first));
    EXPECT_EQ(Pass(manager), calls(first));
    // The 20th behaviour adds the other 220 mid-pass, alternately to orders 0 and 1.
    b[at(20)].onCall = [&] {
        for (int k = 80; k < kCount; ++k)
            manager.AddBehaviour(b[at(k)].node, k % 2);
        b[at(20)].onCall = nullptr;
    };
    EXPECT_EQ(Pass(manager), calls(first));
    std::vector<int> all = first;
    for (int k = 80; k < kCount; k += 2)
        all.push_back(at(k));
    for (int k = 81; k < kCount; k += 2)
        all.push_back(at(k));
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(Pass(manager), calls(all));

    // Destroy every third behaviour: the next passes still hint at their old places.
    std::vector<int> kept;
    for (int i : all)
    {
        if (i % 3 != 0)
        {
            kept.push_back(i);
            continue;
        }
        b[i].node.Unlink();
        DestroySingleObject(&b[i]);
        b.items[i] = MakeDetachedBehaviour("unused");
    }
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(Pass(manager), calls(kept));
}

// A pass walks its list in place and makes the moves when a call changes or reads links: every
// such change or read during a pass finds the lists as moving each node before its call leaves
// them, whoever makes it (the manager, the node itself, a pass run from inside a call).
TEST(BaseBehaviourManager, ChangesAndReadsDuringAPassSeeTheNodesMovedSoFar)
{
    {
        // b reads the links: a and b have moved to the active list (b last, before the head,
        // which has no owner), c is still first to run and d follows it.
        Behaviours b({"a", "b", "c", "d"});
        Nuvra::BehaviourManager manager;
        for (int i = 0; i < 4; ++i)
            manager.AddBehaviour(b[i].node, 0);
        bool checked = false;
        b[1].onCall = [&] {
            EXPECT_EQ(b[0].node.GetNext(), &b[1].node);
            EXPECT_EQ(b[1].node.GetNext()->GetOwner(), nullptr);
            EXPECT_EQ(b[2].node.GetNext(), &b[3].node);
            checked = true;
        };
        EXPECT_EQ(Pass(manager), (Strings{"a:U", "b:U", "c:U", "d:U"}));
        EXPECT_TRUE(checked);
    }
    {
        // b unlinks itself through its node (as script behaviours leave their managers): c and d
        // still run; from the next pass on b is gone.
        Behaviours b({"a", "b", "c", "d"});
        Nuvra::BehaviourManager manager;
        for (int i = 0; i < 4; ++i)
            manager.AddBehaviour(b[i].node, 0);
        b[1].onCall = [&] { b[1].node.Unlink(); };
        EXPECT_EQ(Pass(manager), (Strings{"a:U", "b:U", "c:U", "d:U"}));
        EXPECT_EQ(Pass(manager), (Strings{"a:U", "c:U", "d:U"}));
    }
    {
        // b runs the same manager's pass once: it calls what has run so far (a, then b itself),
        // then the outer pass goes on with c; the order stays.
        Behaviours b({"a", "b", "c"});
        Nuvra::BehaviourManager manager;
        for (int i = 0; i < 3; ++i)
            manager.AddBehaviour(b[i].node, 0);
        b[1].onCall = [&] {
            b[1].onCall = nullptr;
            manager.Update();
        };
        EXPECT_EQ(Pass(manager), (Strings{"a:U", "b:U", "a:U", "b:U", "c:U"}));
        EXPECT_EQ(Pass(manager), (Strings{"a:U", "b:U", "c:U"}));
    }
    {
        // b runs another manager's pass, whose x removes c (not yet run: skipped) and a (run:
        // gone next pass) from the first manager.
        Behaviours b({"a", "b", "c", "x"});
        Nuvra::BehaviourManager manager;
        Nuvra::LateBehaviourManager late;
        for (int i = 0; i < 3; ++i)
            manager.AddBehaviour(b[i].node, 0);
        late.AddBehaviour(b[3].node, 0);
        b[1].onCall = [&] { late.Update(); };
        b[3].onCall = [&] {
            manager.RemoveBehaviour(b[2].node);
            manager.RemoveBehaviour(b[0].node);
        };
        EXPECT_EQ(Pass(manager), (Strings{"a:U", "b:U", "x:L"}));
        b[1].onCall = nullptr;
        EXPECT_EQ(Pass(manager), (Strings{"b:U"}));
    }
    // A pass left by an exception leaves every behaviour in its active list, in order, and no
    // walk behind: the next pass runs them all and links change as usual.
    Behaviours b({"a", "b", "c"});
    Nuvra::BehaviourManager manager;
    for (int i = 0; i < 3; ++i)
        manager.AddBehaviour(b[i].node, 0);
    b[1].onCall = [] { throw std::runtime_error("thrown by b"); };
    EXPECT_THROW(manager.Update(), std::runtime_error);
    b[1].onCall = nullptr;
    EXPECT_EQ(Pass(manager), (Strings{"a:U", "b:U", "c:U"}));
    manager.RemoveBehaviour(b[0].node);
    EXPECT_EQ(Pass(manager), (Strings{"b:U", "c:U"}));
}
