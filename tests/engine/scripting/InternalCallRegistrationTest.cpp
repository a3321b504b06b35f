/*
 * Checks the process-wide table that maps script method names to native function pointers. Entries
 * go in through RegisterInternalCall and come out through ResolveInternalCall, which tries the
 * full text first and then the part before the parenthesis. Names from the kept table start out
 * bound to a function that raises MissingMethodException, and they count as unresolved until
 * another pointer is registered. The table outlives each test, so the first test uses names of its
 * own and the last puts back the entry it replaced.
 */
#include "engine/scripting/InternalCallRegistration.h"

#include "engine/scripting/KeptInternalCallNames.h"
#include "platform/runtime/System/MissingMethodException.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

namespace
{
// Only the addresses of these two functions are compared; neither is called.
void FirstImplementation() {}
void SecondImplementation() {}
int32_t FrameCount()
{
    return 5;
}

TEST(InternalCallRegistration, FoundByFullSignatureAndByTheNameBeforeTheParenthesis)
{
    RegisterInternalCall("NuvraEngine.TestOnly::Call", reinterpret_cast<const void*>(&FirstImplementation));
    EXPECT_EQ(ResolveInternalCall("NuvraEngine.TestOnly::Call"), reinterpret_cast<const void*>(&FirstImplementation));
    // Nothing is registered with this parameter list, so the lookup falls back to the text before
    // '(' and finds the plain entry.
    EXPECT_EQ(ResolveInternalCall("NuvraEngine.TestOnly::Call(int,string)"),
              reinterpret_cast<const void*>(&FirstImplementation));
    RegisterInternalCall("NuvraEngine.TestOnly::Call(int)", reinterpret_cast<const void*>(&SecondImplementation));
    // Both a plain and an exact entry exist now, and the exact one wins.
    EXPECT_EQ(ResolveInternalCall("NuvraEngine.TestOnly::Call(int)"),
              reinterpret_cast<const void*>(&SecondImplementation));
    // A name outside the kept table answers null, with or without a parameter list.
    EXPECT_EQ(ResolveInternalCall("NuvraEngine.TestOnly::Missing"), nullptr);
    EXPECT_EQ(ResolveInternalCall("NuvraEngine.TestOnly::Missing()"), nullptr);
    // A second registration under the same name replaces the first.
    RegisterInternalCall("NuvraEngine.TestOnly::Call", reinterpret_cast<const void*>(&SecondImplementation));
    EXPECT_EQ(ResolveInternalCall("NuvraEngine.TestOnly::Call()"), reinterpret_cast<const void*>(&SecondImplementation));
}

TEST(InternalCallRegistration, KeptTableHas777UniqueNamesIn99Classes)
{
    ASSERT_EQ(GetKeptInternalCallCount(), 777);
    std::set<std::string> names;
    std::set<std::string> classes;
    for (int32_t i = 0; i < GetKeptInternalCallCount(); ++i)
    {
        const std::string name = GetKeptInternalCallName(i);
        const size_t separator = name.find("::");
        // The class name below is cut at this position, so a name without "::" has to end the test
        // here.
        ASSERT_NE(separator, std::string::npos) << name;
        // Kept names carry no parameter list, so the "()" added below makes each lookup use the
        // fallback.
        EXPECT_EQ(name.find('('), std::string::npos) << name;
        EXPECT_EQ(name.rfind("NuvraEngine.", 0), 0u) << name;
        names.insert(name);
        classes.insert(name.substr(0, separator));
        // Every kept name is registered.
        EXPECT_NE(ResolveInternalCall((name + "()").c_str()), nullptr) << name;
    }
    EXPECT_EQ(names.size(), 777u);
    EXPECT_EQ(classes.size(), 99u);
    // Valid indices run from 0 to 776; one past the end answers null.
    EXPECT_EQ(GetKeptInternalCallName(777), nullptr);
    EXPECT_STREQ(GetKeptInternalCallName(0), "NuvraEngine.Advertisements.NuvraAdsInternal::CanShowAds");
}

TEST(InternalCallRegistration, UnresolvedCallsRaiseMissingMethodUntilImplemented)
{
    const char* name = "NuvraEngine.Time::get_frameCount";
    const std::vector<const char*> before = GetUnresolvedKeptInternalCalls();
    using StandIn = void (*)();
    // The pointer is called as a plain void function; this works for a method that returns a value
    // because the call ends in an exception.
    auto standIn = reinterpret_cast<StandIn>(const_cast<void*>(ResolveInternalCall("NuvraEngine.Time::get_frameCount()")));
    ASSERT_NE(standIn, nullptr);
    try
    {
        standIn();
        ADD_FAILURE() << "the stand-in returned";
    }
    catch (System::MissingMethodException* e)
    {
        // The message joins class and method with '.', where the registered name has "::".
        EXPECT_EQ(System::String::ToUtf8(e->GetMessage()), "Method not found: 'NuvraEngine.Time.get_frameCount'.");
    }
    RegisterInternalCall(name, reinterpret_cast<const void*>(&FrameCount));
    // Taken while FrameCount is registered. The vector is a copy, so putting the old entry back
    // does not alter it.
    const std::vector<const char*> after = GetUnresolvedKeptInternalCalls();
    // The stand-in goes back, so the call is unresolved again for whatever runs next.
    RegisterInternalCall(name, reinterpret_cast<const void*>(standIn));
    // Exactly one name has left the list, and the loop below shows that it is this one.
    EXPECT_EQ(after.size() + 1, before.size());
    for (const char* unresolved : after)
        EXPECT_STRNE(unresolved, name);
    // The list of what is still to be implemented, for the record.
    std::printf("%zu of %d kept internal calls are unresolved\n", after.size(), GetKeptInternalCallCount());
    for (const char* unresolved : after)
        std::printf("  unresolved: %s\n", unresolved);
}
} // namespace
