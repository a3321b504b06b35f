// Placeholder values by kind, directly and through the placeholder expansion; the main actor's
// name in a scene of the scene test host.
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/MemberGroupEntry.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/text/PlaceholderValues.h"
#include "game/ui/gameutil/HudNotice.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/progress/ProgressListMgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/startup/PlaceholderSources.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
System::String* Text(const char* text)
{
    return System::String::NewUtf8(text);
}

// Turns null into a visible word, so an expectation can tell a null value from an empty one, and
// null never reaches ToUtf8.
std::string Shown(System::String* text)
{
    return text == nullptr ? "<null>" : System::String::ToUtf8(text);
}

// Fills the shared text and item tables, installs the value resolver and gives the player a name
// and a voice flag. The tests then call ResolveValue directly or expand a text that holds
// placeholders.
class PlaceholderValuesTest : public testing::Test
{
protected:
    PlaceholderValuesTest()
    {
        // Texts 600 to 603 are formats to expand; the others are values that the kinds look up.
        // The rows are not sorted by id, so the lookups must not rely on their order here.
        const std::pair<uint32_t, const char*> texts[] = {
            {21757, "he"},      {21758, "she"},       {21767, "his"},  {21768, "her"},   {500, "Team "},
            {220235, "kind 1"}, {220234, "kind 100"}, {220236, "{0} of kind 2"}, {600, "%112&1%"}, {601, "[%1%]"}, {602, "%7% %109%"},
            {800, "Sword"},     {801, "Shield"},      {7003, "Ryn"},   {603, "[%401&12%]"}, {69503, "Veteran"}};
        auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
        for (int32_t i = 0; i < rows->GetLength(); ++i)
            rows->At(i) = TextTable{texts[i].first, Text(texts[i].second)};
        DataMgr::get_Instance()->StoreTextTable(rows);
        // Items: 12 of grade 2, 13 of grade 5, 14 without a name text, 15 of a grade past the table.
        const ItemRow items[] = {Item(12, 800, 2), Item(13, 801, 5), Item(14, 0, 1), Item(15, 800, 9)};
        auto* itemRows = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(std::size(items)));
        for (int32_t i = 0; i < itemRows->GetLength(); ++i)
            itemRows->At(i) = items[i];
        DataMgr::get_Instance()->StoreItemRows(itemRows);
        PlaceholderValues::Install();
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetName(Text("Ayla"));
        // Flag 0 picks the first text of each pair, "he" and "his". It is set for every test
        // because the player object is not recreated here and another test sets it to 1.
        player->SetVoiceFlag(0);
    }
    // Takes the resolver out again so that later tests do not inherit it. The tables and the
    // player stay as they are.
    ~PlaceholderValuesTest() override { TextUtil::SetValueResolver(nullptr); }

    static ItemRow Item(uint16_t id, uint32_t nameText, uint8_t grade)
    {
        ItemRow row{};
        row.Init(0);
        row.id = id;
        row.nameText = nameText;
        row.grade = grade;
        return row;
    }

    // A null in the list stays a null argument instead of becoming an empty string, which one of
    // the kind 112 cases needs.
    static System::ArrayOf<System::Object*>* Args(std::initializer_list<const char*> values)
    {
        auto* args = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (const char* value : values)
            args->At(i++) = value == nullptr ? nullptr : Text(value);
        return args;
    }
};
} // namespace

TEST_F(PlaceholderValuesTest, KindsGiveTheirValues)
{
    auto* two = Args({"first", "second"});
    // The field known is the return value, whether the kind has a rule at all; out is the value
    // afterwards. A null in passes a null value, and "<null>" in out expects it to be still null.
    struct Case
    {
        int32_t kind;
        int32_t param;
        const char* in;
        System::ArrayOf<System::Object*>* args;
        bool known;
        const char* out;
    };
    // Kinds 0 and 108 keep the value but turn null into an empty text. Kind 111 puts text 500
    // before the second argument and keeps the value when there is none. Kind 112 uses param as an
    // index from 0 and is empty outside the array. Kind 301 reads text 220234 + param, so param 1
    // gives 220235; kind 400 also fills {0} with the value. Unknown kinds return false and leave
    // even null untouched.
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
        {400, 2, "Ayla", nullptr, true, "Ayla of kind 2"},
        {400, 1, "x", nullptr, true, "kind 1"},
        {400, 9, "kept", nullptr, true, "kept"},
        {400, 9, nullptr, nullptr, true, ""},
        {109, 0, "kept", nullptr, false, "kept"},
        {100, 0, nullptr, nullptr, false, "<null>"},
        {113, 0, "kept", nullptr, false, "kept"},
        {-1, 0, "kept", nullptr, false, "kept"},
        {402, 0, "kept", nullptr, false, "kept"},
    };
    for (const Case& c : cases)
    {
        // Made anew for each case, because ResolveValue replaces the pointer it is given.
        System::String* value = c.in == nullptr ? nullptr : Text(c.in);
        EXPECT_EQ(TextUtil::ResolveValue(value, c.kind, c.param, c.args), c.known) << c.kind;
        EXPECT_EQ(Shown(value), c.out) << c.kind << " " << c.param;
    }
}

TEST_F(PlaceholderValuesTest, TheTextVariantPicksTheSecondTextAndKeyedValuesShowAsNumbers)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetVoiceFlag(1);
    // Starts as null to show that these kinds set a value without reading the old one.
    System::String* value = nullptr;
    EXPECT_TRUE(TextUtil::ResolveValue(value, 2, 0, nullptr));
    EXPECT_EQ(Shown(value), "she");
    EXPECT_TRUE(TextUtil::ResolveValue(value, 7, 0, nullptr));
    EXPECT_EQ(Shown(value), "her");

    // A variant text missing from the table is an error of the table, not an empty value.
    EXPECT_ANY_THROW(TextUtil::ResolveValue(value, 3, 0, nullptr));

    player->SetKeyedValue(42, 9);
    EXPECT_TRUE(TextUtil::ResolveValue(value, 201, 42, nullptr));
    EXPECT_EQ(Shown(value), "42");
    // Nothing was stored under key 43, and it shows as "0" rather than as an empty text.
    EXPECT_TRUE(TextUtil::ResolveValue(value, 201, 43, nullptr));
    EXPECT_EQ(Shown(value), "0");
}

TEST_F(PlaceholderValuesTest, KindsOfThePlayersRowsAndQuantities)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow main{};
    main.dataId = 1;
    // Status 3 leads to text 69500 + 3 = 69503, "Veteran".
    main.status = 3;
    player->StoreUnit(0, main);
    // More than 16 bits on purpose: the low 16 bits of 0x10005 are 5, and that is what kind 202
    // shows. Key 78 has no value and shows as 0.
    ProgressListMgr::get_Instance()->SetValue(77, 0x10005);
    struct Case
    {
        int32_t kind;
        int32_t param;
        bool known;
        const char* out;
    } cases[] = {{104, 0, true, "Veteran"}, {202, 77, true, "5"}, {202, 78, true, "0"}};
    for (const Case& c : cases)
    {
        System::String* value = Text("kept");
        EXPECT_EQ(TextUtil::ResolveValue(value, c.kind, c.param, nullptr), c.known) << c.kind;
        EXPECT_EQ(Shown(value), c.out) << c.kind;
    }
    main.status = 0;
    // The changed copy must be stored again, since main is a local row.
    player->StoreUnit(0, main);
    System::String* value = Text("kept");
    EXPECT_TRUE(TextUtil::ResolveValue(value, 104, 0, nullptr));
    EXPECT_EQ(Shown(value), "") << "v = 0 gives the empty text";
    // Drops the value stored under 77, which would otherwise stay in the shared instance.
    ProgressListMgr::DestroyInstance();
}

// Kinds 102 and 103 name the type and the class of the main character, the character row of the
// player's first unit; the param plays no part.
TEST_F(PlaceholderValuesTest, TheMainCharactersTypeAndClassNameKinds102And103)
{
    // Class texts follow 20189 + class kind, so class 3 is 20192, "Warden". Type kinds do not map
    // in such a row: 2 gives text 59003 and 9 gives 59001.
    const std::pair<uint32_t, const char*> texts[] = {{59001, "Seer"},   {59003, "Ranger"},
                                                      {20189, "Novice"}, {20192, "Warden"},
                                                      {605, "%102%/%103% %1%"}};
    auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
    for (int32_t i = 0; i < rows->GetLength(); ++i)
        rows->At(i) = TextTable{texts[i].first, Text(texts[i].second)};
    DataMgr::get_Instance()->StoreTextTable(rows);
    const auto character = [](uint16_t id, uint8_t typeKind, uint8_t classKind) {
        CharacterRow row{};
        row.Init(0);
        row.id = id;
        row.typeKind = typeKind;
        row.classKind = classKind;
        return row;
    };
    auto* characters = System::ArrayOf<CharacterRow>::New(2);
    // The ids 1 and 2 are what the main unit's dataId is matched with; 99 in the cases below
    // matches neither.
    characters->At(0) = character(1, 2, 3);
    characters->At(1) = character(2, 9, 0);
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    struct Case
    {
        uint16_t mainUnit;
        const char* type;
        const char* className;
    };
    // A main unit missing from the character table reads as the zero row: no type, class 0.
    const Case cases[] = {{1, "Ranger", "Warden"}, {2, "Seer", "Novice"}, {99, "", "Novice"}};
    for (const Case& c : cases)
    {
        PlayerRow main{};
        main.dataId = c.mainUnit;
        // Slot 0 is the main unit. It is replaced for each case, and both kinds must follow the
        // new one at once.
        PlayerDataMgr::get_Instance()->StoreUnit(0, main);
        System::String* value = Text("kept");
        // The param 7 is arbitrary: it fits none of the units, so a kind that used it would not
        // give the expected name.
        EXPECT_TRUE(TextUtil::ResolveValue(value, 102, 7, nullptr)) << c.mainUnit;
        EXPECT_EQ(Shown(value), c.type) << c.mainUnit;
        // Kind 103 starts from null, so its result cannot be left over from kind 102.
        value = nullptr;
        EXPECT_TRUE(TextUtil::ResolveValue(value, 103, 7, nullptr)) << c.mainUnit;
        EXPECT_EQ(Shown(value), c.className) << c.mainUnit;
    }
    // The expansion goes on past both to the placeholders after them.
    PlayerRow main{};
    // Back to character 1, because the loop ended with the unknown unit 99.
    main.dataId = 1;
    PlayerDataMgr::get_Instance()->StoreUnit(0, main);
    EXPECT_EQ(Shown(TextUtil::GetText(605)), "Ranger/Warden Ayla");
}

// Kind 110 keeps the value and plays its sound, not looping, only while the heads-up notices are
// allowed.
TEST_F(PlaceholderValuesTest, TheSoundKindPlaysOnlyWhereHeadsUpNoticesAreAllowed)
{
    // Starts with no sounds, so the count below includes only those played by this test.
    GameAudioMgr::DestroyInstance();
    // Static, so the check can be a lambda without captures and still see each change.
    static bool s_Allowed = false;
    HudNotice::SetAllowedCheck([] { return s_Allowed; });
    // The forbidden round comes first and must leave no sound. The value is kept in both rounds,
    // so the result alone does not tell whether a sound was played.
    for (const bool allowed : {false, true})
    {
        s_Allowed = allowed;
        System::String* value = Text("kept");
        EXPECT_TRUE(TextUtil::ResolveValue(value, 110, 1500, nullptr));
        EXPECT_EQ(Shown(value), "kept");
    }
    GameAudioMgr* audio = GameAudioMgr::get_Instance();
    // Asserted, not just expected, because the next checks read sound 0.
    ASSERT_EQ(audio->GetSoundCount(), 1) << "played once: when allowed";
    EXPECT_EQ(audio->GetSound(0).id, 1500);
    EXPECT_FALSE(audio->GetSound(0).loop);
    // Removes this test's check, which would otherwise go on deciding about notices in later
    // tests.
    HudNotice::SetAllowedCheck(nullptr);
    GameAudioMgr::DestroyInstance();
}

TEST_F(PlaceholderValuesTest, ExpansionFillsKnownKindsAndKeepsUnknownOnes)
{
    EXPECT_EQ(Shown(TextUtil::GetText(601)), "[Ayla]");
    // In "%112&1%" the number after the & is the param, so the second argument, "b", is filled in.
    EXPECT_EQ(Shown(TextUtil::GetText(600, Args({"a", "b"}))), "b");
    // An unknown kind stays in the text as written, and the known one beside it is still filled.
    EXPECT_EQ(Shown(TextUtil::GetText(602)), "his %109%");
    // The game's start installs the values with the kinds' sources: a format text is filled.
    TextUtil::SetValueResolver(nullptr);
    // With no resolver the placeholder stays in the text, even though arguments are given. This
    // proves that the next result comes from InstallPlaceholderSources and not from the fixture's
    // installation.
    EXPECT_EQ(Shown(TextUtil::GetText(600, Args({"a", "b"}))), "%112&1%");
    InstallPlaceholderSources();
    EXPECT_EQ(Shown(TextUtil::GetText(600, Args({"a", "b"}))), "b");
}

// The colour tag as the colour table writes it, for a grade's colour.
std::string GradeTag(int32_t grade, const char* text)
{
    // Takes the hex digits from the colour table, so the tests check which grade is used and do
    // not depend on the colours themselves.
    return "<color=#" + Shown(ColorTable::ToHex(ColorTable::GetGradeColor(grade))) + ">" + text + "</color>";
}

TEST_F(PlaceholderValuesTest, ItemNamesComeInTheColourOfTheirGrade)
{
    struct Case
    {
        int32_t param;
        int32_t grade;
        const char* name;
    };
    // 0x10000 + 12 keeps 12 in its low 16 bits and so names item 12, while -1 becomes 65535, which
    // has no row. Item 15 is stored with grade 9 but expects the colour of grade 0. An item
    // without a name still gets the colour tag, with nothing inside.
    const Case cases[] = {
        {12, 2, "Sword"},
        {13, 5, "Shield"},
        // Only the low 16 bits name the item.
        {0x10000 + 12, 2, "Sword"},
        // No name text; a grade past the table takes the default colour, as grade 0 does.
        {14, 1, ""},
        {15, 0, "Sword"},
        // Unknown items, a negative param among them, read as the zero row.
        {99, 0, ""},
        {-1, 0, ""},
    };
    for (const Case& c : cases)
    {
        System::String* value = Text("kept");
        EXPECT_TRUE(TextUtil::ResolveValue(value, 401, c.param, nullptr)) << c.param;
        EXPECT_EQ(Shown(value), GradeTag(c.grade, c.name)) << c.param;
    }
    // The brackets of text 603 stay outside the colour tag, so only the item name is coloured.
    EXPECT_EQ(Shown(TextUtil::GetText(603)), "[" + GradeTag(2, "Sword") + "]");
}

TEST_F(PlaceholderValuesTest, GuildKindsReadTheGuildAndThePlayersMembership)
{
    // Both sets count up from a first text: a member's rank 2 gives 20961 + 2 = 20963, "officer",
    // and the guild's rank byte 3 gives 20947 + 3 = 20950, "rank 3".
    const std::pair<uint32_t, const char*> texts[] = {{20961, "leader"}, {20963, "officer"}, {20947, "rank 0"},
                                                      {20950, "rank 3"}};
    auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
    for (int32_t i = 0; i < rows->GetLength(); ++i)
        rows->At(i) = TextTable{texts[i].first, Text(texts[i].second)};
    DataMgr::get_Instance()->StoreTextTable(rows);
    GuildMgr* guild = GuildMgr::get_Instance();
    // Matches the second member stored below; kind 106 finds the player's own rank by this id.
    PlayerDataMgr::get_Instance()->SetPlayerId(77);
    struct Case
    {
        int32_t kind;
        const char* out;
    };
    const auto resolveAll = [](std::initializer_list<Case> cases) {
        for (const Case& c : cases)
        {
            System::String* value = Text("kept");
            EXPECT_TRUE(TextUtil::ResolveValue(value, c.kind, 0, nullptr)) << c.kind;
            EXPECT_EQ(Shown(value), c.out) << c.kind;
        }
    };
    // No guild yet: every kind keeps the text.
    guild->Clear();
    resolveAll({{105, "kept"}, {106, "kept"}, {107, "kept"}});
    // A guild of that id and name, rank byte 3, its other fields 0.
    const auto GuildOf = [](uint16_t id, System::String* name) {
        GuildInfo info{};
        info.id = id;
        info.name = name;
        info.byte1 = 3;
        return info;
    };
    // Guild info with id 0 counts as having no guild, so neither its empty name nor its rank byte
    // 3 is shown.
    guild->SetGuildInfo(GuildOf(0, Text("")));
    resolveAll({{105, "kept"}, {107, "kept"}});

    guild->SetGuildInfo(GuildOf(12, Text("Wardens")));
    auto* members = System::ArrayOf<GuildMember>::New(3);
    members->At(0) = GuildMember{1, 5, Text("Oren"), 0};
    members->At(1) = GuildMember{1, 77, Text("Ayla"), 2};
    members->At(2) = GuildMember{1, 9, Text("Brin"), 7};
    // Comes after SetGuildInfo. The leader id and the two counts checked below were 0 in that
    // info, so they are worked out from this member list.
    guild->OnMembers(members);
    resolveAll({{105, "Wardens"}, {106, "officer"}, {107, "rank 3"}});
    EXPECT_EQ(guild->GetGuildInfo().leaderId, 5);
    EXPECT_EQ(guild->GetGuildInfo().count2, 1);
    EXPECT_EQ(guild->GetGuildInfo().count3, 1);
    // The player's own id missing from the members keeps the text.
    PlayerDataMgr::get_Instance()->SetPlayerId(78);
    resolveAll({{106, "kept"}});
    // Leaves no guild behind in the shared object.
    guild->Clear();
}

namespace
{
// The actor names are enumeration texts of kind 4 from text 7000 on.
class PlaceholderSceneValuesTest : public SceneTest
{
protected:
    // Runs after the SceneTest part is built, because the actor manager is attached to an object
    // created through NewObject. The resolver is installed here as well, since this fixture does
    // not derive from the other one.
    PlaceholderSceneValuesTest()
    {
        const std::pair<uint32_t, const char*> texts[] = {{7003, "Ryn"}, {604, "%101% waves"}};
        auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
        for (int32_t i = 0; i < rows->GetLength(); ++i)
            rows->At(i) = TextTable{texts[i].first, Text(texts[i].second)};
        DataMgr::get_Instance()->StoreTextTable(rows);
        auto* kinds = System::ArrayOf<NameTextBaseRow>::New(2);
        // A row of another kind, placed first on purpose: a lookup that took it would look for
        // data id 3 at text 9003, which is not in the table, instead of 7000 + 3 = 7003.
        kinds->At(0) = NameTextBaseRow{1, 9000};
        kinds->At(1) = NameTextBaseRow{PlaceholderValues::kActorNameKind, 7000};
        DataMgr::get_Instance()->StoreDataTable32(kinds);
        PlaceholderValues::Install();
        manager = SceneActorMgr::Attach(NewObject("Actors"));
    }
    ~PlaceholderSceneValuesTest() override
    {
        TextUtil::SetValueResolver(nullptr);
        // The manager belongs to this test's scene, so the next test has to attach its own.
        SceneActorMgr::DestroyInstance();
    }

    // Makes an actor with the given data id and puts it in the place of the main actor set before.
    SceneActor* MainActor(uint16_t dataId)
    {
        auto* actor = Runtime::New<SceneActor>();
        actor->SetDataId(dataId);
        manager->SetMainActor(actor);
        return actor;
    }

    SceneActorMgr* manager = nullptr;
};
} // namespace

TEST_F(PlaceholderSceneValuesTest, TheMainActorIsNamedByItsDataId)
{
    struct Case
    {
        uint16_t dataId;
        const char* out;
    };
    // Data id 4 has no text: the name is empty, never an error.
    const Case cases[] = {{3, "Ryn"}, {4, ""}};
    for (const Case& c : cases)
    {
        MainActor(c.dataId);
        System::String* value = Text("kept");
        EXPECT_TRUE(TextUtil::ResolveValue(value, 101, 0, nullptr)) << c.dataId;
        EXPECT_EQ(Shown(value), c.out) << c.dataId;
    }
    // The loop left the actor with the nameless id 4 as the main one, so a named actor is set
    // again before the expansion.
    MainActor(3);
    EXPECT_EQ(Shown(TextUtil::GetText(604)), "Ryn waves");

    // The override actor stands in for the main actor.
    auto* stand = Runtime::New<SceneActor>();
    // The new actor has no data id yet. The main actor is still "Ryn", so the empty name below
    // shows that the override is asked and that there is no falling back to the main actor.
    manager->SetOverrideActor(stand);
    System::String* value = nullptr;
    EXPECT_TRUE(TextUtil::ResolveValue(value, 101, 0, nullptr));
    EXPECT_EQ(Shown(value), "");
    // Set after the actor was handed over: the name is looked up at each call, so the change shows
    // without setting the override again.
    stand->SetDataId(3);
    EXPECT_TRUE(TextUtil::ResolveValue(value, 101, 0, nullptr));
    EXPECT_EQ(Shown(value), "Ryn");
}

TEST_F(PlaceholderSceneValuesTest, WithoutAMainActorTheDefaultActorStandsIn)
{
    // The default main actor has data id 0, which names no one.
    System::String* value = Text("kept");
    // No main actor has been set in this test, yet the kind counts as known and replaces "kept"
    // with an empty name.
    EXPECT_TRUE(TextUtil::ResolveValue(value, 101, 0, nullptr));
    EXPECT_EQ(Shown(value), "");
    // GetMainActor itself hands out the default actor, so its callers get an actor here rather
    // than null.
    EXPECT_EQ(manager->GetMainActor(), manager->GetDefaultMainActor());
}
