/*
 * Checks member search and assignability in Reflection against a small hierarchy of its own. Shelf
 * registers members of differing access and Bookshelf overrides its one virtual property, so a
 * search result shows which bases and flags were honoured. Each test registers the fixtures before
 * looking them up, and member lists are compared as strings built by NamesOf.
 */
#include "platform/runtime/Reflection.h"

#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/Method.h"
#include "platform/runtime/Property.h"
#include "tests/platform/runtime/RuntimeTestClasses.h"

#include <gtest/gtest.h>

#include <string>

namespace ReflectionFixtures
{
// Has a public, a protected and a private instance field, a public static and a private method, so
// each visibility rule has a member that shows it.
class Shelf : public System::Object
{
public:
    int32_t open = 0;
    static int32_t s_Shared;
    virtual int32_t GetSize() { return 1; }
    static void RegisterClass(Runtime::ClassBuilder<Shelf>& builder)
    {
        builder.Field("open", &Shelf::open, Runtime::kFieldPublic);
        builder.Field("m_Family", &Shelf::m_Family, Runtime::kFieldFamily);
        builder.Field("m_Hidden", &Shelf::m_Hidden, Runtime::kFieldPrivate);
        builder.StaticField("s_Shared", &Shelf::s_Shared, Runtime::kFieldPublic);
        builder.Property<&Shelf::GetSize>("Size", Runtime::kMethodPublic | Runtime::kMethodVirtual);
        builder.Method<&Shelf::Tidy>("Tidy", Runtime::kMethodPrivate);
    }

protected:
    int32_t m_Family = 0;

private:
    void Tidy() {}
    int32_t m_Hidden = 0;
};
int32_t Shelf::s_Shared = 0;

class Bookshelf final : public Shelf
{
public:
    int32_t books = 0;
    int32_t GetSize() override { return 2; }
    static void RegisterClass(Runtime::ClassBuilder<Bookshelf>& builder)
    {
        builder.Field("books", &Bookshelf::books, Runtime::kFieldPublic);
        // Registered again under the base's name, so only the declaring class in a result tells
        // the override from Shelf's property.
        builder.Property<&Bookshelf::GetSize>("Size", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }
};

// The initialiser of a local static runs once, so the tests can run in any order or alone. Shelf
// goes first because Bookshelf names it as base. GetTestImage must already hold an image.
void RegisterReflectionFixtures()
{
    static const bool s_Done = [] {
        Runtime::RegisterClass<Shelf, System::Object>(Tests::GetTestImage(), "Tests", "Shelf");
        Runtime::RegisterClass<Bookshelf, Shelf>(Tests::GetTestImage(), "Tests", "Bookshelf");
        return true;
    }();
    (void)s_Done;
}
} // namespace ReflectionFixtures

namespace
{
using Runtime::Reflection;
using namespace ReflectionFixtures;

// Joins "Class.member" in the order the search returned, so comparing the string also checks that
// derived members come before inherited ones. An empty list gives "".
template <class M>
std::string NamesOf(const std::vector<const M*>& members)
{
    std::string names;
    for (const M* member : members)
        names += (names.empty() ? "" : ",") + std::string(member->GetDeclaringClass()->GetName()) + "." + member->GetName();
    return names;
}

TEST(ReflectionTest, BindingFlagSearchAcrossBases)
{
    RegisterReflectionFixtures();
    Runtime::Class* derived = Runtime::ClassOf<Bookshelf>();
    const int32_t instancePublic = Runtime::kBindInstance | Runtime::kBindPublic;
    struct Case
    {
        int32_t flags;
        const char* fields;
    };
    const Case cases[] = {
        {instancePublic, "Bookshelf.books,Shelf.open"},
        // A base's private field is not found through the derived class; its protected one is.
        {instancePublic | Runtime::kBindNonPublic, "Bookshelf.books,Shelf.open,Shelf.m_Family"},
        {instancePublic | Runtime::kBindDeclaredOnly, "Bookshelf.books"},
        // Static members of bases are not found.
        {Runtime::kBindStatic | Runtime::kBindPublic, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesOf(Reflection::GetFields(derived, c.flags)), c.fields) << c.flags;
    // The flags that gave nothing for Bookshelf find the static once the search starts at its
    // declaring class.
    EXPECT_EQ(NamesOf(Reflection::GetFields(Runtime::ClassOf<Shelf>(), Runtime::kBindStatic | Runtime::kBindPublic)),
              "Shelf.s_Shared");
    // The override hides the base property.
    EXPECT_EQ(NamesOf(Reflection::GetProperties(derived, instancePublic)), "Bookshelf.Size");
    EXPECT_EQ(NamesOf(Reflection::GetProperties(Runtime::ClassOf<Shelf>(), instancePublic)), "Shelf.Size");
    EXPECT_EQ(Reflection::GetMethod(derived, "Tidy", Runtime::kBindAll, nullptr, 0), nullptr);
    // Shows that Tidy is registered, so the null above comes from its being private to a base.
    EXPECT_NE(Reflection::GetMethod(Runtime::ClassOf<Shelf>(), "Tidy", Runtime::kBindAll, nullptr, 0), nullptr);
    // Neither fixture registers a constructor explicitly, yet the parameterless one is found.
    EXPECT_NE(Reflection::GetConstructor(derived, instancePublic, nullptr, 0), nullptr);
    EXPECT_TRUE(Reflection::IsVirtual(Reflection::GetProperty(derived, "Size", instancePublic)->GetGetter()));
}

TEST(ReflectionTest, Assignability)
{
    RegisterReflectionFixtures();
    EXPECT_TRUE(Reflection::IsAssignableFrom(Runtime::ClassOf<Shelf>(), Runtime::ClassOf<Bookshelf>()));
    EXPECT_FALSE(Reflection::IsAssignableFrom(Runtime::ClassOf<Bookshelf>(), Runtime::ClassOf<Shelf>()));
    // A value type counts as assignable to Object.
    EXPECT_TRUE(Reflection::IsAssignableFrom(Runtime::ClassOf<System::Object>(), Runtime::ClassOf<int32_t>()));
    // Bird registers only IPoliteGreeter, which in turn implements IGreeter, so this needs the
    // indirect interface to be followed.
    EXPECT_TRUE(Reflection::IsAssignableFrom(Runtime::ClassOf<Tests::IGreeter>(), Runtime::ClassOf<Tests::Bird>()));
    EXPECT_FALSE(Reflection::IsAssignableFrom(nullptr, Runtime::ClassOf<int32_t>()));
}
} // namespace
