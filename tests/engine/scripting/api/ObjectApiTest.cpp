// Internal-call wrappers, the wrapper of an engine object, identity and creation.
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/api/core/InternalCall.h"
#include "platform/runtime/System/MissingMethodException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Exception.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

using namespace NuvraEngine;

namespace
{
// Checks how script wrappers reach the engine and what remains of them once their engine object is
// gone. An internal call is resolved by name on its first use and kept in a slot, which the tests
// observe through the global lookup counter; they compare differences, since other calls raise it
// too. A wrapper outlives its engine object: it keeps its id, counts as null in comparisons and
// raises on instance calls. Exceptions are caught by pointer, and this helper turns their message
// into a standard string.
std::string MessageOf(System::Exception* exception)
{
    return Utf8(exception->GetMessage());
}
} // namespace

TEST_F(ApiTest, WrapperResolvesOnceThroughTheNameWithoutParameters)
{
    Transform* transform = NewObject("Mover")->get_transform();
    transform->set_position(Vector3{1, 2, 3});
    // A slot of its own: the first call looks the full name up once and finds the function
    // registered under the name without its parameter list.
    InternalCall<void(Transform*, Vector3*)> fresh{"NuvraEngine.Transform::INTERNAL_get_position(NuvraEngine.Vector3&)"};
    const uint64_t before = GetInternalCallLookupCount();
    Vector3 first{};
    fresh(transform, &first);
    EXPECT_EQ(GetInternalCallLookupCount(), before + 1);
    // The slot must hold the very function registered under the short name, so both spellings lead
    // to one target.
    EXPECT_EQ(fresh.Get(), ResolveInternalCall("NuvraEngine.Transform::INTERNAL_get_position"));
    fresh(transform, &first);
    EXPECT_EQ(first.z, 3.0f);

    // The property and the extern body share the API's slot: after one ran, neither looks up.
    transform->get_position();
    // The counter is read after the first property call, because that call may still have to
    // resolve its slot.
    const uint64_t afterFirst = GetInternalCallLookupCount();
    Vector3 second{};
    transform->INTERNAL_get_position(&second);
    transform->get_position();
    EXPECT_EQ(GetInternalCallLookupCount(), afterFirst);
    EXPECT_EQ(second.y, 2.0f);

    // One engine object, one wrapper.
    GameObject* owner = transform->get_gameObject();
    EXPECT_EQ(owner->get_transform(), transform);
    EXPECT_EQ(Runtime::Ref<GameObject>(transform->get_gameObject()).Get(), owner);
}

TEST_F(ApiTest, UnresolvableInternalCallRaisesMissingMethodNamingIt)
{
    InternalCall<void()> missing{"NuvraEngine.Nowhere::Nothing()"};
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        try
        {
            missing();
            FAIL() << "no exception";
        }
        catch (System::MissingMethodException* exception)
        {
            // The message writes the "::" of the registered name as a dot.
            EXPECT_EQ(MessageOf(exception), "Method not found: 'NuvraEngine.Nowhere.Nothing()'.");
        }
        // A failed resolution leaves the slot empty: the next call tries again.
        EXPECT_FALSE(missing.IsResolved());
    }
}

TEST_F(ApiTest, DestroyedObjectKeepsItsIdAndEqualsNull)
{
    GameObject* hero = NewObject("Hero");
    ObjectRef<GameObject> d = hero;
    // The id is read while the object is alive, to compare it with what the wrapper reports after
    // destruction.
    const int32_t id = hero->GetInstanceID();
    ASSERT_NE(id, 0);
    EXPECT_TRUE(bool(d));
    Object::DestroyImmediate(hero);

    EXPECT_EQ(hero->GetInstanceID(), id);
    EXPECT_EQ(hero->GetHashCode(), id);
    // Destruction clears the pointer to the engine object but not the wrapper, which is why the
    // calls on `hero` below remain possible.
    EXPECT_EQ(hero->GetCachedPtr(), nullptr);
    EXPECT_TRUE(d == nullptr);
    EXPECT_TRUE(ObjectRef<Object>() == d);
    EXPECT_FALSE(d != nullptr);
    EXPECT_FALSE(bool(d));
    // An argument that is no engine object counts as null, and the destroyed object equals null,
    // so the result is true. For a live object the same call gives false.
    EXPECT_TRUE(hero->Equals(Text("a string")));
    EXPECT_EQ(Utf8(hero->ToString()), "null");
    // Instance calls through the unbound wrapper raise with an empty message.
    try
    {
        hero->get_name();
        FAIL() << "no exception";
    }
    catch (System::NullReferenceException* exception)
    {
        EXPECT_EQ(MessageOf(exception), "");
    }
}

TEST_F(ApiTest, CompareObjectsFollowsItsRulesInOrder)
{
    GameObject* a = NewObject("A");
    GameObject* b = NewObject("B");
    GameObject* dead = NewObject("Dead");
    Object::DestroyImmediate(dead);
    // Wrappers made by script code that the engine never bound.
    Object* unboundA = Runtime::New<Object>();
    Object* unboundB = Runtime::New<Object>();
    struct Case
    {
        const char* what;
        Object* left;
        Object* right;
        bool equal;
    };
    // A wrapper without an engine object equals null from either side, whether it was destroyed or
    // never bound. Two different unbound wrappers are equal as well, while a live object matches
    // neither null nor a destroyed one.
    const Case cases[] = {
        {"null, null", nullptr, nullptr, true},
        {"same live object", a, a, true},
        {"two live objects", a, b, false},
        {"live, null", a, nullptr, false},
        {"destroyed, null", dead, nullptr, true},
        {"null, destroyed", nullptr, dead, true},
        {"two never-bound wrappers", unboundA, unboundB, true},
        {"never bound, null", unboundA, nullptr, true},
        {"live, destroyed", a, dead, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Object::CompareObjects(c.left, c.right), c.equal) << c.what;
        // Inequality must be the exact opposite in each case, destroyed objects included.
        EXPECT_EQ(Object::op_Inequality(c.left, c.right), !c.equal) << c.what;
    }
    EXPECT_FALSE(a->Equals(Text("a string")));
}

TEST_F(ApiTest, ToStringCloneAndInstantiateChecks)
{
    GameObject* hero = NewObject("Hero");
    EXPECT_EQ(Utf8(hero->ToString()), "Hero (NuvraEngine.GameObject)");
    // A component has no name of its own to show, so the text uses that of its game object,
    // followed by the full class name.
    EXPECT_EQ(Utf8(hero->get_transform()->ToString()), "Hero (NuvraEngine.Transform)");

    GameObject* clone = Object::Instantiate<GameObject>(hero);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Utf8(clone->get_name()), "Hero(Clone)");
    EXPECT_FALSE(Object::CompareObjects(clone, hero));
    Object::DestroyImmediate(clone);

    // The unchanged counter shows that a null original is rejected before any internal call has to
    // be looked up.
    const uint64_t lookups = GetInternalCallLookupCount();
    try
    {
        Object::Instantiate(static_cast<Object*>(nullptr));
        FAIL() << "no exception";
    }
    catch (System::ArgumentException*)
    {
    }
    EXPECT_EQ(GetInternalCallLookupCount(), lookups);
    // A clone of another class than asked for.
    EXPECT_THROW(Object::Instantiate<Transform>(reinterpret_cast<Transform*>(hero)), System::Exception*);
}

TEST_F(ApiTest, FindObjectOfTypeSkipsInactiveObjects)
{
    // The hidden object is tested while it is the one carrier of a Marker made here, so a null
    // result means that it was skipped. The active one added later is then found as the same
    // wrapper that Add returned.
    GameObject* hidden = NewObject("Hidden");
    Add<Marker>(hidden);
    hidden->SetActive(false);
    EXPECT_EQ(Object::FindObjectOfType(TypeOf<Marker>()), nullptr);
    GameObject* shown = NewObject("Shown");
    Marker* marker = Add<Marker>(shown);
    EXPECT_EQ(Object::FindObjectOfType(TypeOf<Marker>()), marker);
}
