// The upgrade entries' line cell by the entry's state: the level too low (the level caption and
// image, no holding text), enough items (the unlock caption and 3/60 on the press), too few
// without or with a way to get them (the action hidden, or the get-more caption), an unlocked
// entry (its marker, only the preview's tip bound) and a line past the list (the root hidden);
// the preview item with its amount text emptied.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/data/tables/UpgradeEntryTable.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/common/views/ItemDisplay.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/unlocks/views/UnlockEntryLineCell.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/New.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"
#include "tools/tables/UpgradeEntryTableFile.h"
#include "tools/ui/UISpriteSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using UnlockText = NuvraEngine::UI::Text;

namespace
{
// Builds an entry that needs `count` of item 300 at the given level. Scene key 7 matches the Load
// call, 55 leads to the reward row with the preview item, and 8000 + id becomes the description,
// so entry 11 shows "#8011". A nonzero `getMore` means there is a way to get the items, and
// `doneFlag` names the player flag that marks the entry as unlocked.
UpgradeEntryRow UnlockRow(int16_t id, uint8_t level, uint16_t count, uint8_t getMore, uint16_t doneFlag)
{
    UpgradeEntryRow row{};
    row.entryId = id;
    row.sceneKey = 7;
    row.sortKey = static_cast<uint8_t>(id);
    row.requiredItemId = 300;
    row.requiredCount = count;
    row.value16 = 8000 + static_cast<uint32_t>(id);
    row.value20 = 55;
    row.doneFlag = doneFlag;
    row.value24[0] = getMore;
    row.dialogValue = level;
    row.levelSlot = 1;
    return row;
}

// Sets up one cell with its widgets, five entries that each stand for one state, and a player of
// level 20 holding three of item 300. Tests pick an entry through LineOf, fill the cell and read
// the widgets back.
class UnlockEntryLineCellTest : public ActivityFeatureTest
{
protected:
    UnlockEntryLineCellTest() : sprites(std::make_unique<UISpriteSet>())
    {
        RegisterUnlockEntryLineClasses();
        // These managers are singletons and would carry entries, bag content or a tip record over
        // from earlier tests. The destructor runs the same list.
        for (void (*destroy)() : {&SceneUpgradeMgr::DestroyInstance, &UpgradeEntryTable::DestroyInstance, &BagMgr::DestroyInstance,
                                  &PaidActionMgr::DestroyInstance, &ItemTipMgr::DestroyInstance})
            destroy();
        UIAssetCache::Reset();
        // With {0} replaced by the number held, the cell shows "held 3".
        texts.Set(UnlockEntryLineCell::kHoldingText, "held {0}");
        auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            UISpriteSpec spec;
            spec.name = i == 0 ? UnlockEntryLineCell::kLevelSprite : UnlockEntryLineCell::kActionSprite;
            spec.width = 8;
            spec.height = 8;
            // The cell picks its button image by name from the cache, so both names must be there
            // before the first Fill. `sprites` owns what the specs are made into.
            cached->At(i) = sprites->Add(spec);
            // The handle keeps the sprite reachable for the garbage collector while the test runs.
            handles.push_back(Runtime::GCHandle::New(cached->At(i)));
        }
        UIAssetCache::CacheSprites(cached);
        // Item 300 required (held 3 times), item 400 the preview (reward row 55: two of it).
        auto* items = System::ArrayOf<ItemRow>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            items->At(i).Init(0);
            items->At(i).id = static_cast<uint16_t>(300 + 100 * i);
            // Gives 9300 for item 300 and 9400 for item 400. The tests expect "#9300" on every
            // line, because the name shown is that of the required item.
            items->At(i).nameText = 9300u + 100u * static_cast<uint32_t>(i);
            items->At(i).type = 120;
        }
        DataMgr::get_Instance()->StoreItemRows(items);
        auto* preview = System::ArrayOf<QuestRewardEntry>::New(1);
        preview->At(0).wordA = 400;
        preview->At(0).value = 2;
        auto* bundles = System::ArrayOf<RewardRecord>::New(1);
        // The key 55 matches value20 of every entry, so all lines preview item 400.
        bundles->At(0) = RewardRecord{55, preview};
        DataMgr::get_Instance()->StoreRewardRecords(bundles);
        PlayerDataMgr::get_Instance()->SetBagCapacity(20);
        PlayerRowRecord held = PlayerRowRecord::NewRow();
        held.id = 300;
        held.byteA = 3;
        PlayerDataMgr::get_Instance()->SetItemRow(0, held);
        // The held row is put into the player data and then passed to the bag manager as well, so
        // both know about the three items.
        BagMgr::get_Instance()->RefreshItemEntry(held, 0);
        // Flags count from 1, so flag 4 is bit 3, and 1 << 3 = 0x08.
        PlayerDataMgr::get_Instance()->SetFlagByte(0, 0x08); // flag 4: entry 15 done
        SetLevel(20);
        // 11: level 21 needed; 12: exactly the 3 held; 13: 4 needed, no way to get them; 14: 4
        // needed with a way; 15: done.
        // The rows on file, loaded as the start-up loads the table.
        const std::vector<uint8_t> file = UpgradeEntryTableFile({UnlockRow(11, 21, 3, 0, 0), UnlockRow(12, 20, 3, 0, 0),
                                                                 UnlockRow(13, 1, 4, 0, 0), UnlockRow(14, 1, 4, 1, 0),
                                                                 UnlockRow(15, 1, 9, 1, 4)});
        auto* load = Runtime::New<TableFileLoad>(UpgradeEntryTable::kTableName, &UpgradeEntryTable::ReadFile, 0);
        EXPECT_TRUE(load->Load(NetTest::ManagedBytes(file))) << "the upgrade entry table's file";
        SceneUpgradeMgr::get_Instance()->Load(7, nullptr);
        // Loading the scene's entries sends a 3/30 frame. Reading it here leaves the queue empty,
        // so the next frame a test reads is the one its own press caused.
        EXPECT_EQ(NetTest::NextSentFrame(server, false).substr(0, 5), "3/30:") << "action 137 asked for";

        NuvraEngine::GameObject* root = NewObject("UnlockLine");
        cell = root->AddComponent<UnlockEntryLineCell>();
        // The root is the cell's own object, so hiding the line hides the cell's object too. The
        // last checks of the first test depend on this.
        cell->lineRoot = root;
        auto text = [&](const char* name) { return Add<UnlockText>(NewObject(name, root)); };
        cell->nameText = text("Name");
        cell->descriptionText = text("Description");
        cell->holdingText = text("Holding");
        NuvraEngine::GameObject* action = NewObject("Action", root);
        cell->actionButton = Add<NuvraEngine::UI::Button>(action);
        // The image sits on the button's own object; Fill changes its sprite between the level and
        // the action look.
        cell->actionButton->set_image(Add<NuvraEngine::UI::Image>(action));
        cell->captionText = text("Caption");
        cell->lockedMarker = Add<NuvraEngine::UI::Image>(NewObject("Locked", root));
        cell->unlockedMarker = NewObject("Unlocked", root);
        NuvraEngine::GameObject* slot = NewObject("Preview", root);
        cell->preview = Runtime::New<ItemDisplay>();
        cell->preview->root = slot;
        cell->preview->name = text("PreviewName");
        cell->preview->amount = text("PreviewAmount");
        cell->preview->button = Add<NuvraEngine::UI::Button>(slot);
        // The display is a plain runtime object and not a component in the scene, so a handle
        // holds on to it.
        handles.push_back(Runtime::GCHandle::New(cell->preview));
    }
    ~UnlockEntryLineCellTest() override
    {
        for (void (*destroy)() : {&SceneUpgradeMgr::DestroyInstance, &UpgradeEntryTable::DestroyInstance, &BagMgr::DestroyInstance,
                                  &PaidActionMgr::DestroyInstance, &ItemTipMgr::DestroyInstance})
            destroy();
        // The cache is emptied here because the `sprites` member is destroyed right after this
        // body.
        UIAssetCache::Reset();
    }
    // The line of the entry in the manager's display order.
    static int32_t LineOf(int16_t id)
    {
        SceneUpgradeMgr* entries = SceneUpgradeMgr::get_Instance();
        for (int32_t i = 0; i < entries->GetCount(); ++i)
            if (entries->GetAt(i).entryId == id)
                return i;
        return -1;
    }
    static std::string TextOf(UnlockText* text) { return System::String::ToUtf8(text->get_text()); }
    static bool Shown(NuvraEngine::GameObject* object) { return object->get_activeSelf(); }

    std::unique_ptr<UISpriteSet> sprites;
    UnlockEntryLineCell* cell = nullptr;
};
} // namespace

TEST_F(UnlockEntryLineCellTest, TheActionFollowsTheLevelTheHoldingAndTheUnlock)
{
    struct Case
    {
        int16_t id;
        const char* holding;
        bool action;        // the action button shown
        const char* caption; // its caption when shown
        const char* sprite;
    };
    // The player has level 20 and three items. Entry 11 asks for level 21; 12 needs exactly 3; 13
    // and 14 need 4, but only 14 has a way to get more; 15 needs 9 and is done already, so the
    // shortage no longer matters.
    for (const Case& c : {Case{11, "", true, "#21686", UnlockEntryLineCell::kLevelSprite},
                          Case{12, "held 3", true, "#21414", UnlockEntryLineCell::kActionSprite},
                          Case{13, "held 3", false, "", ""}, Case{14, "held 3", true, "#20004", UnlockEntryLineCell::kActionSprite},
                          Case{15, "held 3", false, "", ""}})
    {
        const int32_t line = LineOf(c.id);
        ASSERT_GE(line, 0) << c.id;
        // One cell serves all the cases, as a recycled line would. Emptying the caption stops the
        // text of the case before from passing for this one, and entry 14 has to show the button
        // again that entry 13 hid.
        cell->captionText->set_text(System::String::NewUtf8(""));
        cell->Fill(line);
        EXPECT_TRUE(Shown(cell->lineRoot)) << c.id;
        EXPECT_EQ(cell->GetEntry().entryId, c.id);
        EXPECT_EQ(TextOf(cell->nameText), "#9300") << c.id;
        EXPECT_EQ(TextOf(cell->descriptionText), "#" + std::to_string(8000 + c.id)) << c.id;
        EXPECT_EQ(TextOf(cell->holdingText), c.holding) << c.id;
        EXPECT_EQ(Shown(cell->actionButton->get_gameObject()), c.action) << c.id;
        const bool unlocked = c.id == 15;
        EXPECT_EQ(cell->IsUnlocked(), unlocked) << c.id;
        EXPECT_EQ(Shown(cell->unlockedMarker), unlocked) << c.id;
        EXPECT_EQ(Shown(cell->lockedMarker->get_gameObject()), !unlocked) << c.id;
        // With the action hidden there is no caption or image to compare, so entries 13 and 15
        // stop here.
        if (!c.action)
            continue;
        EXPECT_EQ(TextOf(cell->captionText), c.caption) << c.id;
        ASSERT_NE(cell->actionButton->get_image()->get_sprite(), nullptr) << c.id;
        EXPECT_EQ(System::String::ToUtf8(cell->actionButton->get_image()->get_sprite()->get_name()), c.sprite) << c.id;
        // The preview: its item with the amount text emptied.
        EXPECT_TRUE(Shown(cell->preview->GetRoot())) << c.id;
        EXPECT_EQ(TextOf(cell->preview->amount), "") << c.id;
    }

    // Exactly the required count: the press unlocks (3/60 with the entry id), once after two fills.
    cell->Fill(LineOf(12));
    cell->Fill(LineOf(12));
    cell->actionButton->get_onClick()->Invoke();
    // The body is the entry id 12 in two bytes, low byte first.
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/60: 0c 00");

    // The unlocked entry keeps only the preview's tip.
    cell->Fill(LineOf(15));
    // Entry 15 has been filled over entry 12, and the press on the preview opens the tip of item
    // 400, the one from the reward row.
    cell->preview->button->get_onClick()->Invoke();
    ASSERT_NE(ItemTipMgr::get_Instance()->get_Record(), nullptr);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record()->get_Id(), 400);

    // Past the list: the root hidden; without a root, the cell's own object, shown again by an entry.
    cell->Fill(5);
    EXPECT_FALSE(Shown(cell->lineRoot));
    // Without a root the cell falls back to its own object, which is the same one here. It has to
    // be visible again first, or the next check would pass on the earlier hiding.
    cell->lineRoot->SetActive(true);
    cell->lineRoot = nullptr;
    cell->Fill(5);
    EXPECT_FALSE(cell->get_gameObject()->get_activeSelf());
    cell->Fill(LineOf(12));
    // Filling with a real entry undoes the hiding, so a line can be used again after it ran past
    // the list.
    EXPECT_TRUE(cell->get_gameObject()->get_activeSelf());
}

TEST_F(UnlockEntryLineCellTest, TheLevelPressAsksForTheExplanationAndSendsNothing)
{
    // The level is changed after the entries were loaded: Fill compares it each time, so nothing
    // needs reloading.
    SetLevel(19);
    cell->Fill(LineOf(12));
    // Entry 12 has its three items, yet the level comes first: the holding text stays empty and
    // the caption is the one for the level.
    EXPECT_EQ(TextOf(cell->holdingText), "") << "level 20 needed at 19";
    EXPECT_EQ(TextOf(cell->captionText), "#21686");
    cell->actionButton->get_onClick()->Invoke();
    // The same button would send 3/60 for this entry at level 20, so the press must follow the
    // state of the last fill.
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "none") << "no 3/60 for a level too low";
}
