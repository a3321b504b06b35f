/*
 * Checks a map that pairs the members of an enumeration with an array of delegates, by position in
 * value order, and also keeps a current value. Each delegate writes its own number to a shared
 * variable, so a test can tell which handler a value was bound to. The fixture registers the
 * delegate class and the enumerations first, because the delegates and the maps are built from
 * them. Tables that are too short, null, empty or have repeated values must fail with particular
 * exceptions.
 */
#include "game/lib/generic/EnumHandlerMap.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Collections/Generic/KeyNotFoundException.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Declared out of value order, one byte wide.
enum class Mode : uint8_t
{
    High = 2,
    Off = 0,
    Low = 1,
};
// Negative values come after the non-negative ones in value order.
enum class Signed : int32_t
{
    Minus = -1,
    Five = 5,
    Zero = 0,
};
// Two names for one value, which makes a repeated key when the map is filled.
enum class Twice : int32_t
{
    One = 1,
    Uno = 1,
};
// Has no members, so there is no first value to start from.
enum class Empty : int32_t
{
};

class Step final : public System::MulticastDelegate
{
};

// Number of the handler that ran last, or -1 when none has run since RunFor cleared it.
int s_Ran = -1;
template <int N>
void Run()
{
    s_Ran = N;
}

// Returns a new array on each call, but its entries are the same shared delegates, with entry i
// running Run<i>. They are made on the first call, which must come after Step is registered. Only
// four exist, so count may be at most 4.
System::ArrayOf<Step*>* Steps(int count)
{
    static Step* const made[] = {
        static_cast<Step*>(System::Delegate::Of<&Run<0>>(Runtime::ClassOf<Step>(), nullptr)),
        static_cast<Step*>(System::Delegate::Of<&Run<1>>(Runtime::ClassOf<Step>(), nullptr)),
        static_cast<Step*>(System::Delegate::Of<&Run<2>>(Runtime::ClassOf<Step>(), nullptr)),
        static_cast<Step*>(System::Delegate::Of<&Run<3>>(Runtime::ClassOf<Step>(), nullptr)),
    };
    auto* steps = System::ArrayOf<Step*>::New(count);
    for (int i = 0; i < count; ++i)
        steps->Data()[i] = made[i];
    return steps;
}

class EnumHandlerMapTest : public testing::Test
{
protected:
    EnumHandlerMapTest()
    {
        // The constructor runs for each test, while the types may be registered only once in the
        // process.
        static bool s_Registered = false;
        if (s_Registered)
            return;
        s_Registered = true;
        Runtime::Image* image = GenericTestImage();
        Runtime::RegisterClass<Step, System::MulticastDelegate>(image, "Tests", "Step");
        Runtime::RegisterEnum<Mode>(image, "Tests", "Mode", {{"High", Mode::High}, {"Off", Mode::Off}, {"Low", Mode::Low}});
        Runtime::RegisterEnum<Signed>(image, "Tests", "Signed",
                                      {{"Minus", Signed::Minus}, {"Five", Signed::Five}, {"Zero", Signed::Zero}});
        Runtime::RegisterEnum<Twice>(image, "Tests", "Twice", {{"One", Twice::One}, {"Uno", Twice::Uno}});
        Runtime::RegisterEnum<Empty>(image, "Tests", "Empty", {});
    }

    template <class E>
    static int RunFor(EnumHandlerMap<E, Step>* map, E value)
    {
        // Cleared first, so that a handler that does not run cannot pass on the number left by an
        // earlier call.
        s_Ran = -1;
        map->GetHandler(value)->Invoke();
        return s_Ran;
    }
};
} // namespace

TEST_F(EnumHandlerMapTest, HandlersAreBoundInValueOrderNotDeclarationOrder)
{
    // One handler too many: the last is ignored.
    auto* map = Runtime::New<EnumHandlerMap<Mode, Step>>(Steps(4));
    // The current value starts at the lowest member, Off = 0, although High is declared first.
    EXPECT_EQ(map->get_Current(), Mode::Off);
    EXPECT_EQ(map->GetHandlerCount(), 3);
    EXPECT_EQ(RunFor(map, Mode::Off), 0);
    EXPECT_EQ(RunFor(map, Mode::Low), 1);
    EXPECT_EQ(RunFor(map, Mode::High), 2);
    EXPECT_EQ(map->GetHandler(Mode::Low), map->GetHandler(Mode::Low));

    auto* signedMap = Runtime::New<EnumHandlerMap<Signed, Step>>(Steps(3));
    // The order is 0, 5, -1, as if the values were compared unsigned, where -1 becomes 0xFFFFFFFF.
    // Zero therefore comes first and Minus gets the third handler.
    EXPECT_EQ(signedMap->get_Current(), Signed::Zero);
    EXPECT_EQ(RunFor(signedMap, Signed::Zero), 0);
    EXPECT_EQ(RunFor(signedMap, Signed::Five), 1);
    EXPECT_EQ(RunFor(signedMap, Signed::Minus), 2);
}

TEST_F(EnumHandlerMapTest, TheIntegerConstructorStoresAnyValueAtTheEnumerationsWidth)
{
    // 99 is no member of Mode but is stored unchecked, and the handlers are bound as usual.
    auto* map = Runtime::New<EnumHandlerMap<Mode, Step>>(Steps(3), 99);
    EXPECT_EQ(static_cast<int>(map->get_Current()), 99);
    EXPECT_EQ(RunFor(map, Mode::High), 2);
    // 0x1FF kept at one byte.
    EXPECT_EQ(static_cast<int>(Runtime::New<EnumHandlerMap<Mode, Step>>(Steps(3), 0x1FF)->get_Current()), 0xFF);
    map->set_Current(Mode::Low);
    EXPECT_EQ(map->get_Current(), Mode::Low);
}

TEST_F(EnumHandlerMapTest, BadTablesFailAsTheClassLibraryDoes)
{
    using ModeMap = EnumHandlerMap<Mode, Step>;
    using TwiceMap = EnumHandlerMap<Twice, Step>;
    using EmptyMap = EnumHandlerMap<Empty, Step>;
    // Mode has three members, so two handlers run out at the third. Too many are accepted, too few
    // are not.
    EXPECT_THROW(Runtime::New<ModeMap>(Steps(2)), System::IndexOutOfRangeException*);
    EXPECT_THROW(Runtime::New<ModeMap>(nullptr), System::NullReferenceException*);
    // One and Uno are both 1, so the second binding meets a key that already exists.
    EXPECT_THROW(Runtime::New<TwiceMap>(Steps(2)), System::ArgumentException*);
    // Fails even with a handler supplied, because this constructor takes the first member as the
    // current value and there is none.
    EXPECT_THROW(Runtime::New<EmptyMap>(Steps(1)), System::IndexOutOfRangeException*);
    // The integer constructor needs no first value; nothing is bound.
    EXPECT_EQ(Runtime::New<EmptyMap>(nullptr, 3)->GetHandlerCount(), 0);

    auto* map = Runtime::New<ModeMap>(Steps(3));
    // A value that is no member has no entry, and the lookup raises instead of returning null.
    EXPECT_THROW(map->GetHandler(static_cast<Mode>(7)), System::Collections::Generic::KeyNotFoundException*);
}
