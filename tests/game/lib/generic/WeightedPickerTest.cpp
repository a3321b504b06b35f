/*
 * Checks a picker that maps a number drawn to one of its weighted entries by adding up the weights
 * in order of addition. Two tests run PickFor over the draws 1 to 99 and compare the letters,
 * which shows each entry's exact share without randomness. Another goes through Pick with a seeded
 * script generator, so its draws can be repeated. Tests that use the enum register it first.
 */
#include "game/lib/generic/WeightedPicker.h"

#include "engine/scripting/bindings/ScriptRandom.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
enum class Outcome : int32_t
{
    None = 0,
    A = 1,
    B = 2,
    C = 3,
    D = 4,
};

void RegisterOutcome()
{
    // Several tests call this, so the flag keeps the registration to once per process, whichever
    // test runs first.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::RegisterEnum<Outcome>(Runtime::MetadataRegistry::CreateImage("GenericPickerTests.dll"), "Tests", "Outcome",
                                   {{"None", Outcome::None}, {"A", Outcome::A}, {"B", Outcome::B}, {"C", Outcome::C}, {"D", Outcome::D}});
}

// The outcome of every draw 1..99, one letter each ('-' for the default).
template <class T>
std::string AllDraws(const WeightedPicker<T>* picker, char (*letter)(T))
{
    std::string drawn;
    for (int32_t draw = 1; draw <= 99; ++draw)
        drawn += letter(picker->PickFor(draw));
    return drawn;
}

char OutcomeLetter(Outcome outcome)
{
    // Outcome::C is 3, so 'A' + 3 - 1 gives 'C'. None has the value zero, which is what the picker
    // returns by default.
    return outcome == Outcome::None ? '-' : static_cast<char>('A' + static_cast<int>(outcome) - 1);
}
} // namespace

TEST(WeightedPickerTest, EachWeightIsItsShareOfTheNinetyNineDraws)
{
    RegisterOutcome();
    auto* picker = Runtime::New<WeightedPicker<Outcome>>();
    // The running sums are 55, 70, 85 and 100: draw 55 is the last A, 56 the first B, and D gets
    // 86 to 99.
    picker->Add(Outcome::A, 55);
    picker->Add(Outcome::B, 15);
    picker->Add(Outcome::C, 15);
    picker->Add(Outcome::D, 15);
    // Weights adding up to 100 leave the last entry one draw short.
    EXPECT_EQ(AllDraws(picker, &OutcomeLetter),
              std::string(55, 'A') + std::string(15, 'B') + std::string(15, 'C') + std::string(14, 'D'));
}

struct PickerCase
{
    const char* name;
    std::vector<std::pair<Outcome, int32_t>> entries;
    std::string draws;
};

TEST(WeightedPickerTest, WeightsThatDoNotCoverTheDrawsLeaveTheDefault)
{
    RegisterOutcome();
    // An entry wins if it is the first whose running sum reaches the draw. Weight 0 leaves the sum
    // at 0, below the lowest draw. In the negative case the sums are 10, 5 and 15: A takes 1 to
    // 10, B's 5 is already passed, C takes 11 to 15, and 84 draws get the default.
    const PickerCase cases[] = {
        {"empty", {}, std::string(99, '-')},
        {"one of 99", {{Outcome::B, 99}}, std::string(99, 'B')},
        {"one of more", {{Outcome::B, 250}}, std::string(99, 'B')},
        {"one of 50", {{Outcome::C, 50}}, std::string(50, 'C') + std::string(49, '-')},
        {"zero never wins", {{Outcome::A, 0}, {Outcome::B, 10}}, std::string(10, 'B') + std::string(89, '-')},
        // A negative weight lowers the sum for the entries after it.
        {"negative", {{Outcome::A, 10}, {Outcome::B, -5}, {Outcome::C, 10}},
         std::string(10, 'A') + std::string(5, 'C') + std::string(84, '-')},
    };
    for (const PickerCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* picker = Runtime::New<WeightedPicker<Outcome>>();
        for (const auto& [value, weight] : c.entries)
            picker->Add(value, weight);
        EXPECT_EQ(AllDraws(picker, &OutcomeLetter), c.draws);
        // After Clear the picker must act like the empty case, with no weight left over.
        picker->Clear();
        EXPECT_EQ(AllDraws(picker, &OutcomeLetter), std::string(99, '-'));
    }
}

TEST(WeightedPickerTest, PickDrawsFromTheScriptGeneratorEvenWhenEmpty)
{
    RegisterOutcome();
    auto* empty = Runtime::New<WeightedPicker<Outcome>>();
    Scripting::Bindings::SeedScriptRandom(42);
    const Scripting::Bindings::ScriptRandomState before = Scripting::Bindings::GetScriptRandomState();
    EXPECT_EQ(empty->Pick(), Outcome::None);
    // An empty picker still uses up a draw, so the generator's later numbers do not depend on
    // whether there were entries.
    EXPECT_NE(Scripting::Bindings::GetScriptRandomState().w, before.w);

    // The same seed replays the same draws through Pick.
    auto* picker = Runtime::New<WeightedPicker<Outcome>>();
    // The weights add up to 99, so none of the draws falls through to the default.
    picker->Add(Outcome::A, 30);
    picker->Add(Outcome::B, 30);
    picker->Add(Outcome::C, 39);
    Scripting::Bindings::SeedScriptRandom(7);
    std::vector<int32_t> draws;
    // Has to match what Pick draws, with the same bounds and one number per pick; otherwise the
    // two sequences would drift apart.
    for (int i = 0; i < 20; ++i)
        draws.push_back(Scripting::Bindings::ScriptRandomRangeInt(1, 100));
    // Seeding again rewinds the generator, so Pick meets the recorded numbers and each result can
    // be checked against PickFor.
    Scripting::Bindings::SeedScriptRandom(7);
    for (int32_t draw : draws)
        EXPECT_EQ(picker->Pick(), picker->PickFor(draw));
}

TEST(WeightedPickerTest, AClassValueDefaultsToNull)
{
    auto* picker = Runtime::New<WeightedPicker<System::String*>>();
    System::String* text = System::String::NewUtf8("won");
    picker->Add(text, 40);
    // Weight 40 covers the draws 1 to 40; 41 lies past the sum and gives the default, null for a
    // pointer type.
    EXPECT_EQ(picker->PickFor(40), text);
    EXPECT_EQ(picker->PickFor(41), nullptr);
}
