/*
 * Checks how the tag manager maps tags, layers and sorting layers between names and numbers, and
 * how it reads and writes them. Lookups and registrations are called directly, while stored data
 * passes through TransferFields with a TapeTransfer that plays back or records a list of events.
 * StoredData builds such tapes by hand, so they serve both as input for reads and as the expected
 * result of a write. The last test sets up the global registry and manager context in a child
 * process.
 */
#include "engine/core/Objects/TagManager.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/core/Objects/TapeTransfer.h"
#include "tests/engine/core/Strings/StringTestUtilities.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using Nuvra::TagManager;

namespace
{
// One sorting layer as input for StoredData. The order of a list of these matters, because sorting
// values follow from positions.
struct StoredSortingLayer
{
    const char* name;
    uint32_t uniqueID;
};

// Stored manager data in the current layout, written field by field (independently of the
// manager's own transfer). `withSortingLayers` false leaves that field out.
Tape StoredData(const std::vector<std::string>& tags, const std::vector<std::string>& layers,
                const std::vector<StoredSortingLayer>& sortingLayers, bool withSortingLayers = true)
{
    TapeTransfer w(TapeTransfer::kWrite);
    // The version comes first on the tape because TransferFields announces it before any field,
    // and a written tape is compared event by event.
    w.SetVersion(2);
    // Writes one array of strings, for tags and layers alike. A read finds the field by name
    // alone, but the type and the 2048 flag count when a written tape is compared for equality.
    const auto strings = [&](const char* field, const std::vector<std::string>& values) {
        w.BeginField(field, "vector", 2048);
        // BeginArray takes the size by non-const reference, as reads store into it, so it needs a
        // named variable.
        int32_t size = int32_t(values.size());
        w.BeginArray(size, 0);
        for (const std::string& value : values)
        {
            EngineString text(value.c_str());
            TransferField(w, "data", text);
        }
        w.EndArray();
        w.EndField();
    };
    strings("tags", tags);
    strings("layers", layers);
    // Leaving the field out is not the same as an empty list: a read then gets false from
    // BeginField, while an empty list is a present field whose array has size 0.
    if (withSortingLayers)
    {
        w.BeginField("m_SortingLayers", "vector", 0);
        int32_t size = int32_t(sortingLayers.size());
        w.BeginArray(size, 0);
        for (const StoredSortingLayer& layer : sortingLayers)
        {
            w.BeginField("data", "SortingLayerEntry", 0);
            EngineString name(layer.name);
            uint32_t id = layer.uniqueID;
            TransferField(w, "name", name);
            TransferField(w, "uniqueID", id);
            // The alignment belongs inside the entry, after uniqueID and before the entry's end.
            // Moving it would change the event order that the write test compares.
            w.Align();
            w.EndField();
        }
        w.EndArray();
        w.EndField();
    }
    return w.events;
}

// Starts from count empty names and fills in the given ones. Indexes are not checked, so each must
// be below count: {{9, "Nine"}} with count 10 gives nine empty names followed by "Nine".
std::vector<std::string> Layers(std::initializer_list<std::pair<int, const char*>> named, size_t count = 32)
{
    std::vector<std::string> layers(count);
    for (const auto& [index, name] : named)
        layers[size_t(index)] = name;
    return layers;
}

// Reads stored data into the manager; the read must follow the stored structure.
void Load(TagManager& manager, const Tape& stored, bool safeRead = false, int32_t storedVersion = 2)
{
    // The transfer keeps only a pointer to the tape, which must outlive it.
    TapeTransfer r(TapeTransfer::kRead, 0, &stored);
    r.safeRead = safeRead;
    // Takes effect only together with safeRead; without it, IsStoredVersionAtMost answers false
    // whatever version is given here.
    r.storedVersion = storedVersion;
    manager.TransferFields(r);
    // A mismatch means a value or array was asked for where the tape holds something else, or a
    // scalar had another type. A field that is merely absent does not count.
    EXPECT_FALSE(r.mismatch);
}

// The manager's messages (the memory manager may report its address range once, at any time).
std::vector<CapturedScriptLog> ManagerLogs(const ConsoleCapture& capture)
{
    std::vector<CapturedScriptLog> logs;
    for (const CapturedScriptLog& log : capture.scriptLogs)
    {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        if (log.message.rfind("Using memoryadresses", 0) != 0)
            logs.push_back(log);
    }
    return logs;
}

std::vector<std::string> ScriptMessages(const ConsoleCapture& capture)
{
    std::vector<std::string> messages;
    for (const CapturedScriptLog& log : ManagerLogs(capture))
        messages.push_back(log.message);
    return messages;
}

// The first difference of two tapes, for failure messages.
std::string FirstDifference(const Tape& a, const Tape& b)
{
    // Stops at the end of the shorter tape; if one is a prefix of the other, the sizes are
    // reported instead. The text omits kind and meta, so two events that print alike differ in one
    // of those.
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    {
        if (!(a[i] == b[i]))
            return "event " + std::to_string(i) + ": " + a[i].name + "/" + a[i].type + "/" + std::to_string(a[i].bits) +
                   "/" + a[i].text + " vs " + b[i].name + "/" + b[i].type + "/" + std::to_string(b[i].bits) + "/" +
                   b[i].text;
    }
    return "sizes " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
}

class TagManagerTest : public testing::Test
{
protected:
    // The manager is a plain member, not an object produced through the class registry, so the
    // fixture calls Reset itself before each test.
    TagManagerTest() : manager(kMemBaseObject, kCreateObjectDefault) { manager.Reset(); }
    TagManager manager;
};
} // namespace

TEST_F(TagManagerTest, BuiltinTagsByNameAndNumber)
{
    struct Case
    {
        uint32_t tag;
        const char* name;
    };
    // Number 4 is a gap between EditorOnly and MainCamera; it is checked below as unassigned.
    const Case cases[] = {{0, "Untagged"}, {1, "Respawn"},    {2, "Finish"},         {3, "EditorOnly"},
                          {5, "MainCamera"}, {6, "Player"}, {7, "GameController"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(manager.LookUpTagByName(S(c.name)), int32_t(c.tag));
        EXPECT_EQ(manager.LookUpTagName(c.tag), c.name);
    }
    // Unassigned numbers and unknown names; names compare byte for byte.
    for (uint32_t tag : {4u, 8u, 20000u, 0xFFFFFFFFu})
        EXPECT_EQ(manager.LookUpTagName(tag), "") << tag;
    // These cover a change of case, a trailing space, the empty name, and a built-in name followed
    // by extra non-ASCII bytes. Unknown names give -1, while unknown numbers give an empty name.
    for (const char* name : {"player", "Player ", "", "Untagged\xC3\xA9"})
        EXPECT_EQ(manager.LookUpTagByName(S(name)), -1) << name;
}

TEST_F(TagManagerTest, BuiltinLayersByNameAndNumber)
{
    // Layers 3, 6 and 7 belong to the built-in range but have no name.
    const char* const names[8] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};
    for (uint32_t layer = 0; layer < 32; ++layer)
    {
        const char* expected = layer < 8 ? names[layer] : "";
        EXPECT_EQ(manager.GetLayerName(layer), expected) << layer;
        // Several layers share the empty name, so it cannot lead back to one particular number.
        if (*expected != '\0')
        {
            EXPECT_EQ(manager.LookUpLayerByName(S(expected)), int32_t(layer));
        }
    }
    // Before any load the empty name is not in the index.
    EXPECT_EQ(manager.LookUpLayerByName(S("")), -1);
    EXPECT_EQ(manager.LookUpLayerByName(S("water")), -1);
}

TEST_F(TagManagerTest, LayerIndexOutOfBoundsIsRefused)
{
    ConsoleCapture capture;
    EXPECT_EQ(manager.GetLayerName(32), "");
    // As an unsigned index this is 4294967295, so it lies past layer 31 as well.
    EXPECT_EQ(manager.GetLayerName(uint32_t(-1)), "");
    // Registering past the 32 name slots changes nothing.
    manager.RegisterLayer(32, S("Beyond"));
    manager.RegisterLayer(uint32_t(-1), S("Negative"));
    EXPECT_EQ(manager.LookUpLayerByName(S("Beyond")), -1);
    EXPECT_EQ(manager.LookUpLayerByName(S("Negative")), -1);

    const std::vector<CapturedScriptLog> logs = ManagerLogs(capture);
    // Two reads and two registrations are refused with one error each; the two failed name lookups
    // log nothing.
    ASSERT_EQ(logs.size(), 4u);
    for (const CapturedScriptLog& log : logs)
    {
        EXPECT_EQ(log.message, "Layer index out of bounds");
        EXPECT_EQ(log.logType, kLogTypeError);
    }
}

TEST_F(TagManagerTest, FirstRegistrationWinsAndCollisionsAreLogged)
{
    ConsoleCapture capture;
    manager.RegisterTag(20000, S("Player"));  // name taken: logged, number maps back to it
    manager.RegisterTag(6, S("Hero"));        // number taken
    manager.RegisterTag(20001, S(""));        // first empty name: silent
    manager.RegisterTag(20002, S(""));        // empty name again: silent, number entered
    manager.RegisterLayer(3, S("Water"));     // name taken, slot 3 empty: slot takes it
    manager.RegisterLayer(0, S("Ground"));    // slot taken
    manager.RegisterLayer(9, S(""));          // empty name enters the index

    // Seven calls give four messages, since empty names are silent. A taken name and a taken
    // number have different texts, the second containing "for name:".
    EXPECT_EQ(ScriptMessages(capture),
              (std::vector<std::string>{"Default GameObject Tag: Player already registered",
                                        "Default GameObject Tag for name: Hero already registered",
                                        "Default GameObject BitMask: Water already registered",
                                        "Default GameObject BitMask for name: Ground already registered"}));
    // Collisions are plain log entries, unlike the error for an index out of bounds.
    for (const CapturedScriptLog& log : ManagerLogs(capture))
        EXPECT_EQ(log.logType, kLogTypeLog);

    // Name to number and number to name are separate maps, and each keeps its first entry. Both 6
    // and 20000 give "Player", but "Player" gives only 6.
    EXPECT_EQ(manager.LookUpTagByName(S("Player")), 6);
    EXPECT_EQ(manager.LookUpTagName(20000), "Player");
    EXPECT_EQ(manager.LookUpTagName(6), "Player");
    // Number 6 was taken but the name "Hero" was free, so the name is entered even though 6 still
    // reads back as "Player".
    EXPECT_EQ(manager.LookUpTagByName(S("Hero")), 6);
    EXPECT_EQ(manager.LookUpTagByName(S("")), 20001);
    EXPECT_EQ(manager.LookUpLayerByName(S("Water")), 4);
    EXPECT_EQ(manager.GetLayerName(3), "Water");
    // Layers split the same way: slot 0 keeps its name, yet "Ground" finds it.
    EXPECT_EQ(manager.GetLayerName(0), "Default");
    EXPECT_EQ(manager.LookUpLayerByName(S("Ground")), 0);
    EXPECT_EQ(manager.LookUpLayerByName(S("")), 9);
}

TEST_F(TagManagerTest, LoadNumbersUserTagsAndKeepsBuiltinLayerNames)
{
    ConsoleCapture capture;
    manager.RegisterTag(20000, S("Stale")); // a read starts from the built-in content
    std::vector<std::string> layers = Layers({{9, "Nine"}, {31, "Last"}});
    // Gives all eight built-in layers a stored name, which the load must ignore.
    for (int i = 0; i < 8; ++i)
        layers[size_t(i)] = "Stored" + std::to_string(i);
    // Stored tags are numbered from 20000 and empty ones use no number: A is 20000, B is 20001 and
    // Player 20002. As that last name is taken, it still looks up as 6.
    Load(manager, StoredData({"A", "", "B", "Player"}, layers, {{"Default", 0}}));

    EXPECT_EQ(manager.LookUpTagByName(S("Stale")), -1);
    EXPECT_EQ(manager.LookUpTagByName(S("A")), 20000);
    EXPECT_EQ(manager.LookUpTagByName(S("B")), 20001);
    EXPECT_EQ(manager.LookUpTagName(20002), "Player");
    EXPECT_EQ(manager.LookUpTagByName(S("Player")), 6);
    EXPECT_EQ(ScriptMessages(capture), std::vector<std::string>{"Default GameObject Tag: Player already registered"});

    EXPECT_EQ(manager.GetLayerName(0), "Default");
    // Layer 3 has no built-in name, but its stored name is dropped all the same; only layers from
    // 8 up take stored names.
    EXPECT_EQ(manager.GetLayerName(3), "");
    EXPECT_EQ(manager.LookUpLayerByName(S("Stored3")), -1);
    EXPECT_EQ(manager.GetLayerName(9), "Nine");
    EXPECT_EQ(manager.LookUpLayerByName(S("Last")), 31);
    // Empty user-layer names enter the index; the lowest wins.
    EXPECT_EQ(manager.LookUpLayerByName(S("")), 8);
}

TEST_F(TagManagerTest, StoredLayerArrayOfAnotherLength)
{
    // A short array: the missing layers stay unnamed.
    Load(manager, StoredData({}, Layers({{9, "Nine"}}, 10), {{"Default", 0}}));
    EXPECT_EQ(manager.GetLayerName(9), "Nine");
    EXPECT_EQ(manager.GetLayerName(31), "");
    EXPECT_EQ(manager.LookUpLayerByName(S("")), 8);

    // A long array: entries past layer 31 are read and dropped.
    std::vector<std::string> layers = Layers({{31, "Last"}}, 40);
    layers[35] = "Past";
    Load(manager, StoredData({"T"}, layers, {{"Default", 0}}));
    EXPECT_EQ(manager.GetLayerName(31), "Last");
    EXPECT_EQ(manager.LookUpLayerByName(S("Past")), -1);
    // The second load goes into the same manager, so a name left from the first would show here.
    // Tag numbering starts over at 20000 too.
    EXPECT_EQ(manager.GetLayerName(9), "");
    EXPECT_EQ(manager.LookUpTagByName(S("T")), 20000);
}

TEST_F(TagManagerTest, SafeReadOfVersion1Layers)
{
    // Version 1 data holds one named string field per layer instead of an array. This tape has no
    // tags or sorting layers at all.
    TapeTransfer w(TapeTransfer::kWrite);
    w.SetVersion(1);
    for (int i = 0; i < 32; ++i)
    {
        char field[64];
        snprintf(field, sizeof(field), i < 8 ? "Builtin Layer %d" : "User Layer %d", i);
        // Layer 2 is built in, so its stored name must lose; layer 12 is a user layer and takes
        // its name.
        EngineString name(i == 2 ? "Stored" : i == 12 ? "Twelve" : "");
        // A failed field lookup does not move the tape's position, so User Layer 21 is still found
        // after the gap.
        if (i != 20) // a field the stored data lacks
            TransferField(w, field, name);
    }
    Load(manager, w.events, true, 1);
    EXPECT_EQ(manager.GetLayerName(2), "Ignore Raycast");
    EXPECT_EQ(manager.LookUpLayerByName(S("Stored")), -1);
    EXPECT_EQ(manager.LookUpLayerByName(S("Twelve")), 12);
    EXPECT_EQ(manager.LookUpLayerByName(S("")), 8);
    // No sorting layers stored: the default one stays.
    ASSERT_EQ(manager.GetSortingLayers().size(), 1u);
    EXPECT_EQ(manager.GetSortingLayers()[0].name, "Default");
}

TEST_F(TagManagerTest, SortingLayerValuesAroundDefault)
{
    // A layer's value is its position minus that of Default, which is 1 here: Back gives 0 - 1 =
    // -1 and Front 2 - 1 = 1.
    Load(manager, StoredData({}, Layers({}), {{"Back", 7}, {"Default", 0}, {"Front", 9}}));
    EXPECT_EQ(manager.GetDefaultSortingLayerIndex(), 1);
    struct Case
    {
        uint32_t id;
        int32_t value;
        bool valid;
    };
    // An unknown ID gives 0, the same as Default, so only the validity check tells them apart. ID
    // 1 is a position in the list but not an ID.
    const Case cases[] = {{7, -1, true}, {0, 0, true}, {9, 1, true}, {5, 0, false}, {1, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(manager.SortingLayerValueFromID(c.id), c.value);
        EXPECT_EQ(manager.IsValidSortingLayerID(c.id), c.valid);
    }
    EXPECT_EQ(manager.FindSortingLayerIDByName(S("Front")), 9u);
    EXPECT_EQ(manager.FindSortingLayerIDByName(S("Back")), 7u);
    // An unknown name gives 0, which is also the ID of Default.
    EXPECT_EQ(manager.FindSortingLayerIDByName(S("front")), 0u);
    EXPECT_EQ(manager.FindSortingLayerIDByName(S("")), 0u);
}

TEST_F(TagManagerTest, StoredSortingLayersWithoutDefaultGainOne)
{
    // The missing default layer is put in front of the three stored ones, so A at position 1 gets
    // value 1 and B gets 2.
    Load(manager, StoredData({}, Layers({}), {{"A", 3}, {"B", 4}, {"", 8}}));
    const TagManager::SortingLayerList& list = manager.GetSortingLayers();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].name, "Default");
    EXPECT_EQ(list[0].uniqueID, 0u);
    EXPECT_EQ(manager.SortingLayerValueFromID(3), 1);
    EXPECT_EQ(manager.SortingLayerValueFromID(4), 2);
    // An empty name never matches.
    EXPECT_EQ(manager.FindSortingLayerIDByName(S("")), 0u);

    // Absent from the stored data: the default layer from the reset stays.
    Load(manager, StoredData({}, Layers({}), {}, false), true);
    // The four layers of the first load must not remain when the field is absent.
    ASSERT_EQ(manager.GetSortingLayers().size(), 1u);
    EXPECT_EQ(manager.GetSortingLayers()[0].uniqueID, 0u);
}

TEST_F(TagManagerTest, WriteKeepsStoredUserTagsOnly)
{
    Load(manager, StoredData({}, Layers({{8, "User"}}), {{"Back", 7}, {"Default", 0}}));
    // Registered out of order on purpose, as the write sorts by number. Of the numbers used here,
    // 20000, 20005 and 30000 are written, while 19999 and 30001 lie just outside the stored range.
    manager.RegisterTag(20005, S("Late"));
    manager.RegisterTag(20000, S("Early"));
    manager.RegisterTag(30000, S("Top"));
    manager.RegisterTag(30001, S("MemoryOnly"));
    manager.RegisterTag(19999, S("Below"));

    TapeTransfer w(TapeTransfer::kWrite);
    manager.TransferFields(w);
    // All 32 layer names are written, the built-in ones included.
    const std::vector<std::string> layers =
        Layers({{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}, {8, "User"}});
    // Only the names are stored, so the gaps between the tag numbers are lost.
    const Tape expected = StoredData({"Early", "Late", "Top"}, layers, {{"Back", 7}, {"Default", 0}});
    EXPECT_TRUE(w.events == expected) << FirstDifference(w.events, expected);

    // A written manager reads back into the same lookups.
    TagManager copy(kMemBaseObject, kCreateObjectDefault);
    Load(copy, w.events);
    EXPECT_EQ(copy.LookUpTagByName(S("Early")), 20000);
    // Reading numbers tags by their place in the array, so Top, registered as 30000, comes back as
    // 20002.
    EXPECT_EQ(copy.LookUpTagByName(S("Top")), 20002);
    EXPECT_EQ(copy.LookUpTagByName(S("MemoryOnly")), -1);
    EXPECT_EQ(copy.LookUpTagByName(S("Below")), -1);
    EXPECT_EQ(copy.GetLayerName(8), "User");
    EXPECT_EQ(copy.SortingLayerValueFromID(7), -1);
}

TEST_F(TagManagerTest, TypeTreeLayout)
{
    TapeTransfer t(TapeTransfer::kTypeTree);
    manager.TransferFields(t);
    // Each array shows a single element that describes its type, even though there are 32 layers
    // and no user tags. An alignment stands at the level of the field it follows.
    EXPECT_EQ(t.Outline(), (std::vector<std::string>{
                               "version 2",
                               "tags vector 2048",
                               "  [array]",
                               "    data string 0",
                               "    align",
                               "layers vector 2048",
                               "  [array]",
                               "    data string 0",
                               "    align",
                               "m_SortingLayers vector 0",
                               "  [array]",
                               "    data SortingLayerEntry 0",
                               "      name string 0",
                               "      align",
                               "      uniqueID unsigned int 0",
                               "      align",
                           }));

    // Nothing to remap.
    TapeTransfer remap(TapeTransfer::kRemap);
    manager.TransferFields(remap);
    // Even the version call would leave an event, so an empty tape means TransferFields made no
    // calls.
    EXPECT_TRUE(remap.events.empty());
}

TEST(TagManagerRegistrationTest, RegisteredAsGlobalManager)
{
    // The block runs in a child process, so the registry and context it sets up do not reach other
    // tests. The exit code tells which step failed: 1 the class record, 2 the produced object, 3 a
    // manager pointer set too early, 4 the lookup through the global manager, 5 a pointer that
    // remains after the object is destroyed.
    EXPECT_EXIT(
        {
            RegisterCoreClassCallbacks();
            InitializeClassRegistry();
            InitializeManagerContext();
            const ClassRecord* record = FindClassByID(TagManager::kClassID);
            if (record == nullptr || std::string(record->name) != "TagManager" || record->isAbstract ||
                GetBaseClassID(78) != 6 || ClassIDFromName("TagManager") != 78)
                exit(1);
            Nuvra::Object* object = Nuvra::Object::Produce(78, 0, kMemBaseObject, kCreateObjectDefault);
            if (object == nullptr || !object->QueryClassFlag() || object->GetClassID() != 78 ||
                !IsObjectDerivedFrom(object, 6) || std::string(object->GetName()) != "TagManager")
                exit(2);
            if (Nuvra::GetTagManagerPtr() != nullptr)
                exit(3);
            object->Reset();
            SetManagerInContext(ManagerContext::kTagManager, object);
            if (Nuvra::GetTagManager().LookUpTagByName(S("MainCamera")) != 5)
                exit(4);
            DestroySingleObject(object);
            exit(Nuvra::GetTagManagerPtr() == nullptr ? 0 : 5);
        },
        testing::ExitedWithCode(0), "");
}
