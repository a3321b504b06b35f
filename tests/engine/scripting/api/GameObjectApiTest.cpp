// Components, game objects and component lookup through the API.
#include "engine/scripting/api/core/Debug.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/InvalidCastException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"


using namespace NuvraEngine;

namespace
{
// Compares the whole text, so a message that merely contains the expected words does not count.
bool WasLogged(const LogCapture& log, const std::string& text)
{
    for (const CapturedMessage& message : log.Messages())
        if (message.text == text)
            return true;
    return false;
}

// A null component becomes "none", so a failed lookup shows up as a readable name mismatch instead
// of a null dereference.
std::string NameOf(Component* component)
{
    return component == nullptr ? "none" : Utf8(Runtime::Ref<GameObject>(component->get_gameObject())->get_name());
}
} // namespace

TEST_F(ApiTest, ComponentInChildrenIsDepthFirstPreOrder)
{
    GameObject* root = NewObject("Root");
    GameObject* a = NewObject("A", root);
    GameObject* b = NewObject("B", root);
    GameObject* grandchild = NewObject("A1", a);
    // The marker on B is added first, yet A1 is expected: the order of the children decides, not
    // the order of adding. A's whole subtree, with A1 in it, is visited before its sibling B.
    Add<Marker>(b);
    Add<Marker>(grandchild);
    EXPECT_EQ(NameOf(root->GetComponentInChildren<Marker>()), "A1");
    // Now A and A1 both match. An object is visited before its children, so the answer moves up
    // from A1 to A.
    Add<Marker>(a);
    EXPECT_EQ(NameOf(root->GetComponentInChildren<Marker>()), "A");
    EXPECT_EQ(NameOf(b->get_transform()->GetComponentInChildren<Marker>()), "B");

    // An inactive root finds nothing, even below it.
    root->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
}

TEST_F(ApiTest, ComponentInParentSkipsInactiveParents)
{
    GameObject* top = NewObject("Top");
    GameObject* middle = NewObject("Middle", top);
    GameObject* leaf = NewObject("Leaf", middle);
    Add<Marker>(top);
    // Both ancestors carry a Marker, so the answer shows which one the walk accepted. Middle is
    // nearer but inactive and is passed over; Top is the first active match.
    Add<Marker>(middle);
    middle->SetActive(false);
    top->SetActive(true);
    // The leaf is inactive with its parent: its own component does not count; the walk goes on.
    EXPECT_EQ(NameOf(leaf->GetComponentInParent(TypeOf<Marker>())), "Top");
}

TEST_F(ApiTest, FastPathStoresNullBeforeRaising)
{
    GameObject* holder = NewObject("Holder");
    EXPECT_EQ(holder->GetComponent<Marker>(), nullptr);
    Marker* marker = Add<Marker>(holder);
    EXPECT_EQ(holder->GetComponent<Marker>(), marker);
    // A query on a component searches the game object it sits on, so the marker finds its sibling
    // Transform.
    EXPECT_EQ(marker->GetComponent<Transform>(), holder->get_transform());

    Object::DestroyImmediate(holder);
    // The call gets the address of the second field and writes its result into the pointer-sized
    // slot just before it. The two fields must stay adjacent and in this order, or the write lands
    // elsewhere.
    struct
    {
        // Starts out as the marker, not null, so the null found after the throw can only have been
        // stored by the call.
        Component* result;
        void* marker;
    } record{marker, nullptr};
    // Exceptions are thrown as pointers to runtime objects, so the expected type is a pointer type
    // here and in the catch clauses below.
    EXPECT_THROW(holder->GetComponentFastPath(TypeOf<Marker>(), &record.marker), System::NullReferenceException*);
    EXPECT_EQ(record.result, nullptr);
}

TEST_F(ApiTest, ComponentListReusesTheCallersList)
{
    GameObject* holder = NewObject("Holder");
    Add<Marker>(holder);
    Add<Marker>(holder);
    auto* list = Runtime::New<System::Collections::Generic::List<Marker*>>();
    // Five entries are more than the two components to be found, so the count of 2 below proves
    // that the old content is replaced and not appended to.
    for (int i = 0; i < 5; ++i)
        list->Add(nullptr);
    // Taken after the last Add, so that a higher version later can come only from the query
    // refilling the list.
    const int32_t version = list->GetVersion();
    holder->GetComponents<Marker>(list);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_GT(list->GetVersion(), version);
    // Slot 2 lies just past the new count of 2. The backing array is still long enough to be read
    // there, and the slot holds no leftover reference.
    EXPECT_EQ(list->GetItems()->At(2), nullptr);
    Runtime::Ref<System::ArrayOf<Marker*>> array = holder->GetComponents<Marker>();
    EXPECT_EQ(array->GetLength(), 2);
}

// Typed lists and arrays get elements of their own type, whatever the query's flags: the
// engine's list of components is not handed to a list of a derived class or an interface.
TEST_F(ApiTest, TypedListsAndArraysHoldTheirOwnElementType)
{
    GameObject* holder = NewObject("Holder");
    GameObject* child = NewObject("Child", holder);
    Marker* marker = Add<Marker>(holder);
    // The answers 1 and 2 identify the two probers, so the results below show which components
    // were found and in what order.
    Add<Prober>(holder)->m_Answer = 1;
    Add<Prober>(child)->m_Answer = 2;

    auto* markers = Runtime::New<System::Collections::Generic::List<Marker*>>();
    holder->GetComponents<Marker>(markers);
    // Stops the test on a wrong count, before element 0 is read.
    ASSERT_EQ(markers->GetCount(), 1);
    EXPECT_EQ(markers->GetItems()->GetElementClass(), Runtime::ClassOf<Marker>());
    EXPECT_EQ(markers->Get(0), marker);

    // Arrays of an interface hold the interface's own pointers, in visiting order.
    struct Case
    {
        const char* form;
        System::ArrayOf<IProbe*>* probes;
        std::vector<int32_t> answers;
    };
    // The query over children starts with the object itself: holder's answer 1 comes before
    // child's 2. The two plain queries stay on their own object and give one answer each.
    const Case cases[] = {
        {"own", holder->GetComponents<IProbe>(), {1}},
        {"children", holder->GetComponentsInChildren<IProbe>(), {1, 2}},
        {"child", child->GetComponents<IProbe>(), {2}},
    };
    for (const Case& c : cases)
    {
        // Must stop the test on null, because the next checks dereference the array. The form
        // names the failing case.
        ASSERT_NE(c.probes, nullptr) << c.form;
        EXPECT_EQ(c.probes->GetElementClass(), Runtime::ClassOf<IProbe>()) << c.form;
        std::vector<int32_t> answers;
        for (IProbe* probe : *c.probes)
            answers.push_back(probe->Probe());
        EXPECT_EQ(answers, c.answers) << c.form;
    }

    // A list whose elements cannot hold the components found is refused and left as it was.
    auto* transforms = Runtime::New<System::Collections::Generic::List<Transform*>>();
    transforms->Add(holder->get_transform());
    // The holder does have a Marker, so there is a result that the Transform list cannot take. The
    // two checks after this show that the refusal comes before the list is cleared or written.
    EXPECT_THROW(marker->GetComponents(TypeOf<Marker>(), transforms), System::InvalidCastException*);
    ASSERT_EQ(transforms->GetCount(), 1);
    EXPECT_EQ(transforms->Get(0), holder->get_transform());
}

TEST_F(ApiTest, TagsLayersAndBadArguments)
{
    GameObject* player = NewObject("Player");
    player->set_tag(Text("Player"));
    // This object is given no tag, yet the search for "Untagged" below must return an empty array,
    // not this object and not null.
    NewObject("Plain");
    EXPECT_EQ(Runtime::Ref<System::ArrayOf<GameObject*>>(GameObject::FindGameObjectsWithTag(Text("Untagged")))->GetLength(), 0);
    Runtime::Ref<System::ArrayOf<GameObject*>> players = GameObject::FindGameObjectsWithTag(Text("Player"));
    ASSERT_EQ(players->GetLength(), 1);
    EXPECT_EQ(players[0], player);
    EXPECT_TRUE(player->CompareTag(Text("Player")));
    // A tag that is not defined raises instead of comparing as false.
    EXPECT_THROW(player->CompareTag(Text("NoSuchTag")), System::Exception*);
    EXPECT_THROW(player->set_tag(nullptr), System::NullReferenceException*);

    // A valid layer to fall back on. 32 and -1 are the nearest values outside 0 to 31, and after
    // each of them the layer must still read 5.
    player->set_layer(5);
    for (int32_t bad : {32, -1})
    {
        // Created inside the loop so that each bad value has its own capture; the message logged
        // for 32 cannot satisfy the check for -1.
        LogCapture log;
        player->set_layer(bad);
        EXPECT_TRUE(WasLogged(log, "A game object can only be in one layer. The layer needs to be in the range [0...31]"));
        EXPECT_EQ(player->get_layer(), 5);
    }
}

TEST_F(ApiTest, SendMessageStopsOnceAReceiverDestroysItsObject)
{
    GameObject* target = NewObject("Target");
    PingReceiver* first = Add<PingReceiver>(target);
    // The second receiver is there to be skipped. The first one destroys the object while handling
    // the message, so one log entry is expected, not two.
    Add<PingReceiver>(target);
    first->m_DestroyOnPing = true;
    target->SendMessage(Text("OnPing"), Text("value"));
    EXPECT_EQ(ApiCallLog(), std::vector<std::string>({"ping Target"}));

    // An inactive object calls nothing.
    GameObject* sleeper = NewObject("Sleeper");
    Add<PingReceiver>(sleeper);
    sleeper->SetActive(false);
    sleeper->SendMessage(Text("OnPing"), Text("value"), SendMessageOptions::DontRequireReceiver);
    // The log still holds the entry from the first half of the test, so a size of 1 means that the
    // sleeper added nothing.
    EXPECT_EQ(ApiCallLog().size(), 1u);
}

TEST_F(ApiTest, ChildIndicesAndFindPaths)
{
    GameObject* demo = NewObject("Demo");
    GameObject* counter = NewObject("Counter B", demo);
    Transform* transform = demo->get_transform();
    EXPECT_EQ(transform->GetChild(0), counter->get_transform());
    // With one child, index 0 is the sole valid one. The values -1 and 1 are its direct
    // neighbours, and 1 is also the child count, which catches an off-by-one check.
    for (int32_t bad : {-1, 1})
    {
        try
        {
            transform->GetChild(bad);
            FAIL() << bad;
        }
        catch (System::Exception* exception)
        {
            EXPECT_EQ(Utf8(exception->GetMessage()), "Transform child out of bounds");
        }
    }
    struct Case
    {
        const char* path;
        GameObject* found;
    };
    // A leading slash ties the first name to a root object: "/Demo" is found, but "/Counter B" is
    // not, because it is a child. One trailing slash is ignored, while an empty name in the
    // middle, as in "Demo//Counter B", matches nothing.
    const Case cases[] = {
        {"Demo/Counter B", counter}, {"/Demo", demo},  {"Demo", demo},        {"/Counter B", nullptr},
        {"/", nullptr},              {"", nullptr},    {"Demo/Nobody", nullptr}, {"Demo//Counter B", nullptr},
        {"Demo/", demo},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameObject::Find(Text(c.path)), c.found) << c.path;
}

TEST_F(ApiTest, GameObjectWithComponentTypesAddsThemInOrder)
{
    auto* types = System::ArrayOf<System::Type*>::New(2);
    types->At(0) = TypeOf<PingReceiver>();
    types->At(1) = TypeOf<Marker>();
    GameObject* made = Runtime::New<GameObject>(Text("Made"), types);
    // Asking for the base class MonoBehaviour returns both scripts in the order they were added
    // and leaves the Transform out, hence the length of 2.
    Runtime::Ref<System::ArrayOf<MonoBehaviour*>> scripts = made->GetComponents<MonoBehaviour>();
    ASSERT_EQ(scripts->GetLength(), 2);
    EXPECT_NE(Runtime::As<PingReceiver>(scripts[0]), nullptr);
    EXPECT_NE(Runtime::As<Marker>(scripts[1]), nullptr);
    Object::DestroyImmediate(made);
    // A null type array is an error; it is not treated as an empty list of components.
    EXPECT_THROW(Runtime::New<GameObject>(Text("NoTypes"), nullptr), System::NullReferenceException*);
}

TEST_F(ApiTest, DestroyWithoutDelayDisablesOneLevelDownThenDestroysNextFrame)
{
    GameObject* root = NewObject("Root");
    GameObject* child = NewObject("Child", root);
    GameObject* grandchild = NewObject("Grandchild", child);
    Marker* onRoot = Add<Marker>(root);
    Marker* onChild = Add<Marker>(child);
    Marker* onGrandchild = Add<Marker>(grandchild);
    Object::Destroy(root);
    // Queued: still alive, but its behaviours and its children's are disabled already.
    ASSERT_TRUE(Object::op_Implicit(root));
    EXPECT_FALSE(onRoot->get_enabled());
    EXPECT_FALSE(onChild->get_enabled());
    // Disabling at once reaches the object and its direct children. The grandchild is two levels
    // down, so its script stays enabled until the queued destruction runs.
    EXPECT_TRUE(onGrandchild->get_enabled());
    // Runs the queued destruction, which takes the whole hierarchy, including the grandchild that
    // was not disabled beforehand.
    Frame();
    EXPECT_FALSE(Object::op_Implicit(root));
    EXPECT_FALSE(Object::op_Implicit(grandchild));
}

TEST_F(ApiTest, NullTypeIsAnArgumentError)
{
    GameObject* holder = NewObject("Holder");
    try
    {
        // The cast gives the null a type, so the call goes to the overload that takes a
        // System::Type.
        holder->GetComponent(static_cast<System::Type*>(nullptr));
        FAIL() << "no exception";
    }
    catch (System::ArgumentException* exception)
    {
        EXPECT_EQ(Utf8(exception->GetMessage()), "Type cannot be null.");
    }
}
