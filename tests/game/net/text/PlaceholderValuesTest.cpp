// Placeholder values by kind, directly and through the placeholder expansion.
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "game/lib/misc/PlayerDataMgr.h"
#include "game/net/text/PlaceholderValues.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
System::String* Text(const char* text)
{
    return System::String::NewUtf8(text);
}

// A null string shows as "<null>", so a value left null can be told from one that was set to the
// empty text: kind 100 leaves null, while kind 0 turns null into "".
std::string Shown(System::String* text)
{
    return text == nullptr ? "<null>" : System::String::ToUtf8(text);
}

class PlaceholderValuesTest : public testing::Test
{
protected:
    PlaceholderValuesTest()
    {
        // 21757/21758 and 21767/21768 are the two variants behind kinds 2 and 7. Texts 600 to 602
        // hold placeholders themselves and serve the expansion test.
        const std::pair<uint32_t, const char*> texts[] = {
            {21757, "he"},      {21758, "she"},       {21767, "his"},  {21768, "her"},   {500, "Team "},
            {220235, "kind 1"}, {220234, "kind 100"}, {600, "%112&1%"}, {601, "[%1%]"}, {602, "%7% %109%"}};
        auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
        for (int32_t i = 0; i < rows->GetLength(); ++i)
            rows->At(i) = TextTable{texts[i].first, Text(texts[i].second)};
        DataMgr::get_Instance()->StoreTextTable(rows);
        PlaceholderValues::Install();
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetName(Text("Ayla"));
        // This fixture does not destroy the player manager, so the flag that one test sets to 1
        // has to be put back before the next test runs.
        player->SetVoiceFlag(0);
    }
    // The resolver is static state of TextUtil and would otherwise stay in place for tests outside
    // this fixture.
    ~PlaceholderValuesTest() override { TextUtil::SetValueResolver(nullptr); }

    static System::ArrayOf<System::Object*>* Args(std::initializer_list<const char*> values)
    {
        auto* args = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        // A null in the list becomes a null element, not an empty string, which lets a case cover
        // an argument that is present but null.
        for (const char* value : values)
            args->At(i++) = value == nullptr ? nullptr : Text(value);
        return args;
    }
};
} // namespace

TEST_F(PlaceholderValuesTest, KindsGiveTheirValues)
{
    auto* two = Args({"first", "second"});
    struct Case
    {
        int32_t kind;
        int32_t param;
        const char* in;
        System::ArrayOf<System::Object*>* args;
        bool known;
        const char* out;
    };
    // Kind 111 puts the text named by the parameter before the argument at index 1: text 500 is
    // "Team ", so {"first", "second"} gives "Team second". With fewer than two arguments it keeps
    // the value. Kind 112 takes the parameter as the index itself, so 1 gives "second", and an
    // index outside the array or a null argument gives "" instead of the old value.
    const Case cases[] = {
        {0, 0, "kept", nullptr, true, "kept"},
        {108, 5, "kept", nullptr, true, "kept"},
        {0, 0, nullptr, nullptr, true, ""},
        {108, 0, nullptr, nullptr, true, ""},
        {1, 0, "x", nullptr, true, "Ayla"},
        {2, 0, "x", nullptr, true, "he"},
        {7, 0, "x", nullptr, true, "his"},
        {111, 500, "kept", two, true, "Team second"},
        {111, 500, "kept", Args({"only"}), true, "kept"},
        {111, 500, "kept", nullptr, true, "kept"},
        {112, 1, "x", two, true, "second"},
        {112, 2, "x", two, true, ""},
        {112, -1, "x", two, true, ""},
        {112, 0, "x", nullptr, true, ""},
        {112, 0, "x", Args({nullptr}), true, ""},
        {301, 1, "x", nullptr, true, "kind 1"},
        {301, 0, "x", nullptr, true, "kind 100"},
        {109, 0, "kept", nullptr, false, "kept"},
        {100, 0, nullptr, nullptr, false, "<null>"},
        {113, 0, "kept", nullptr, false, "kept"},
        {-1, 0, "kept", nullptr, false, "kept"},
        {402, 0, "kept", nullptr, false, "kept"},
    };
    for (const Case& c : cases)
    {
        System::String* value = c.in == nullptr ? nullptr : Text(c.in);
        // The call replaces the value through its parameter, so it has to run before the text is
        // compared.
        EXPECT_EQ(TextUtil::ResolveValue(value, c.kind, c.param, c.args), c.known) << c.kind;
        EXPECT_EQ(Shown(value), c.out) << c.kind << " " << c.param;
    }
}

TEST_F(PlaceholderValuesTest, TheTextVariantPicksTheSecondTextAndKeyedValuesShowAsNumbers)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetVoiceFlag(1);
    // Starting from null shows that kinds 2 and 7 need no incoming text.
    System::String* value = nullptr;
    EXPECT_TRUE(TextUtil::ResolveValue(value, 2, 0, nullptr));
    EXPECT_EQ(Shown(value), "she");
    EXPECT_TRUE(TextUtil::ResolveValue(value, 7, 0, nullptr));
    EXPECT_EQ(Shown(value), "her");

    // A variant text missing from the table is an error of the table, not an empty value.
    EXPECT_ANY_THROW(TextUtil::ResolveValue(value, 3, 0, nullptr));

    // The text expected for 42 is "42", not the 9 passed with it; 43 was not set here and gives
    // "0".
    player->SetKeyedValue(42, 9);
    EXPECT_TRUE(TextUtil::ResolveValue(value, 201, 42, nullptr));
    EXPECT_EQ(Shown(value), "42");
    EXPECT_TRUE(TextUtil::ResolveValue(value, 201, 43, nullptr));
    EXPECT_EQ(Shown(value), "0");
}

TEST_F(PlaceholderValuesTest, ExpansionFillsKnownKindsAndKeepsUnknownOnes)
{
    // The number between the percent signs is the kind, and a parameter may follow after "&". So
    // "%112&1%" with {"a", "b"} takes index 1 and gives "b", while "%109%" keeps its percent signs
    // because the kind is unknown.
    EXPECT_EQ(Shown(TextUtil::GetText(601)), "[Ayla]");
    EXPECT_EQ(Shown(TextUtil::GetText(600, Args({"a", "b"}))), "b");
    EXPECT_EQ(Shown(TextUtil::GetText(602)), "his %109%");
}
