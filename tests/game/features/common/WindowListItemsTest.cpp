// The list rows windows share: the rows that forward their fill to window 25, window 60 or their
// owning window (through a recycling list, and with the window missing, of another class or
// destroyed), the level texts, and the level-reward row over a built row with item cells from the
// window-prefab writer's cell prefab: the last shown index, the figure box widths, claimed and
// unclaimed levels with the claim's hand-over, and the reward slots with their presses.
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "game/framework/ColorTable.h"
#include "game/ui/ItemListWindow.h"
#include "game/ui/ListRowWidgets.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/common/views/ItemDisplay.h"
#include "game/features/common/views/LevelRewardItem.h"
#include "game/features/common/LevelText.h"
#include "game/features/common/views/OwnedWindowItem.h"
#include "game/features/common/views/Window25Item.h"
#include "game/features/common/views/Window60Item.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/ListPiecePrefabs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using RowObject = NuvraEngine::GameObject;
using RowButton = NuvraEngine::UI::Button;
using RowImage = NuvraEngine::UI::Image;
using RowText = NuvraEngine::UI::Text;

namespace
{
// (window name, index, name of the first widget's object's parent) of every forwarded fill.
std::vector<std::string>& ForwardedFills()
{
    // The list is made on the first call and lives as long as the process, so fills recorded by
    // one test would still be there in the next; the fixture's constructor clears it.
    static std::vector<std::string> s_Fills;
    return s_Fills;
}

// A window that is both a WindowBase, so it can be registered with the UI manager, and an
// ItemListWindow, so the rows accept it as a target. It writes down what it was asked to fill and
// touches no widget. A plain WindowBase serves as the counterpart that the rows must pass over.
class RecordingListWindow final : public WindowBase, public ItemListWindow
{
public:
    void FillItem(int32_t index, const ListRowWidgets& row) override
    {
        std::string parent = "-";
        if (NuvraEngine::Object::op_Implicit(row.first))
            parent = Utf8Name(row.first->get_transform()->get_parent()->get_gameObject());
        ForwardedFills().push_back(Utf8Name(get_gameObject()) + ":" + std::to_string(index) + ":" + parent);
    }

    // The interface is declared to the runtime here, apart from the WindowBase parent given to
    // RegisterClass in the fixture.
    static void RegisterClass(Runtime::ClassBuilder<RecordingListWindow>& builder) { builder.Implements<ItemListWindow>(); }

private:
    static std::string Utf8Name(NuvraEngine::Object* object) { return System::String::ToUtf8(object->get_name()); }
};

// Counts the runs of a click listener that a test adds before the row is filled. It stays 0 if the
// fill replaces the button's listeners, and the fixture sets it back for the next test.
int g_OtherClicks = 0;
class CountingClick final : public System::Object
{
public:
    void Run() { ++g_OtherClicks; }
    static void RegisterClass(Runtime::ClassBuilder<CountingClick>& builder) { builder.Method<&CountingClick::Run>("Run"); }
};

class WindowListItemsTest : public UIScriptTest
{
protected:
    WindowListItemsTest() : sprites(std::make_unique<UISpriteSet>())
    {
        // The fixture is constructed again for each test, but a static local is initialised once
        // per process, so the two test classes are registered a single time.
        static const bool registered = [] {
            Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ListItemTests.dll");
            Runtime::RegisterClass<RecordingListWindow, WindowBase>(tests, "Tests", "RecordingListWindow");
            Runtime::RegisterClass<CountingClick, System::Object>(tests, "Tests", "CountingClick");
            return true;
        }();
        (void)registered;
        // State left by other tests in the same process is dropped before the manager is attached.
        // The order matters: Reset also clears the UI manager's statics, so attaching first would
        // lose the new manager.
        Reset();
        ForwardedFills().clear();
        g_OtherClicks = 0;
        ui = UIMgr::Attach(NewObject("UIMgr"));
    }
    ~WindowListItemsTest() override
    {
        // Frees the handles made by Keep; a handle left behind would hold its object beyond the
        // test.
        for (uint32_t handle : handles)
            Runtime::GCHandle::Free(handle);
        UIMgr::ClearNavigationStack();
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        // These managers are process-wide singletons. Stored levels, flags, claims and tips would
        // otherwise carry over into the next test, so this runs both before and after one.
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        LevelRewardMgr::DestroyInstance();
        LevelClaimMgr::DestroyInstance();
        ItemTipMgr::DestroyInstance();
        EntryListMgr::DestroyInstance();
        UIAssetCache::Reset();
        UIMgr::ResetStatics();
    }

    // Makes a window of class T on an object of its own and registers it under the id. The object
    // is switched off before the component is added, so the window starts out hidden and a test
    // can tell a press that shows it from one that does not.
    template <class T>
    T* Register(int32_t id, const char* name)
    {
        RowObject* holder = NewObject(name);
        holder->SetActive(false);
        T* window = holder->AddComponent<T>();
        EXPECT_TRUE(ui->RegisterWindow(id, window));
        return window;
    }

    // Roots a managed object that the test holds through a plain C++ pointer, so the collector
    // keeps it until the fixture's destructor frees the handle. It returns its argument so that it
    // can wrap a New expression in place.
    template <class T>
    T* Keep(T* object)
    {
        handles.push_back(Runtime::GCHandle::New(object));
        return object;
    }

    UIMgr* ui = nullptr;
    std::unique_ptr<UISpriteSet> sprites;
    std::vector<uint32_t> handles;
};
} // namespace

// The owned row through the recycling list: each pooled clone hands its own line and its own
// widgets (remapped into the clone) to the owning window, and again after a scroll.
TEST_F(WindowListItemsTest, OwnedRowsOfARecyclingListHandTheirLinesAndWidgetsToTheirWindow)
{
    // The pooled clones must carry the row's owner and widget fields, so field serialization and a
    // script for the row's class are set up before the list gets its template.
    InstallScriptFieldSerialization();
    // The instance id is kept rather than the pointer, so that the end of the test can look the
    // script up again and destroy it only if it still exists.
    const int32_t script = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<OwnedWindowItem>())->GetInstanceID();
    auto* window = NewObject("Owner")->AddComponent<RecordingListWindow>();
    RowObject* content = MakeElement("Content", MakeCanvas("Canvas"), 0, 0, 200, 100);
    RowObject* templateRow = MakeElement("Row", content, 0, 0, 200, 30);
    auto* item = templateRow->AddComponent<OwnedWindowItem>();
    // The owner lies outside the template, so the clones go on pointing at this same window, while
    // the label set below lies inside it and each clone must point at its own copy.
    item->owner = window;
    item->row.first = MakeElement("Label", templateRow, 0, 0, 100, 20)->AddComponent<RowText>();
    auto* list = content->AddComponent<LoopScrollList>();
    // Two pooled rows serve three lines, so some line is always without a row and a scroll has to
    // reuse the clones.
    list->Configure(templateRow, 2);

    ASSERT_TRUE(list->SetLineCount(3));
    EXPECT_EQ(ForwardedFills(), (std::vector<std::string>{"Owner:0:Item1", "Owner:1:Item2"}));
    ForwardedFills().clear();
    list->ScrollToLine(1);
    EXPECT_EQ(ForwardedFills(), (std::vector<std::string>{"Owner:1:Item1", "Owner:2:Item2"}));
    if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
        DestroyObjectHighLevel(object);
}

// Windows 25 and 60 are found by id when they are item-list windows; a missing window, one of
// another class and no UI manager at all fill nothing (and make no UI manager).
TEST_F(WindowListItemsTest, TheWindowRowsForwardOnlyToARegisteredItemListWindow)
{
    auto* row25 = NewObject("Row25")->AddComponent<Window25Item>();
    auto* row60 = NewObject("Row60")->AddComponent<Window60Item>();
    // A UI manager is attached at this point, but neither id has a window.
    row25->Fill(4);
    row60->Fill(4);
    EXPECT_TRUE(ForwardedFills().empty()) << "nothing registered";
    EXPECT_EQ(row25->window, nullptr);

    WindowBase* plain = Register<WindowBase>(Window25Item::kWindowId, "Plain25");
    Register<WindowBase>(Window60Item::kWindowId, "Plain60");
    // The field is set by hand to the window of the wrong class, so that the null expected below
    // shows that the fill cleared it and did not just leave it unset.
    row25->window = plain;
    row25->Fill(5);
    row60->Fill(5);
    EXPECT_TRUE(ForwardedFills().empty()) << "windows of another class";
    EXPECT_EQ(row25->window, nullptr) << "the other class is not kept";

    // Both ids are taken by the plain windows, so a fresh manager is attached before the list
    // windows are registered under the same ids.
    UIMgr::ResetStatics();
    ui = UIMgr::Attach(NewObject("UIMgr"));
    auto* list25 = Register<RecordingListWindow>(Window25Item::kWindowId, "List25");
    Register<RecordingListWindow>(Window60Item::kWindowId, "List60");
    row25->Fill(6);
    row60->Fill(7);
    EXPECT_EQ(ForwardedFills(), (std::vector<std::string>{"List25:6:-", "List60:7:-"}));
    // The window found by id stays in the row's field after the fill.
    EXPECT_EQ(row25->window, list25);

    ForwardedFills().clear();
    UIMgr::ResetStatics();
    row25->Fill(8);
    row60->Fill(8);
    EXPECT_TRUE(ForwardedFills().empty()) << "no UI manager";
    EXPECT_FALSE(UIMgr::HasInstance()) << "a fill makes none";
}

TEST_F(WindowListItemsTest, AnOwnedRowFillsNothingWithoutALiveItemListOwner)
{
    auto* row = NewObject("Row")->AddComponent<OwnedWindowItem>();
    row->Fill(1);
    row->owner = NewObject("Plain")->AddComponent<WindowBase>();
    row->Fill(2);
    EXPECT_TRUE(ForwardedFills().empty());

    RowObject* holder = NewObject("Owner");
    row->owner = holder->AddComponent<RecordingListWindow>();
    row->Fill(3);
    // The row's owner field is not cleared by this and now points at a destroyed component, so the
    // fill has to test that the owner is alive and not just that the pointer is set.
    NuvraEngine::Object::DestroyImmediate(holder);
    row->Fill(4);
    EXPECT_EQ(ForwardedFills(), std::vector<std::string>{"Owner:3:-"});
}

TEST(LevelTextTest, NamesAndLabelsOfLowAndHighLevels)
{
    struct Case
    {
        int32_t level;
        uint32_t name;
        uint32_t label;
    };
    // The cases sit on both sides of the change between levels 15 and 16. The low ones fit name =
    // 26000 + level and label = 26014 + 2 * level, so level 15 gives 26015 and 26044. The high
    // ones fit name = 36214 + level and label = 36209 + level, so level 21 gives 36235 and 36230.
    // The id 36230 occurs twice: as the name of level 16 and as the label of level 21.
    for (const Case& c : {Case{1, 26001, 26016}, Case{15, 26015, 26044}, Case{16, 36230, 36225}, Case{21, 36235, 36230}})
    {
        EXPECT_EQ(LevelText::NameTextId(c.level), c.name) << c.level;
        EXPECT_EQ(LevelText::LabelTextId(c.level), c.label) << c.level;
    }
}

namespace
{
// Adds to the window fixture what a level row reads when it is filled: texts, item rows, the two
// claim sprites and the windows its presses open. The row itself is built from real widgets, so
// the tests read the results off the widgets.
class LevelRewardItemTest : public WindowListItemsTest
{
protected:
    static constexpr int32_t kSlots = 4;

    LevelRewardItemTest()
    {
        auto t = [](uint32_t id, const char* text) { return TextTable{id, System::String::NewUtf8(text)}; };
        ScannedRows<TextTable> texts = ItemFixtures::BaseTexts();
        // The level texts cover just levels 1 and 21, the ones whose names the tests read. "Gold "
        // and "Silver " end in a space because the figure follows them directly, as in "Gold
        // 12345".
        for (TextTable text : {t(26001, "Lv1"), t(26016, "First"), t(36235, "Lv21"), t(36230, "Top"), t(38153, "Gold "),
                               t(38154, "Silver "), t(38063, "Claim"), t(38064, "Claimed")})
            texts.push_back(text);
        ItemFixtures::Store({ItemFixtures::Row(1, 160), ItemFixtures::Row(3, 160), ItemFixtures::Row(4, 160)}, texts);

        const char* names[] = {LevelRewardItem::kClaimedSprite, LevelRewardItem::kClaimSprite};
        auto* array = System::ArrayOf<NuvraEngine::Sprite*>::New(2);
        // The sprites carry the very names the row looks up, and go into the asset cache below so
        // that the lookup by name finds them. They are rooted because the tests compare them by
        // pointer.
        for (int32_t i = 0; i < 2; ++i)
        {
            UISpriteSpec spec;
            spec.name = names[i];
            spec.width = 8;
            spec.height = 8;
            array->At(i) = Keep(sprites->Add(spec));
        }
        UIAssetCache::CacheSprites(array);
        // The windows that the two kinds of item press open. Both start hidden, so a press can be
        // checked for the window it shows and for the one it leaves alone.
        tipWindow = Register<WindowBase>(ItemTipMgr::kWindowId, "Tip");
        detailWindow = Register<WindowBase>(EntryListMgr::kDetailWindowId, "Detail");
        BuildRow();
    }

    // The row: its texts, the figure box, the claim button with its label, four reward slots
    // (each an object with a button and a cell from the cell prefab under it).
    void BuildRow()
    {
        // The tests that clone the row call this a second time, after they have created the script
        // for its class. The item field then names the new row, and the one built by the
        // constructor is no longer used.
        RowObject* canvas = MakeCanvas("Canvas");
        RowObject* rowObject = MakeElement("LevelRow", canvas, 0, 0, 400, 80);
        item = rowObject->AddComponent<LevelRewardItem>();
        item->root = rowObject;
        auto text = [&](const char* name) { return MakeElement(name, rowObject, 0, 0, 80, 20)->AddComponent<RowText>(); };
        item->titleText = text("Title");
        item->levelNameText = text("Name");
        item->levelLabelText = text("Label");
        item->firstValueText = text("First");
        item->secondValueText = text("Second");
        // The box starts at 10 by 10, which none of the expected sizes match, so the width and
        // height read later can only come from a fill.
        item->valueBox = MakeElement("Box", rowObject, 0, 0, 10, 10)->AddComponent<RowImage>();
        RowObject* claim = MakeElement("Claim", rowObject, 0, 0, 60, 20);
        item->claimImage = claim->AddComponent<RowImage>();
        item->claimButton = claim->AddComponent<RowButton>();
        item->claimLabel = MakeElement("ClaimLabel", claim, 0, 0, 60, 20)->AddComponent<RowText>();
        item->slots = System::ArrayOf<LevelRewardSlot>::New(kSlots);
        for (int32_t i = 0; i < kSlots; ++i)
        {
            RowObject* slot = MakeElement(("Slot" + std::to_string(i + 1)).c_str(), rowObject, 0, 0, 40, 40);
            std::string error;
            std::vector<RowObject*> nodes;
            // Builds the cell under its slot and lists the created objects in nodes, from which
            // the ItemCellNodes indexes below pick the name, the amount and the icon.
            RowObject* cell = BuildUIPrefab(ItemCellPrefab(), *sprites, slot, error, &nodes);
            // ASSERT_NE returns from the function it stands in and so needs one that returns void.
            // That works in this helper but not in a constructor. A failure ends BuildRow, not the
            // test that called it.
            ASSERT_NE(cell, nullptr) << error;
            // The view is a plain managed object and not a component, so no game object holds it;
            // it is rooted until the slot array refers to it.
            auto* view = Keep(Runtime::New<ItemDisplay>());
            view->root = cell;
            view->name = nodes[ItemCellNodes::kName]->GetComponent<RowText>();
            view->amount = nodes[ItemCellNodes::kAmount]->GetComponent<RowText>();
            view->icon = nodes[ItemCellNodes::kIcon]->GetComponent<RowImage>();
            // The button sits on the slot's object and not inside the cell, so a slot that is
            // hidden takes its button with it.
            item->slots->At(i) = LevelRewardSlot{slot, view, slot->AddComponent<RowButton>()};
        }
    }

    // Copies the rows into a managed array and hands it to the level manager as its whole list. A
    // row's position is the index that Fill takes, so rows[0] is level 1 and rows[20] is level 21.
    static void StoreLevels(const std::vector<LevelRewardRecord>& rows)
    {
        auto* levels = System::ArrayOf<LevelRewardRecord>::New(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            levels->At(static_cast<int32_t>(i)) = rows[i];
        LevelRewardMgr::get_Instance()->SetLevelRecords(levels);
    }
    // Stores a reward table of one record. A level refers to it through its first number:
    // LevelRewardRecord{7, 0, 1, 1} shows the entries stored under id 7.
    static void StoreReward(uint16_t id, const std::vector<QuestRewardEntry>& entries)
    {
        auto* list = System::ArrayOf<QuestRewardEntry>::New(static_cast<int32_t>(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i)
            list->At(static_cast<int32_t>(i)) = entries[i];
        auto* records = System::ArrayOf<RewardRecord>::New(1);
        records->At(0) = RewardRecord{id, list};
        DataMgr::get_Instance()->StoreRewardRecords(records);
    }

    static std::string TextOf(RowText* text) { return ItemFixtures::Utf8(text->get_text()); }
    // Reads the object's own active flag, whatever the state of its parents, since a fill switches
    // the row's root and its slots one by one.
    static bool Shown(RowObject* gameObject) { return gameObject->get_activeSelf(); }
    // Runs the listeners directly and does not go through the button's interactable state, which
    // is why the claimed level below is checked by reading that state and not by a press.
    static void Press(RowButton* button) { button->get_onClick()->Invoke(); }

    LevelRewardItem* item = nullptr;
    WindowBase* tipWindow = nullptr;
    WindowBase* detailWindow = nullptr;
};
} // namespace

TEST_F(LevelRewardItemTest, Index20IsTheLastRowShownAndAbsentLevelsShowZeroes)
{
    // Positions 0 to 20, so that level 21 is the last record. The third number of a record is the
    // first figure and the fourth is the second: {0, 0, 100, 9} reads "Gold 100" and "Silver 9".
    std::vector<LevelRewardRecord> levels(21, LevelRewardRecord{0, 0, 0, 0});
    levels[0] = LevelRewardRecord{0, 0, 100, 9};
    levels[20] = LevelRewardRecord{0, 0, 12345, 0};
    StoreLevels(levels);
    item->Fill(0);
    EXPECT_EQ(TextOf(item->levelNameText), "Lv1");
    EXPECT_EQ(TextOf(item->levelLabelText), "First");
    EXPECT_EQ(TextOf(item->secondValueText), "Silver 9");

    item->Fill(20);
    EXPECT_TRUE(Shown(item->root));
    EXPECT_EQ(TextOf(item->levelNameText), "Lv21");
    EXPECT_EQ(TextOf(item->levelLabelText), "Top");
    EXPECT_EQ(TextOf(item->firstValueText), "Gold 12345");

    // One past the last row shown. The row hides itself and changes nothing else: both the text
    // and the kept record still belong to index 20.
    item->Fill(21);
    EXPECT_FALSE(Shown(item->root));
    EXPECT_EQ(TextOf(item->firstValueText), "Gold 12345") << "a hidden row is left as it was";
    EXPECT_EQ(item->levelRecord.firstValue, 12345);

    // The same row was hidden by the fill before, so a fill within the range also has to switch it
    // back on, as happens when a list reuses its rows.
    item->Fill(3);
    EXPECT_TRUE(Shown(item->root));
    EXPECT_EQ(TextOf(item->firstValueText), "Gold 0") << "a level without figures";
}

// The width is 114 + 13 * digits: 0 counts as one digit and gives 127, 10 gives 140, and 12345
// gives 114 + 65 = 179. The minus sign adds nothing, so -12345 has the same width.
TEST_F(LevelRewardItemTest, TheFigureBoxIs13ADigitOfTheFirstFigurePlus114)
{
    struct Case
    {
        int32_t value;
        float width;
    };
    // The lowest 32-bit value is written as a difference because 2147483648 does not fit an int as
    // a literal. For the same reason its digits cannot be counted by negating it in 32 bits; it
    // has ten of them, so 114 + 130 = 244.
    for (const Case& c : {Case{0, 127.0f}, Case{7, 127.0f}, Case{10, 140.0f}, Case{12345, 179.0f}, Case{-12345, 179.0f},
                          Case{2147483647, 244.0f}, Case{-2147483647 - 1, 244.0f}})
    {
        StoreLevels({LevelRewardRecord{0, 0, c.value, 0}});
        item->Fill(0);
        const NuvraEngine::Vector2 size = item->valueBox->get_rectTransform()->get_sizeDelta();
        EXPECT_FLOAT_EQ(size.x, c.width) << c.value;
        EXPECT_FLOAT_EQ(size.y, 3.6f) << c.value;
    }
}

// An unclaimed level: a pressable button whose only listener hands the level rows and the row's
// index to the claim; a claimed one (its flag set): a button that cannot be pressed.
TEST_F(LevelRewardItemTest, ClaimedAndUnclaimedLevelsAndTheClaimsHandOver)
{
    // The second number is the flag that marks a level as claimed: index 0 has flag 40, which is
    // set below, and index 1 has flag 41, which is not.
    StoreLevels({LevelRewardRecord{0, 40, 1, 1}, LevelRewardRecord{0, 41, 2, 2}});
    PlayerDataMgr::get_Instance()->SetFlag(40, true);
    // A foreign listener is put on the button before the first fill. If the fill only added its
    // own, the press below would run this one too and the count would be 1.
    item->claimButton->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&CountingClick::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(),
                                                  Keep(Runtime::New<CountingClick>()))));

    item->Fill(1);
    EXPECT_TRUE(item->claimButton->get_interactable());
    EXPECT_EQ(TextOf(item->claimLabel), "Claim");
    EXPECT_EQ(item->claimImage->get_overrideSprite(), UIMgr::GetCachedAsset(System::String::NewUtf8(LevelRewardItem::kClaimSprite)));
    EXPECT_EQ(item->claimLabel->get_color(), ColorTable::Entry(LevelRewardItem::kClaimColour));
    Press(item->claimButton);
    EXPECT_EQ(g_OtherClicks, 0) << "the listeners were replaced";
    EXPECT_EQ(LevelClaimMgr::get_Instance()->GetIndex(), 1);
    // Compares pointers: the claim receives the level manager's own array and not a copy of it.
    EXPECT_EQ(LevelClaimMgr::get_Instance()->GetLevels(), LevelRewardMgr::get_Instance()->GetLevelRecords());

    // The same row goes from unclaimed to claimed, so the fill has to set the button, label,
    // sprite and colour anew and cannot rely on the state they start in.
    item->Fill(0);
    EXPECT_FALSE(item->claimButton->get_interactable());
    EXPECT_EQ(TextOf(item->claimLabel), "Claimed");
    EXPECT_EQ(item->claimImage->get_overrideSprite(), UIMgr::GetCachedAsset(System::String::NewUtf8(LevelRewardItem::kClaimedSprite)));
    // The comparison above would also hold if the sprite were absent from the cache and both sides
    // were null, so the sprite is checked by itself as well.
    EXPECT_NE(item->claimImage->get_overrideSprite(), nullptr);
    EXPECT_EQ(item->claimLabel->get_color(), ColorTable::Entry(LevelRewardItem::kClaimedColour));
}

// Entry 1 has item id 0: its slot is hidden though entry 2 after it shows; slot 4 has no entry.
// A kind-0 item's press shows its tip, any other kind's opens window 17 on the item.
TEST_F(LevelRewardItemTest, RewardSlotsHideIdZeroAndMissingEntriesAndTheirPressesByKind)
{
    StoreLevels({LevelRewardRecord{7, 0, 1, 1}, LevelRewardRecord{8, 0, 1, 1}});
    // An entry is item id, amount and kind: {1, 5, 0} shows "Item 1" with "x5" and, being kind 0,
    // opens the tip, while {3, 2, 1} is of another kind and opens the detail window.
    StoreReward(7, {QuestRewardEntry{1, 5, 0}, QuestRewardEntry{0, 9, 0}, QuestRewardEntry{3, 2, 1}});
    item->Fill(0);
    // Entries keep their positions. The entry with id 0 leaves a gap at slot 2 and the third entry
    // stays in slot 3; the slots do not close up.
    const bool expected[kSlots] = {true, false, true, false};
    for (int32_t i = 0; i < kSlots; ++i)
        EXPECT_EQ(Shown(item->slots->At(i).root), expected[i]) << i;
    EXPECT_EQ(TextOf(item->slots->At(0).icon->name), "Item 1");
    EXPECT_EQ(TextOf(item->slots->At(0).icon->amount), "x5");
    EXPECT_EQ(TextOf(item->slots->At(2).icon->name), "Item 3");

    Press(item->slots->At(0).button);
    EXPECT_TRUE(tipWindow->IsShown());
    ASSERT_NE(ItemTipMgr::get_Instance()->get_Record(), nullptr);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record()->get_Id(), 1);
    EXPECT_FALSE(detailWindow->IsShown());

    Press(item->slots->At(2).button);
    EXPECT_TRUE(detailWindow->IsShown());
    // The detail window is opened on the item's id, 3, and not on its slot or amount.
    EXPECT_EQ(EntryListMgr::get_Instance()->GetDetailValue(), 3);

    // A level whose reward list is absent hides every slot.
    item->Fill(1);
    for (int32_t i = 0; i < kSlots; ++i)
        EXPECT_FALSE(Shown(item->slots->At(i).root)) << i;
    // The list of the level shown before is dropped, so the row does not go on holding the entries
    // of reward 7.
    EXPECT_EQ(item->rewardList, nullptr);
}

// The row as a recycling list's template: the pooled clones show lines 19 to 21, and the clone
// that shows line 21 hides itself though the list placed it.
TEST_F(LevelRewardItemTest, ARecyclingListOfLevelRowsHidesTheRowPastIndex20)
{
    InstallScriptFieldSerialization();
    const int32_t script = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<LevelRewardItem>())->GetInstanceID();
    // The row is built again now that the script exists, and this second row becomes the template.
    BuildRow();
    // With 22 records index 21 has a record of its own, so the row that shows it is hidden by the
    // limit on the index and not for want of data.
    StoreLevels(std::vector<LevelRewardRecord>(22, LevelRewardRecord{0, 0, 5, 6}));
    RowObject* content = MakeElement("Content", MakeCanvas("ListCanvas"), 0, 0, 400, 300);
    item->get_transform()->SetParent(content->get_transform(), false);
    auto* list = content->AddComponent<LoopScrollList>();
    list->Configure(item->get_gameObject(), 3);
    ASSERT_TRUE(list->SetLineCount(22));
    list->ScrollToLine(19);
    const bool shown[] = {true, true, false};
    for (int32_t p = 0; p < 3; ++p)
    {
        auto* row = list->GetRow(p)->GetComponent<LevelRewardItem>();
        ASSERT_NE(row, nullptr);
        // The template's root field names the template itself. If it were not remapped, a clone
        // past the limit would hide the template and stay visible.
        EXPECT_EQ(row->root, list->GetRow(p)) << "the clone's own root";
        EXPECT_EQ(row->slots->At(0).root->get_transform()->get_parent()->get_gameObject(), list->GetRow(p));
        EXPECT_EQ(Shown(row->root), shown[p]) << p;
        if (shown[p])
        {
            EXPECT_EQ(TextOf(row->firstValueText), "Gold 5") << p;
        }
    }
    EXPECT_EQ(TextOf(list->GetRow(1)->GetComponent<LevelRewardItem>()->levelNameText), "Lv21");
    if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
        DestroyObjectHighLevel(object);
}

// A clone of the row fills item cells of its own: each slot's cell is stored with the row.
TEST_F(LevelRewardItemTest, AClonedRowShowsItsRewardsInItsOwnItemCells)
{
    InstallScriptFieldSerialization();
    const int32_t script = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<LevelRewardItem>())->GetInstanceID();
    BuildRow();
    StoreLevels({LevelRewardRecord{7, 0, 1, 1}, LevelRewardRecord{8, 0, 1, 1}});
    StoreReward(7, {QuestRewardEntry{1, 5, 0}, QuestRewardEntry{3, 2, 0}});
    // The template is first filled with the level whose reward 8 is not stored, which hides its
    // slots. Any slot of the template that shows after the clone is filled would mean that the two
    // share objects.
    item->Fill(1);
    auto* cloned = NuvraEngine::Object::Instantiate<RowObject>(item->get_gameObject())->GetComponent<LevelRewardItem>();
    ASSERT_NE(cloned, nullptr);
    ASSERT_NE(cloned->slots, nullptr);
    ASSERT_EQ(cloned->slots->GetLength(), kSlots);
    for (int32_t i = 0; i < kSlots; ++i)
    {
        const LevelRewardSlot& slot = cloned->slots->At(i);
        // Asserted and not just expected, because the lines below read through the cell.
        ASSERT_NE(slot.icon, nullptr) << "the item cell is stored with the row, slot " << i;
        // The views must be separate objects: with a shared one, filling the clone would write
        // into the template's cell.
        EXPECT_NE(slot.icon, item->slots->At(i).icon) << i;
        ASSERT_NE(slot.icon->root, nullptr) << i;
        EXPECT_EQ(slot.icon->root->get_transform()->get_parent()->get_gameObject(), slot.root) << i;
    }
    cloned->Fill(0);
    EXPECT_EQ(TextOf(cloned->slots->At(0).icon->name), "Item 1");
    EXPECT_EQ(TextOf(cloned->slots->At(1).icon->amount), "x2");
    EXPECT_FALSE(Shown(item->slots->At(0).root)) << "the template keeps its level without rewards";
    if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
        DestroyObjectHighLevel(object);
}
