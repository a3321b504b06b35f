/*
 * Registers two functions under names with and without a parameter list and looks them up. A full
 * match wins, and otherwise the name is cut at the parenthesis and tried again.
 */
#include "platform/runtime/InternalCallTable.h"

#include <gtest/gtest.h>

namespace
{
int FirstCall()
{
    return 1;
}
int SecondCall()
{
    return 2;
}
} // namespace

TEST(InternalCallTableTest, CallsResolveByFullNameThenByTheNameBeforeTheParameterList)
{
    const void* first = reinterpret_cast<const void*>(&FirstCall);
    const void* second = reinterpret_cast<const void*>(&SecondCall);
    Runtime::InternalCallTable::Add("Tests.Thing::Move", first);
    Runtime::InternalCallTable::Add("Tests.Thing::Move(int,single)", second);
    Runtime::InternalCallTable::Add("Tests.Thing::Stop", first);
    // Adding a name again replaces its function, so Stop resolves to the second one.
    Runtime::InternalCallTable::Add("Tests.Thing::Stop", second);

    struct Case
    {
        const char* name;
        const void* function;
    };
    // "Move(string)" is not registered, so it falls back to "Move" and the first function. Case
    // matters, and "(int)" leaves no name to find.
    const Case cases[] = {
        {"Tests.Thing::Move", first},
        {"Tests.Thing::Move(int,single)", second},
        {"Tests.Thing::Move(string)", first},
        {"Tests.Thing::Stop", second},
        {"Tests.Thing::Stop()", second},
        {"Tests.Thing::move", nullptr},
        {"Tests.Thing::Jump(int)", nullptr},
        {"(int)", nullptr},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(Runtime::InternalCallTable::Resolve(entry.name), entry.function);
    }
    EXPECT_EQ(Runtime::InternalCallTable::Resolve(nullptr), nullptr);
}
