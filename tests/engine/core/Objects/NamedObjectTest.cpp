/*
 * Checks how named objects hold, store and load their name, and how managers are named and tracked
 * in the context slots. The name tests follow one string from SetName into the interned storage,
 * out through a recording transfer as bytes, and back into a second object. The manager test fills
 * slots shared by the whole process and empties them again by destroying the managers.
 */
#include "engine/core/Objects/NamedObject.h"

#include "engine/core/Objects/ManagerContext.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"
#include "tests/engine/core/Objects/RecordingTransfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Strings = std::vector<std::string>;

TEST(NamedObject, SetNameAssignsOnlyChangedText)
{
    TestThing* thing = CreateTestObject<TestThing>();
    EXPECT_STREQ(thing->GetName(), "");
    thing->SetName("Player sword");
    EXPECT_STREQ(thing->GetName(), "Player sword");
    EXPECT_TRUE(thing->GetNameString().IsOwned());
    // Kept as an address: the EXPECT_EQ below compares pointers, so it fails if the name was
    // stored anew even with equal text.
    const char* interned = thing->GetNameString().c_str();
    // The same text keeps the interned copy; a copy of the text in other storage too.
    thing->SetName("Player sword");
    // The std::string has its own buffer, so SetName can find the name unchanged only by comparing
    // characters, not addresses.
    const std::string sameText = "Player sword";
    thing->SetName(sameText.c_str());
    EXPECT_EQ(thing->GetNameString().c_str(), interned);
    thing->SetName("Shield");
    EXPECT_STREQ(thing->GetName(), "Shield");
    // Null is accepted and means the empty name; GetName still returns a string, not null.
    thing->SetName(nullptr);
    EXPECT_STREQ(thing->GetName(), "");
    // A common name is not copied.
    thing->SetName("m_Name");
    EXPECT_FALSE(thing->GetNameString().IsOwned());
    DestroySingleObject(thing);
}

TEST(NamedObject, TransferWritesAlignedNameAndReadsItBack)
{
    TestThing* thing = CreateTestObject<TestThing>();
    thing->SetName("Gem");
    thing->m_Count = 7;
    RecordingTransfer writer(RecordingTransfer::kWrite, kTransferNoFlags);
    thing->TransferFields(writer);
    // The log pins the layout: the name is followed by an align step, and the pointer is a nested
    // pair of a 32-bit file ID and a 64-bit path ID, 12 bytes in all.
    EXPECT_EQ(writer.log, (Strings{"begin m_Name string 1", "string \"Gem\"", "end", "align", "begin m_Count int 0",
                                   "int32 7", "end", "begin m_Target PPtr<TestThing> 0", "begin m_FileID int 1",
                                   "int32 0", "end", "begin m_PathID SInt64 1", "int64 0", "end", "end"}));
    // Length, "Gem", one byte of padding, count, pointer.
    EXPECT_EQ(writer.bytes.size(), 4u + 4u + 4u + 12u);

    TestThing* copy = CreateTestObject<TestThing>();
    RecordingTransfer reader(RecordingTransfer::kRead, kTransferNoFlags);
    reader.bytes = writer.bytes;
    copy->TransferFields(reader);
    EXPECT_STREQ(copy->GetName(), "Gem");
    EXPECT_EQ(copy->m_Count, 7);
    // The cursor must end at byte 24, which shows that reading skips the padding byte after "Gem"
    // just as writing added it.
    EXPECT_EQ(reader.cursor, writer.bytes.size());

    // An empty stored name gives the empty name.
    RecordingTransfer emptyWriter(RecordingTransfer::kWrite, kTransferNoFlags);
    EngineString empty;
    // The copy is still called "Gem" at this point, so an empty result proves that loading
    // replaces the old name.
    TransferField(emptyWriter, "m_Name", empty, 1);
    RecordingTransfer emptyReader(RecordingTransfer::kRead, kTransferNoFlags);
    emptyReader.bytes = emptyWriter.bytes;
    copy->TransferFields(emptyReader);
    EXPECT_STREQ(copy->GetName(), "");
    DestroySingleObject(thing);
    DestroySingleObject(copy);
}

TEST(GameManagers, NamesAndContextSlots)
{
    TestGlobalManager* global = CreateTestObject<TestGlobalManager>();
    TestLevelManager* level = CreateTestObject<TestLevelManager>();
    EXPECT_STREQ(global->GetName(), "TestGlobalManager");
    EXPECT_STREQ(level->GetName(), "TestLevelManager");
    EXPECT_TRUE(global->HasContent());

    // Destroying a manager clears every slot that holds it, and no other.
    SetManagerInContext(ManagerContext::kTimeManager, global);
    // The same manager sits in two slots, so clearing just the first match on destruction would
    // leave a dangling pointer in the other.
    SetManagerInContext(ManagerContext::kTagManager, global);
    SetManagerInContext(ManagerContext::kRenderSettings, level);
    EXPECT_EQ(GetManagerFromContext(ManagerContext::kTimeManager), global);
    DestroySingleObject(global);
    EXPECT_FALSE(IsManagerContextSlotSet(ManagerContext::kTimeManager));
    EXPECT_FALSE(IsManagerContextSlotSet(ManagerContext::kTagManager));
    EXPECT_EQ(GetManagerPtrFromContext(ManagerContext::kRenderSettings), level);
    DestroySingleObject(level);
    EXPECT_FALSE(IsManagerContextSlotSet(ManagerContext::kRenderSettings));
    // Slot numbers outside the context, above or below, give null.
    EXPECT_EQ(GetManagerPtrFromContext(25), nullptr);
    EXPECT_EQ(GetManagerPtrFromContext(-1), nullptr);
}
