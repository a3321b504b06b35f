// The item cells (the window-prefab writer's cell prefab): a cell filled from a table id, an item record, an item-table row and a display
// record; the amount, corner badge, kind badge and comparison arrow rules; the marked and
// compared record variants; the empty states; the glow.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/ItemAppearanceTables.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/data/player/PlayerRow.h"
#include "game/framework/ColorTable.h"
#include "game/ui/SpriteFrameAnimator.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/rewards/ItemEntry.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/ListPiecePrefabs.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <string>

using namespace ItemFixtures;
using NuvraEngine::GameObject;
using NuvraEngine::Sprite;
using NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

namespace
{
bool LinkedLevel(uint16_t id, uint8_t& level)
{
    if (id == 0)
        return false;
    level = static_cast<uint8_t>(id % 256);
    return true;
}

// The icons known to the test lookup, in a function-local static because the sources are plain
// functions and cannot reach the fixture.
std::map<uint16_t, Sprite*>& Icons()
{
    static std::map<uint16_t, Sprite*> icons;
    return icons;
}

// Serves as both icon sources. Uses find, so asking for an unknown id returns null and adds
// nothing to the map.
Sprite* ItemIcon(uint16_t id)
{
    auto found = Icons().find(id);
    return found != Icons().end() ? found->second : nullptr;
}

// Fixture around one cell view built from the prefab. Sprites come from a fixed list of names and
// icons and levels from the functions above, so a test can tell which sprite a cell chose by
// comparing pointers. Tests store their own rows.
class ItemCellUtilTest : public UIScriptTest
{
protected:
    ItemCellUtilTest() : sprites(std::make_unique<UISpriteSet>())
    {
        // Clears what an earlier test left. It also empties the sprite cache, so it has to run
        // before the sprites below are cached.
        Reset();
        // The complete set of assets: a name missing here, such as icon_8 or item_73, stands for a
        // sprite that does not exist, and the tests for fallbacks depend on that.
        const char* names[] = {"cell_badge_ready", "cell_badge_new", "cell_kind_116", "cell_kind_154",
                               "cell_icon_placeholder", "grade_1", "grade_2", "grade_0", "num_250",
                               "num_252", "num_253", "num_254", "num_301", "fx_glow_1", "fx_glow_2", "named", "icon_7", "item_70", "item_71", "item_72", "icon_default"};
        auto* array = System::ArrayOf<Sprite*>::New(static_cast<int32_t>(std::size(names)));
        // Each sprite goes both into the cache, where the code finds it by name, and into the
        // fixture's map, where the tests look up the expected pointer.
        for (size_t i = 0; i < std::size(names); ++i)
            array->At(static_cast<int32_t>(i)) = sprite[names[i]] = MakeSprite(names[i]);
        UIAssetCache::CacheSprites(array);
        // Assigned as a whole, because the map outlives the fixture and would otherwise still
        // point to the previous test's sprites. Only id 7 has an icon.
        Icons() = {{7, sprite["icon_7"]}};
        ItemCellUtil::SetSources({&ItemIcon, &ItemIcon, &LinkedLevel});

        // The cell from its prefab; the view binds its elements as a window does.
        GameObject* canvas = MakeCanvas("Canvas");
        std::string error;
        // Receives the built elements by position. ItemCellNodes gives the index of each one.
        std::vector<GameObject*> nodes;
        GameObject* root = BuildUIPrefab(ItemCellPrefab(), *sprites, canvas, error, &nodes);
        EXPECT_NE(root, nullptr) << error;
        using N = ItemCellNodes;
        // The two helpers fetch the wanted component of an element, or null when it has none, so
        // an index that names the wrong element shows up as a null field in the view.
        auto text = [&](size_t node) { return nodes[node]->GetComponent<UIText>(); };
        auto image = [&](size_t node) { return nodes[node]->GetComponent<Image>(); };
        view = Runtime::New<ItemCellView>();
        // The view is a runtime object referred to only by a C++ member, so a handle keeps it from
        // being collected during the test.
        viewHandle = Runtime::GCHandle::New(view);
        view->root = root;
        view->name = text(N::kName);
        view->amount = text(N::kAmount);
        view->kindLabel = text(N::kKind);
        view->icon = image(N::kIcon);
        view->gradeFrame = image(N::kFrame);
        view->cornerBadge = image(N::kCorner);
        // The selection and in-use markers are switched as whole game objects, while the other
        // parts are held by component. That is why the tests read these two directly and the rest
        // through Shown.
        view->selectionMarker = nodes[N::kSelected];
        view->kindBadge = image(N::kKindBadge);
        view->compareArrow = image(N::kArrow);
        view->inUseMarker = nodes[N::kInUse];
        view->inUseText = text(N::kInUseText);
        view->levelImage = image(N::kLevel);
        view->extraMarker = image(N::kExtra);
        view->glow = nodes[N::kGlow]->GetComponent<SpriteFrameAnimator>();
        // Start is called by hand so that the glow is ready before a test fills the cell.
        view->glow->Start();
    }
    ~ItemCellUtilTest() override
    {
        // The sources are static in ItemCellUtil. Putting the defaults back keeps later tests from
        // using the functions of this file.
        ItemCellUtil::SetSources(ItemCellUtil::DefaultSources());
        Runtime::GCHandle::Free(viewHandle);
        for (uint32_t handle : handles)
            Runtime::GCHandle::Free(handle);
        UIAssetCache::Reset();
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    // Drops each manager and table that the tests store into, along with the sprite cache. Static,
    // so it depends on nothing in the fixture and can run first in the constructor.
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        AffinityTables::DestroyInstance();
        ItemAppearanceTables::DestroyInstance();
        UIAssetCache::Reset();
    }
    // Creates a small sprite under the given name and pins it until the destructor frees the
    // handles.
    Sprite* MakeSprite(const std::string& name)
    {
        UISpriteSpec spec;
        spec.name = name;
        spec.width = 8;
        spec.height = 8;
        Sprite* made = sprites->Add(spec);
        handles.push_back(Runtime::GCHandle::New(made));
        return made;
    }
    // Reads the active flag of the component's own object, not that of its parents. A marker can
    // therefore count as shown while the cell's root is hidden, which the placeholder test uses.
    // The cast is needed because the getter is not const.
    static bool Shown(const NuvraEngine::Component* component)
    {
        return const_cast<NuvraEngine::Component*>(component)->get_gameObject()->get_activeSelf();
    }
    static std::string TextIn(UIText* text) { return ItemFixtures::Utf8(text->get_text()); }

    // Rows and texts: 1 a plain item, 2 a kind-116 item needing 2, 3 a kind-116 item needing 0,
    // 4 equipment (kind 105), 5 kind 194, 6 kind 154, 7 a glowing item (kind 160, use class 2).
    void StoreRows()
    {
        ItemRow plain = Row(1, 160, 2);
        plain.value8 = 99;
        ItemRow pieces = Row(2, 116);
        // value7 is the number of pieces needed, which the corner badge compares with the number
        // owned.
        pieces.value7 = 2;
        pieces.value8 = 99;
        ItemRow noNeed = Row(3, 116);
        // The last argument is the required level, 5, which the compared cell checks against the
        // role's level.
        ItemRow sword = Row(4, 105, 1, 5);
        sword.refs->At(0) = ItemRefEntry{1, 100, 140};
        ItemRow gift = Row(5, 194);
        ItemRow special = Row(6, 154);
        ItemRow glowing = Row(7, 160, 2);
        // This value is what makes item 7 glow. Item 1 has the same kind and grade without it, and
        // serves as the counterpart.
        glowing.value15 = 1;
        ScannedRows<TextTable> texts = BaseTexts();
        auto t = [](uint32_t id, const char* text) { return TextTable{id, System::String::NewUtf8(text)}; };
        for (TextTable text : {t(21101, "Set {0}"), t(21148, "In use"), t(21535, "Level too low"), t(20008, "Set level {0}")})
            texts.push_back(text);
        Store({plain, pieces, noNeed, sword, gift, special, glowing}, texts);
    }
    // An owned record of the id at the slot, put into the bag.
    static TableEntryRecord* Own(uint16_t id, uint16_t slot, uint8_t count = 1, uint8_t holder = 255)
    {
        // The holder tells who uses the item: 255 is nobody, and 0 is the unit stored at index 0,
        // which makes the compared cell show it as in use.
        TableEntryRecord* record = TableEntryRecord::FromSlot(Slot(id, count, holder), slot);
        BagMgr::get_Instance()->Put(record);
        return record;
    }

    std::unique_ptr<UISpriteSet> sprites;
    std::vector<uint32_t> handles;
    // Looked up with square brackets in the tests, which give null for a name that was never made.
    // An expected name has to be in the constructor's list, or the comparison is made against
    // null.
    std::map<std::string, Sprite*> sprite;
    ItemCellView* view = nullptr;
    uint32_t viewHandle = 0;
};
} // namespace

TEST_F(ItemCellUtilTest, AnIdWithoutARowHidesTheCellAndLeavesNoScratchEntry)
{
    StoreRows();
    // The first fill, with an existing row, leaves a scratch entry and a visible cell, so the
    // second one has something to clear.
    ItemCellUtil::FillById(view, 1, 3, true);
    ASSERT_NE(ItemCellUtil::GetScratchEntry(), nullptr);
    EXPECT_EQ(ItemCellUtil::GetScratchEntry()->get_Id(), 1);
    EXPECT_TRUE(view->root->get_activeSelf());
    EXPECT_EQ(TextIn(view->name), "Item 1");
    EXPECT_EQ(TextIn(view->amount), "x3");
    EXPECT_TRUE(view->selectionMarker->get_activeSelf());

    // Id 99 has no row. The earlier entry for id 1 must go too, or a caller would read the wrong
    // item.
    ItemCellUtil::FillById(view, 99, 3, true);
    EXPECT_EQ(ItemCellUtil::GetScratchEntry(), nullptr);
    EXPECT_FALSE(view->root->get_activeSelf());
}

TEST_F(ItemCellUtilTest, AnEntryCellShowsNameGradeAmountIconAndHidesTheOtherMarkers)
{
    StoreRows();
    // The bag holds 1 of item 7 while the record says 12. The cell has to show the record's
    // amount.
    Own(7, 1);
    TableEntryRecord* entry = TableEntryRecord::FromRow(7, 12);
    // Both markers are switched on beforehand, so the checks below prove that the fill hides them
    // and not just that they were hidden from the start.
    view->levelImage->get_gameObject()->SetActive(true);
    view->inUseMarker->SetActive(true);
    ItemCellUtil::FillFromEntry(view, entry, false);
    EXPECT_EQ(TextIn(view->name), "Item 7");
    // Item 7 has grade 2, which sets both the colour of the name and the frame sprite grade_2.
    EXPECT_EQ(view->name->get_color(), ColorTable::GetGradeColor(2));
    EXPECT_EQ(TextIn(view->amount), "x12");
    EXPECT_EQ(view->amount->get_color(), ColorTable::Entry(1));
    EXPECT_EQ(view->gradeFrame->get_overrideSprite(), sprite["grade_2"]);
    EXPECT_EQ(view->icon->get_overrideSprite(), sprite["icon_7"]);
    EXPECT_TRUE(Shown(view->icon));
    EXPECT_FALSE(view->selectionMarker->get_activeSelf());
    EXPECT_FALSE(Shown(view->levelImage));
    EXPECT_FALSE(view->inUseMarker->get_activeSelf());
    EXPECT_FALSE(Shown(view->compareArrow));
    EXPECT_FALSE(Shown(view->extraMarker));

    // Grouped kinds have no amount text.
    ItemCellUtil::FillFromEntry(view, TableEntryRecord::FromRow(4, 3), true);
    // Item 4 has kind 105, which is grouped: the amount text is emptied although the record says
    // 3, so the earlier x12 does not stay.
    EXPECT_EQ(TextIn(view->amount), "");
    EXPECT_TRUE(view->selectionMarker->get_activeSelf());
}

TEST_F(ItemCellUtilTest, CornerBadgesByKindCountsAndFlags)
{
    StoreRows();
    // The ready badge depends on the number in the bag against the number needed, and the new
    // badge is used when that is not met. For kind 194 it is the function that decides: the
    // extended rule shows the ready badge without any owned.
    struct Case
    {
        uint16_t id;
        uint8_t owned;
        bool isNew;
        bool extended;
        const char* badge;
    };
    const Case cases[] = {
        {2, 2, false, false, "cell_badge_ready"}, // 2 owned of 2 needed
        {2, 1, false, false, nullptr},            // 1 of 2
        {2, 1, true, false, "cell_badge_new"},    // not enough, but new
        {3, 5, false, false, nullptr},            // needing 0: never badge A
        {5, 0, false, false, nullptr},            // kind 194 in the plain rule
        {5, 0, false, true, "cell_badge_ready"},  // and in the extended one
    };
    for (const Case& c : cases)
    {
        // The number owned is read from the bag, so items of the earlier case must not be counted.
        BagMgr::DestroyInstance();
        if (c.owned > 0)
            Own(c.id, 1, c.owned);
        // The record itself has amount 0. Only what Own put into the bag can satisfy the number
        // needed.
        TableEntryRecord* entry = TableEntryRecord::FromRow(c.id, 0);
        entry->set_IsNew(c.isNew);
        if (c.extended)
            ItemCellUtil::SetCornerBadgeEx(entry, view->cornerBadge);
        else
            ItemCellUtil::SetCornerBadge(entry, view->cornerBadge);
        SCOPED_TRACE(std::to_string(c.id) + " owned " + std::to_string(c.owned));
        ASSERT_EQ(Shown(view->cornerBadge), c.badge != nullptr);
        // The size and position checks apply to a visible badge only, and building a string from a
        // null name below would be undefined.
        if (c.badge == nullptr)
            continue;
        EXPECT_EQ(view->cornerBadge->get_overrideSprite(), sprite[c.badge]);
        NuvraEngine::RectTransform* rect = view->cornerBadge->get_rectTransform();
        // The two badges differ in shape and place: ready is 30 by 30 at (-30, 30), new is 40 by
        // 20 at (-20, 35). The same image serves both, so the rectangle has to be set along with
        // the sprite.
        const bool ready = std::string(c.badge) == "cell_badge_ready";
        EXPECT_EQ(rect->get_sizeDelta().x, ready ? 30 : 40);
        EXPECT_EQ(rect->get_sizeDelta().y, ready ? 30 : 20);
        EXPECT_EQ(rect->get_anchoredPosition().x, ready ? -30 : -20);
        EXPECT_EQ(rect->get_anchoredPosition().y, ready ? 30 : 35);
    }
}

TEST_F(ItemCellUtilTest, KindBadgesOfKinds116And154)
{
    // Takes the kind itself, so this test needs no stored rows.
    ItemCellUtil::SetKindBadge(116, view->kindBadge);
    EXPECT_EQ(view->kindBadge->get_overrideSprite(), sprite["cell_kind_116"]);
    EXPECT_EQ(view->kindBadge->get_rectTransform()->get_sizeDelta().x, 35);
    ItemCellUtil::SetKindBadge(154, view->kindBadge);
    EXPECT_EQ(view->kindBadge->get_overrideSprite(), sprite["cell_kind_154"]);
    EXPECT_EQ(view->kindBadge->get_rectTransform()->get_sizeDelta().y, 32);
    EXPECT_TRUE(Shown(view->kindBadge));
    // The badge is visible from the call before, so a kind without one has to hide it actively.
    ItemCellUtil::SetKindBadge(160, view->kindBadge);
    EXPECT_FALSE(Shown(view->kindBadge));
}

TEST_F(ItemCellUtilTest, DisplayRecordAmountsByKindAndPercentageFlag)
{
    StoreRows();
    // Unit 0 stands for the player's leading role. Its data id 1 is an ordinary value here,
    // without a role record behind it.
    PlayerRow head{};
    head.dataId = 1;
    PlayerDataMgr::get_Instance()->StoreUnit(0, head);
    struct Case
    {
        uint8_t kind;
        int32_t amount;
        bool percentage;
        // Held as a string because one expected text is computed by GameUtil instead of being
        // written out.
        std::string shown;
    };
    const Case cases[] = {
        {151, 40, false, "Set 1"},   // whatever the amount
        {12, 25000, false, ItemFixtures::Utf8(GameUtil::FormatTenThousands(25000))}, // the ten-thousands form without the flag
        {105, 3, false, ""},         // grouped
        {15, 3, false, ""},          // a character
        {160, 12, true, "12"},       // the flag only counts for 11, 12 and 17
    };
    // The view is reused across the cases, so an empty expected amount also proves that the text
    // of the case before was cleared.
    for (const Case& c : cases)
    {
        ItemEntry item{1, c.kind, c.amount, 1, System::String::NewUtf8("Reward"), false};
        ItemCellUtil::FillFromDisplayItem(view, item, false, c.percentage);
        SCOPED_TRACE(std::to_string(c.kind));
        // Amounts of display records come without the x that table records get: 12 here against
        // x12 in the entry test.
        EXPECT_EQ(TextIn(view->amount), c.shown);
        EXPECT_EQ(TextIn(view->name), "Reward");
        EXPECT_FALSE(Shown(view->cornerBadge));
    }
}

TEST_F(ItemCellUtilTest, ACharacterShowsItsLevelPlusOneAndNoGlow)
{
    StoreRows();
    // The level source gives 2 for id 2, and one is added, so number 3 is shown. Its sprite is
    // num_253, as the numbered sprites count from 250.
    ItemCellUtil::FillFromDisplayItem(view, ItemEntry{2, 15, 1, 1, System::String::NewUtf8("Hero"), true}, false, false);
    EXPECT_TRUE(Shown(view->levelImage));
    EXPECT_EQ(view->levelImage->get_overrideSprite(), sprite["num_253"]);
    EXPECT_FALSE(Shown(view->glow));

    // A level byte of 255 has no numbered sprite: the level is hidden.
    ItemCellUtil::FillFromDisplayItem(view, ItemEntry{255, 15, 1, 1, System::String::NewUtf8("Hero"), true}, false, false);
    EXPECT_FALSE(Shown(view->levelImage));
    // Id 1 would give level 1 and num_252 is cached, so the level stays hidden only because the
    // record is not a character.
    ItemCellUtil::FillFromDisplayItem(view, ItemEntry{1, 160, 1, 1, System::String::NewUtf8("Herb"), false}, false, false);
    EXPECT_FALSE(Shown(view->levelImage));
}

TEST_F(ItemCellUtilTest, TheArrowComparesWithTheEquippedItem)
{
    StoreRows();
    TableEntryRecord* equipped = Own(4, 8);
    // The score is read from the record instead of being written out, so the test does not depend
    // on how the compare value is computed.
    const int32_t score = equipped->get_CompareValue();

    // Nothing equipped: the better colour, not turned.
    ItemCellUtil::SetCompareArrow(score, view->compareArrow);
    // Colour 23 marks a better item and colour 11 a worse one. With nothing equipped even an equal
    // score counts as better.
    EXPECT_EQ(view->compareArrow->get_color(), ColorTable::Entry(23));
    EXPECT_EQ(view->compareArrow->get_transform()->get_localEulerAngles().z, 0);

    // Puts the record at bag slot 8 on the role, and the assertion below confirms that the
    // comparison has a partner.
    BagMgr::get_Instance()->EquipAt(8, 0, 0, equipped);
    ASSERT_EQ(BagMgr::get_Instance()->GetSlotItem(), 8);
    // One below the equipped score is enough for the arrow to turn over and change colour, so
    // there is no tolerance in the comparison.
    ItemCellUtil::SetCompareArrow(score - 1, view->compareArrow);
    EXPECT_EQ(view->compareArrow->get_color(), ColorTable::Entry(11));
    // Angles read back from a rotation are not exact, so they are compared within a small
    // tolerance.
    EXPECT_NEAR(view->compareArrow->get_transform()->get_localEulerAngles().z, 180, 1e-3);
    ItemCellUtil::SetCompareArrow(score + 1, view->compareArrow);
    EXPECT_EQ(view->compareArrow->get_color(), ColorTable::Entry(23));
    // The same image was turned by the call before, so a better item has to turn it back to 0 as
    // well as recolour it.
    EXPECT_NEAR(view->compareArrow->get_transform()->get_localEulerAngles().z, 0, 1e-3);

    // An equal value hides the arrow, also right after the compared cell showed it.
    TableEntryRecord* same = Own(4, 9);
    // Two records of the same row have to score alike, otherwise the check below would not test
    // equality.
    ASSERT_EQ(same->get_CompareValue(), score);
    ItemCellUtil::FillEntryCompared(view, same, false);
    EXPECT_FALSE(Shown(view->compareArrow));
}

TEST_F(ItemCellUtilTest, TheComparedCellMarksItemsInUseAndAboveTheRolesLevel)
{
    StoreRows();
    PlayerRow role{};
    role.dataId = 1;
    // valueA is the role's level, 3 here, below the 5 that item 4 requires.
    role.valueA = 3;
    PlayerDataMgr::get_Instance()->StoreUnit(0, role);
    // Holder 0 puts the item in use by unit 0. The in-use text wins over the level text although
    // the role's level is too low as well, and no arrow is shown.
    TableEntryRecord* held = Own(4, 1, 1, 0);
    ItemCellUtil::FillEntryCompared(view, held, false);
    EXPECT_TRUE(view->inUseMarker->get_activeSelf());
    EXPECT_EQ(TextIn(view->inUseText), "In use");
    EXPECT_FALSE(Shown(view->compareArrow));

    // Required level 5 above the role's 3.
    TableEntryRecord* free = Own(4, 2);
    ItemCellUtil::FillEntryCompared(view, free, false);
    EXPECT_TRUE(view->inUseMarker->get_activeSelf());
    EXPECT_EQ(TextIn(view->inUseText), "Level too low");
    // Unlike an item in use, one that is too high for the role keeps its arrow. Nothing is
    // equipped, so it counts as better.
    EXPECT_TRUE(Shown(view->compareArrow));

    // A level equal to the required one is enough: 5 against 5 removes the marker that the same
    // record had a moment before.
    role.valueA = 5;
    PlayerDataMgr::get_Instance()->StoreUnit(0, role);
    ItemCellUtil::FillEntryCompared(view, free, false);
    EXPECT_FALSE(view->inUseMarker->get_activeSelf());
}

TEST_F(ItemCellUtilTest, TheComparedCellMarksTheRolesAffinityItems)
{
    StoreRows();
    RegisterAffinityTableClasses();
    PlayerRow role{};
    // The data id links the unit to the role record 1201 below. The level of 9 is above each
    // item's requirement, so the level text plays no part.
    role.dataId = 1201;
    role.valueA = 9;
    PlayerDataMgr::get_Instance()->StoreUnit(0, role);
    // Role 1201: affinity 30 lists item 1; affinity 31 stands for the group of item 5 (key 9),
    // which equipment item 4 shares; affinity 32 is not in the table.
    const RoleRecord roles[] = {{1201, 0, {32, 30, 31, 0}}};
    // Both lists begin with an empty place, and the second holds 70000, which is too large for a
    // 16-bit item id. The search has to pass over these to reach items 1 and 5.
    const AffinityRecord affinities[] = {{30, AffinityRecord::kDirectType, 0, {0, 1}},
                                         {31, AffinityRecord::kGroupType, 0, {0, 70000, 5}}};
    AffinityTables* tables = AffinityTables::get_Instance();
    // Affinity 32 comes first in the role's list and has no record, so the search must go on to 30
    // and 31 instead of ending there.
    tables->StoreRoles(roles, 1);
    tables->StoreAffinities(affinities, 2);
    // Fills the compared cell with a new record of the item and returns whether the affinity
    // marker is on. The view is shared, so an unmarked item also has to hide the marker left by an
    // earlier one.
    const auto markerOf = [&](uint16_t id) {
        ItemCellUtil::FillEntryCompared(view, TableEntryRecord::FromRow(id, 1), false);
        return Shown(view->extraMarker);
    };
    // A group match needs three things: the keys are equal, the key is not 0, and the item is
    // equipment. Item 4 passes with 9 and 9, fails with 8 against 9 and with 0 against 0. Item 6
    // has the right key 9 but is of kind 154.
    struct Case
    {
        const char* what;
        std::vector<ItemGroupKeyRow> keys;
        uint16_t id;
        bool marked;
    };
    const Case cases[] = {
        {"listed directly", {}, 1, true},
        {"not listed", {{5, 9}, {4, 9}}, 2, false},
        {"equipment of the listed item's group", {{5, 9}, {4, 9}}, 4, true},
        {"equipment of another group", {{5, 9}, {4, 8}}, 4, false},
        {"the listed item has no group", {{4, 0}, {5, 0}}, 4, false},
        {"a grouped item that is not equipment", {{5, 9}, {6, 9}}, 6, false},
    };
    for (const Case& c : cases)
    {
        // Each case stores its own group keys, the first one an empty list, which a direct match
        // does not need.
        tables->StoreItemGroupKeys(c.keys.data(), static_cast<int32_t>(c.keys.size()));
        EXPECT_EQ(markerOf(c.id), c.marked) << c.what;
    }

    // Another role (no role record) has no affinities.
    role.dataId = 1202;
    // Item 1 was marked for role 1201, so the missing marker is due to the change of role.
    PlayerDataMgr::get_Instance()->StoreUnit(0, role);
    EXPECT_FALSE(markerOf(1));
}

TEST_F(ItemCellUtilTest, ItemIconsAreTheIconsOfTheirFirstAppearance)
{
    StoreRows();
    // Replaces the fixture's lookup functions, so the cell fills at the end of the test go through
    // the tables stored here.
    ItemCellUtil::SetSources(ItemCellUtil::DefaultSources());
    // Item 1 has three looks, item 2 none, item 3 one without its asset; item 8 has no item row.
    const ItemAppearanceRow looks[] = {{1, 3, 0, {700, 701, 702}}, {2, 0, 0, {700, 0, 0}}, {3, 1, 0, {703, 0, 0}},
                                       {8, 1, 0, {700, 0, 0}}};
    // Each record leads from an appearance to an icon number: 700 to 70, which is the sprite
    // item_70. 703 leads to 73, for which no sprite was cached.
    const AppearanceRecord records[] = {{700, 70}, {701, 71}, {702, 72}, {703, 73}};
    ItemAppearanceTables::get_Instance()->StoreItemAppearances(looks, 4);
    ItemAppearanceTables::get_Instance()->StoreAppearances(records, 4);
    // Positions count from 1, and one above 3 falls back to the first. Item 2 has 700 in its list
    // but a count of 0, so the count decides and not the list. Item 8 has a valid look, yet
    // without an item row it still gets the default icon.
    struct Case
    {
        const char* what;
        Sprite* icon;
        const char* expected;
    };
    const Case cases[] = {
        {"first look", GameUtil::GetItemIconSprite(1), "item_70"},
        {"no looks", GameUtil::GetItemIconSprite(2), "icon_default"},
        {"asset missing", GameUtil::GetItemIconSprite(3), "icon_default"},
        {"no item row", GameUtil::GetItemIconSprite(8), "icon_default"},
        {"at 2", GameUtil::GetItemIconSpriteAt(1, 2), "item_71"},
        {"at 3", GameUtil::GetItemIconSpriteAt(1, 3), "item_72"},
        {"at 4 is the first", GameUtil::GetItemIconSpriteAt(1, 4), "item_70"},
        {"at 2 past the list", GameUtil::GetItemIconSpriteAt(3, 2), "icon_default"},
        {"at 1 of id 0", GameUtil::GetItemIconSpriteAt(0, 1), "icon_default"},
    };
    // Compares pointers, so the icon has to be the cached sprite itself.
    for (const Case& c : cases)
        EXPECT_EQ(c.icon, sprite[c.expected]) << c.what;
    EXPECT_EQ(GameUtil::GetItemIconSprite(0), nullptr) << "id 0: the empty sprite";
    // Icons of the icon records: record 5 names icon 7; record 6 an icon without its asset; no
    // record 9 (icon 0).
    const IconRecord icons[] = {{5, 7}, {6, 8}};
    DataMgr::get_Instance()->SetIconRecords(icons, 2);
    // Two steps: icon record 5 gives number 7, which is the sprite icon_7.
    EXPECT_EQ(GameUtil::GetTableIconSprite(5), sprite["icon_7"]);
    EXPECT_EQ(GameUtil::GetTableIconSprite(6), sprite["icon_default"]);
    EXPECT_EQ(GameUtil::GetTableIconSprite(9), sprite["icon_default"]);
    // Id 0 means no icon and gives null, while an unknown id such as 9 gives the default icon.
    EXPECT_EQ(GameUtil::GetTableIconSprite(0), nullptr);
    // Icons of status effects are their rows' icon numbers, not the icon records of their ids:
    // effect 6's row names icon 7 where icon record 6 names icon 8, then icon 8, which has no
    // asset; effect 5 names icon 7; effect 7 has no row (icon 0, no asset either).
    auto* effects = System::ArrayOf<StatusEffectRow>::New(2);
    effects->At(0) = StatusEffectRow{};
    effects->At(0).id = 5;
    effects->At(0).iconNumber = 7;
    effects->At(1) = StatusEffectRow{};
    effects->At(1).id = 6;
    effects->At(1).iconNumber = 7;
    // Effect 6 and icon record 6 point to different icons, 7 and 8. Only the first exists, so
    // reading the wrong table would give the default icon.
    DataMgr::get_Instance()->StoreStatusEffectRows(effects);
    EXPECT_EQ(GameUtil::GetStatusEffectIconSprite(6), sprite["icon_7"]) << "the row's icon, not icon record 6's";
    effects->At(1).iconNumber = 8;
    // The rows are stored again after the change, and effect 5 is checked along with 6 to show
    // that only the changed row is affected.
    DataMgr::get_Instance()->StoreStatusEffectRows(effects);
    EXPECT_EQ(GameUtil::GetStatusEffectIconSprite(5), sprite["icon_7"]);
    EXPECT_EQ(GameUtil::GetStatusEffectIconSprite(6), sprite["icon_default"]);
    EXPECT_EQ(GameUtil::GetStatusEffectIconSprite(7), sprite["icon_default"]);
    EXPECT_EQ(GameUtil::GetStatusEffectIconSprite(0), nullptr);

    // The fixture's own lookup knows no icon for id 1, so item_70 can only come from the default
    // sources and the appearance tables.
    ItemCellUtil::FillById(view, 1, 3, false);
    EXPECT_TRUE(Shown(view->icon));
    EXPECT_EQ(view->icon->get_overrideSprite(), sprite["item_70"]);
    // An item without appearances shows the default icon.
    ItemCellUtil::FillFromEntry(view, TableEntryRecord::FromRow(2, 1), false);
    EXPECT_EQ(view->icon->get_overrideSprite(), sprite["icon_default"]);
}

TEST_F(ItemCellUtilTest, TheMarkedCellShowsTheChosenAmountOfASelectedItem)
{
    StoreRows();
    // Nine in the bag and none selected yet: the cell shows the whole stack, without an x.
    TableEntryRecord* herbs = Own(1, 1, 9);
    ItemCellUtil::FillEntryMarked(view, herbs);
    EXPECT_FALSE(view->selectionMarker->get_activeSelf());
    EXPECT_EQ(TextIn(view->amount), "9");

    // The test both adds the record to the bag's selection and sets the chosen amount, after which
    // the cell shows 4 instead of the 9 held.
    BagMgr::get_Instance()->GetSelection()->Add(herbs);
    herbs->set_Selection(4);
    ItemCellUtil::FillEntryMarked(view, herbs);
    EXPECT_TRUE(view->selectionMarker->get_activeSelf());
    EXPECT_EQ(TextIn(view->amount), "4");

    TableEntryRecord* sword = Own(4, 2);
    BagMgr::get_Instance()->GetSelection()->Add(sword);
    ItemCellUtil::FillEntryMarked(view, sword);
    // Equipment is a grouped kind, so it shows no amount even while selected.
    EXPECT_EQ(TextIn(view->amount), "");
}

TEST_F(ItemCellUtilTest, TheEmptyStatesKeepWhatTheyDoNotName)
{
    StoreRows();
    // A full cell with the selection marker on, and then the glow, so that Clear has each of these
    // to take away.
    ItemCellUtil::FillFromEntry(view, TableEntryRecord::FromRow(7, 2), true);
    view->glow->Show();
    ItemCellUtil::Clear(view);
    // Clear leaves the name alone. A caller that reuses the cell as an empty one has to expect the
    // old name in it.
    EXPECT_EQ(TextIn(view->name), "Item 7");
    EXPECT_EQ(TextIn(view->amount), "");
    EXPECT_EQ(view->gradeFrame->get_overrideSprite(), sprite["grade_0"]);
    EXPECT_FALSE(Shown(view->icon));
    EXPECT_FALSE(view->selectionMarker->get_activeSelf());
    EXPECT_FALSE(Shown(view->glow));

    // Finds the icon by its name in the sprite cache and shows it again after Clear had hidden it.
    ItemCellUtil::ShowIcon(view, System::String::NewUtf8("named"));
    EXPECT_TRUE(Shown(view->icon));
    EXPECT_EQ(view->icon->get_overrideSprite(), sprite["named"]);

    // The placeholder leaves the root and the glow as they are.
    view->root->SetActive(false);
    // Clear had hidden the glow, so it is shown again before the placeholder is set. Otherwise its
    // staying visible could not be seen.
    view->glow->Show();
    ItemCellUtil::ShowPlaceholder(view);
    EXPECT_FALSE(view->root->get_activeSelf());
    EXPECT_TRUE(Shown(view->glow));
    EXPECT_EQ(view->icon->get_overrideSprite(), sprite["cell_icon_placeholder"]);
}

TEST_F(ItemCellUtilTest, AGlowingItemPlaysTheGlowSequenceTintedByItsGrade)
{
    StoreRows();
    TableEntryRecord* glowing = TableEntryRecord::FromRow(7, 1);
    ASSERT_TRUE(ItemCellUtil::IsGlowing(glowing));
    ItemCellUtil::ApplyGlow(glowing, view->glow);
    EXPECT_TRUE(Shown(view->glow));
    EXPECT_TRUE(view->glow->get_isPlaying());
    // The sequence plays at speed 2 with two frames, matching the cached sprites fx_glow_1 and
    // fx_glow_2.
    EXPECT_EQ(view->glow->get_speed(), 2.0f);
    EXPECT_EQ(view->glow->get_frames()->GetCount(), 2);
    // The tint comes from the shade colours of the grades, a different lookup from the one used
    // for the name's colour.
    EXPECT_EQ(view->glow->get_image()->get_color(), ColorTable::GetGradeShadeColor(2));

    // Item 1 does not glow, so the same call has to undo all of it: playback, the object and the
    // image.
    ItemCellUtil::ApplyGlow(TableEntryRecord::FromRow(1, 1), view->glow);
    EXPECT_FALSE(view->glow->get_isPlaying());
    EXPECT_FALSE(Shown(view->glow));
    EXPECT_FALSE(view->glow->get_image()->get_enabled());

    // Rows: the glow of the row's record; a cell without a glow still fills.
    ItemRow row{};
    // Asserted, because the row would stay zeroed if the lookup failed and the fill below would
    // then test nothing.
    ASSERT_TRUE(DataMgr::get_Instance()->TryGetItem(7, row));
    ItemCellUtil::FillFromRow(view, row, 5, false);
    EXPECT_TRUE(Shown(view->glow));
    EXPECT_EQ(TextIn(view->amount), "5");
    // A row hides the kind label; a record shows it again.
    EXPECT_FALSE(Shown(view->kindLabel));
    ItemCellUtil::FillFromEntry(view, glowing, false);
    EXPECT_TRUE(Shown(view->kindLabel));
    // The glow is optional in a view. The new amount of 6 shows that the fill ran to the text
    // without it.
    view->glow = nullptr;
    ItemCellUtil::FillFromRow(view, row, 6, false);
    EXPECT_EQ(TextIn(view->amount), "6");
}

TEST_F(ItemCellUtilTest, TheRankBadgeOfAPieceNamesItsCharactersLevel)
{
    // Two pieces that differ only in value12. With 1 there the 3 in value13 leads to a level, with
    // 2 it does not.
    ItemRow piece = Row(2, 116);
    piece.value12 = 1;
    piece.value13 = 3;
    ItemRow other = Row(3, 116);
    other.value12 = 2;
    other.value13 = 3;
    Store({piece, other});
    ItemCellUtil::SetRankBadge(TableEntryRecord::FromRow(2, 0), view->levelImage);
    EXPECT_TRUE(Shown(view->levelImage));
    // The level for 3 is 3, and the badge adds one as a character cell does, so number 4 is
    // expected.
    EXPECT_EQ(view->levelImage->get_overrideSprite(), GameUtil::GetNumberedSprite(4));
    // The badge is still visible from the first piece, so the second has to hide it.
    ItemCellUtil::SetRankBadge(TableEntryRecord::FromRow(3, 0), view->levelImage);
    EXPECT_FALSE(Shown(view->levelImage));
}

TEST_F(ItemCellUtilTest, CharactersTakeIconAndLevelFromTheCharacterTable)
{
    StoreRows();
    // The default sources read the character table. The fixture's lookup would give level 40 for
    // id 40 and no icon.
    ItemCellUtil::SetSources(ItemCellUtil::DefaultSources());
    auto* characters = System::ArrayOf<CharacterRow>::New(1);
    characters->At(0).Init(0);
    characters->At(0).id = 40;
    // Numbered sprites count from 250, so icon 51 is num_301, and grade 2 plus one is num_253.
    characters->At(0).iconNumber = 51;
    characters->At(0).grade = 2;
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    // The record's own grade is 3, which would lead to num_254. Expecting num_253 shows that the
    // level comes from the character table.
    ItemCellUtil::FillFromDisplayItem(view, ItemEntry{40, 15, 1, 3, System::String::NewUtf8("Hero"), true}, false, false);
    EXPECT_EQ(view->icon->get_overrideSprite(), sprite["num_301"]);
    EXPECT_EQ(view->levelImage->get_overrideSprite(), sprite["num_253"]);

    // No such character: no level, and the fallback icon.
    ItemCellUtil::FillFromDisplayItem(view, ItemEntry{41, 15, 1, 3, System::String::NewUtf8("Nobody"), true}, false, false);
    // The level was visible for character 40, so a character without a row has to hide it.
    EXPECT_FALSE(Shown(view->levelImage));
    EXPECT_EQ(view->icon->get_overrideSprite(), sprite["icon_default"]);
}
