// The self-filling choice rows: the duel result row's names, their places by side, the player's
// value with and without the prefix, its press for a record with an id and the rows past the
// records; the paired line's two cells, the hidden cell past the entries and one click listener
// after refills; the shop line's goods with their texts, icon, mark, lock and tags, the hidden
// cell past the goods, and the press of a gated goods not yet available (tip 20208, no detail).
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "game/framework/pay/PayGateMgr.h"
#include "game/framework/pay/WechatPayChannel.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/cells/ChoiceRows.h"
#include "game/ui/cells/DuelRecordMgr.h"
#include "game/ui/cells/GoodsDetailMgr.h"
#include "game/ui/cells/PairListMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

// One list for the three handlers the fixture installs: duel record, pair click and goods detail.
// It is a static because the handlers capture nothing, and it keeps its values until a test or the
// fixture clears it.
std::vector<int32_t>& Opened()
{
    static std::vector<int32_t> opened;
    return opened;
}
void RecordOpened(int32_t value)
{
    Opened().push_back(value);
}
// Tips as "style text" in one string, so a single comparison checks both.
std::vector<std::string>& ChoiceTips()
{
    static std::vector<std::string> tips;
    return tips;
}

class ChoiceRowsTest : public UIComponentTest
{
protected:
    ChoiceRowsTest()
    {
        RegisterPayClasses();
        RegisterChoiceRowClasses();
        // Destroys the managers before the setup below fills them. Run later, it would throw away
        // the text table and the player id.
        Reset();
        Opened().clear();
        DuelRecordMgr::SetRecordOpener(&RecordOpened);
        PairListMgr::SetClickHandler(&RecordOpened);
        // The goods id is 16 bits wide and is widened to int32 here to share the list with the
        // other handlers.
        GoodsDetailMgr::SetDetailOpener([](uint16_t id) { Opened().push_back(id); });
        ChoiceTips().clear();
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            ChoiceTips().push_back(std::to_string(style) + " " + System::String::ToUtf8(text));
        });
        auto* texts = System::ArrayOf<TextTable>::New(2);
        // {0} takes the value with its sign, so a value of 7 gives "Score +7".
        texts->At(0) = TextTable{DuelResultRow::kResultText, System::String::NewUtf8("Score {0}")};
        texts->At(1) = TextTable{ShopPairLine::kGatedText, System::String::NewUtf8("Not yet")};
        DataMgr::get_Instance()->StoreTextTable(texts);
        TextUtil::SetTextSource(GetDataTextSource());
        // The duel rows compare this id with the two ids of a record to choose whose value to
        // show.
        PlayerDataMgr::get_Instance()->SetPlayerId(500);
    }
    // Handlers and the text source are withdrawn before Reset destroys the managers, so nothing
    // global still points at this test's data.
    ~ChoiceRowsTest() override
    {
        DuelRecordMgr::SetRecordOpener(nullptr);
        PairListMgr::SetClickHandler(nullptr);
        GoodsDetailMgr::SetDetailOpener(nullptr);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        Reset();
    }
    // Called at both ends of a test, so it neither starts from a previous test's singletons and
    // cached sprites nor leaves its own behind.
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DuelRecordMgr::DestroyInstance();
        PairListMgr::DestroyInstance();
        PayGateMgr::DestroyInstance();
        UIAssetCache::Reset();
    }
    static System::String* Text(const char* text) { return System::String::NewUtf8(text); }
    static std::string TextOf(UIText* text) { return Utf8(text->get_text()); }
    // Runs the click listeners directly, without a pointer event or a raycast, so the result
    // depends on what the fill attached to the button.
    static void Press(Button* button) { button->get_onClick()->Invoke(); }

    // Builds the row and binds its fields by hand. The two rects belong to the name labels
    // themselves, so the places a fill sets can be read back from them, and the button sits on the
    // row's own object.
    DuelResultRow* MakeDuelRow()
    {
        GameObject* object = MakeElement("Duel", canvas, 0, 0, 300, 40);
        auto* row = Add<DuelResultRow>(object);
        row->firstName = MakeGraphic<UIText>("First", object);
        row->secondName = MakeGraphic<UIText>("Second", object);
        row->result = MakeGraphic<UIText>("Result", object);
        row->button = Add<Button>(object);
        row->firstNameRect = row->firstName->get_rectTransform();
        row->secondNameRect = row->secondName->get_rectTransform();
        return row;
    }
};
} // namespace

TEST_F(ChoiceRowsTest, DuelRowsPlaceTheNamesBySideAndShowThePlayersValue)
{
    auto* records = System::ArrayOf<DuelRecord>::New(4);
    // A record holds its id, the side number, then two players with id, value and name. Here the
    // player (500) stands first with the value 0, which is still written with a plus.
    records->At(0) = DuelRecord{11, 1, {500, 0, Text("Me")}, {600, 9, Text("Rival")}};
    records->At(1) = DuelRecord{12, 2, {600, 4, Text("Rival")}, {500, -5, Text("Me")}};
    // Player 500 is in neither place, and the row then shows the second player's value, 7. The
    // record's id 0 makes the press open nothing.
    records->At(2) = DuelRecord{0, 1, {700, 3, Text("A")}, {800, 7, Text("B")}};
    // Both places carry the id 500: the first one wins, so the result is 25 and not 1.
    records->At(3) = DuelRecord{14, 0, {500, 25, Text("Me")}, {500, 1, Text("Me too")}};
    DuelRecordMgr::get_Instance()->SetRecords(records);
    DuelResultRow* row = MakeDuelRow();

    struct Case
    {
        int32_t line;
        const char* first;
        const char* second;
        float firstX;
        float secondX;
        const char* result;
        int32_t opened; // -1: the press opens nothing
    };
    // Side 1 puts the first name at -188 and the second at -72; sides 2 and 0 swap the two places.
    // The same row object is refilled for each case, so leftovers of the previous line would show.
    for (const Case& c : {Case{0, "Me", "Rival", -188, -72, "Score +0", 11}, Case{1, "Rival", "Me", -72, -188, "Score -5", 12},
                          Case{2, "A", "B", -188, -72, "Score +7", -1}, Case{3, "Me", "Me too", -72, -188, "Score +25", 14}})
    {
        Opened().clear();
        row->Fill(c.line);
        EXPECT_EQ(TextOf(row->firstName), c.first) << c.line;
        EXPECT_EQ(TextOf(row->secondName), c.second) << c.line;
        EXPECT_EQ(row->firstNameRect->get_anchoredPosition().x, c.firstX) << c.line;
        EXPECT_EQ(row->secondNameRect->get_anchoredPosition().x, c.secondX) << c.line;
        // The side moves a name along x; its height stays at 4.
        EXPECT_EQ(row->firstNameRect->get_anchoredPosition().y, 4.0f) << c.line;
        EXPECT_EQ(TextOf(row->result), c.result) << c.line;
        Press(row->button);
        // Exactly one value even on the fourth fill of the same row, so a refill replaces the
        // click listener and does not add another.
        EXPECT_EQ(Opened(), c.opened < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{c.opened}) << c.line;
    }
    EXPECT_TRUE(row->get_gameObject()->get_activeSelf());
    row->Fill(4);
    EXPECT_FALSE(row->get_gameObject()->get_activeSelf());
    EXPECT_EQ(TextOf(row->firstName), "Me") << "a row past the records keeps its texts";
}

TEST_F(ChoiceRowsTest, PairedLinesShowTwoEntriesALineAndPassTheClickValue)
{
    auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(2);
    cached->At(0) = MakeSprite("pair_icon");
    cached->At(1) = MakeSprite("pair_picture");
    // Sprites are found by name in this cache, so they are stored before the first fill.
    UIAssetCache::CacheSprites(cached);
    auto* entries = System::ArrayOf<PairEntry>::New(3);
    // An entry is its label, icon name, picture name and click value. A null name leaves that
    // image without a sprite.
    entries->At(0) = PairEntry{Text("North"), Text("pair_icon"), nullptr, 70};
    entries->At(1) = PairEntry{Text("South"), nullptr, Text("pair_picture"), 71};
    entries->At(2) = PairEntry{Text("East"), Text("pair_icon"), Text("pair_picture"), 72};
    PairListMgr::get_Instance()->SetEntries(entries);

    GameObject* object = MakeElement("Pair", canvas, 0, 0, 300, 40);
    auto* line = Add<PagedPairLine>(object);
    line->cells = System::ArrayOf<PairCell>::New(2);
    for (int32_t c = 0; c < 2; ++c)
    {
        GameObject* root = MakeElement(("Cell" + std::to_string(c)).c_str(), object, 0, 0, 100, 40);
        line->cells->At(c) = PairCell{root, MakeGraphic<UIText>("Label", root), MakeGraphic<Image>("Icon", root),
                                      MakeGraphic<Image>("Picture", root), Add<Button>(root)};
    }
    // Reads the cell's own active flag, which is what a fill switches for an entry that does not
    // exist.
    auto shown = [&](int32_t c) { return line->cells->At(c).root->get_activeSelf(); };
    auto sprite = [&](Image* image) { return image->get_sprite() != nullptr ? Utf8(image->get_sprite()->get_name()) : "-"; };

    line->Fill(0);
    // References to the array's elements, not copies; a fill changes the objects they point to, so
    // the same names serve for the checks after later fills.
    const PairCell& first = line->cells->At(0);
    const PairCell& second = line->cells->At(1);
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(shown(1));
    EXPECT_EQ(TextOf(first.label), "North");
    EXPECT_EQ(TextOf(second.label), "South");
    EXPECT_EQ(sprite(first.icon), "pair_icon");
    EXPECT_EQ(sprite(first.picture), "-");
    EXPECT_EQ(sprite(second.picture), "pair_picture");

    line->Fill(1);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1));
    EXPECT_EQ(TextOf(first.label), "East");
    line->Fill(1);
    Press(first.button);
    // The button was also filled with entry 70 before, so a single 72 shows that the older value
    // went away together with its listener.
    EXPECT_EQ(Opened(), std::vector<int32_t>{72}) << "one listener after two fills";
    line->Fill(0);
    EXPECT_TRUE(shown(1));
    Press(second.button);
    EXPECT_EQ(Opened(), (std::vector<int32_t>{72, 71}));
}

TEST_F(ChoiceRowsTest, ShopLinesShowTwoGoodsAndAGatedGoodsNotYetAvailableOnlyTips)
{
    auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(1);
    cached->At(0) = MakeSprite("shop_goods_012");
    UIAssetCache::CacheSprites(cached);
    auto* goods = System::ArrayOf<PayGoods>::New(3);
    // The goods' icon number 12 becomes the sprite name "shop_goods_012", padded to three digits.
    // The 1 after it turns the mark on, and the bits 101 light the first and third tags.
    goods->At(0) = PayGoods{5, Text("Gems"), Text("9.99"), Text("x60"), 12, 1, 0b101};
    goods->At(1) = PayGoods{6, Text("Card"), Text("4.99"), Text("30 days"), 13, 0, 0b010};
    goods->At(2) = PayGoods{7, Text("Pack"), Text("1.99"), Text("x6"), 14, 0, 0};
    PayGateMgr* gate = PayGateMgr::get_Instance();
    gate->SetGoods(goods);
    auto* gated = System::ArrayOf<uint16_t>::New(2);
    gated->At(0) = 5;
    gated->At(1) = 6;
    auto* available = System::ArrayOf<uint16_t>::New(1);
    available->At(0) = 6;
    // Covers three cases: goods 5 is gated and not available, 6 is gated and available, and 7 is
    // in neither list.
    gate->SetGates(gated, available);

    GameObject* object = MakeElement("Shop", canvas, 0, 0, 300, 80);
    auto* line = Add<ShopPairLine>(object);
    line->cells = System::ArrayOf<ShopGoodsCell>::New(2);
    for (int32_t c = 0; c < 2; ++c)
    {
        GameObject* root = MakeElement(("Goods" + std::to_string(c)).c_str(), object, 0, 0, 140, 80);
        auto* tags = System::ArrayOf<GameObject*>::New(3);
        // One tag object per bit of the goods' tag value.
        for (int32_t p = 0; p < 3; ++p)
            tags->At(p) = MakeElement(("Tag" + std::to_string(p)).c_str(), root, 0, 0, 10, 10);
        line->cells->At(c) = ShopGoodsCell{root, Add<Button>(root), MakeGraphic<UIText>("A", root), MakeGraphic<UIText>("B", root),
                                           MakeGraphic<UIText>("C", root), MakeGraphic<Image>("Icon", root),
                                           MakeElement("Mark", root, 0, 0, 10, 10), MakeElement("Lock", root, 0, 0, 10, 10), tags};
    }
    const ShopGoodsCell& first = line->cells->At(0);
    const ShopGoodsCell& second = line->cells->At(1);
    // Writes the tags' active flags as a string of 0 and 1, so one comparison checks the lit and
    // the unlit ones.
    auto tagsOf = [](const ShopGoodsCell& cell) {
        std::string shown;
        for (int32_t p = 0; p < cell.tagMarks->GetLength(); ++p)
            shown += cell.tagMarks->At(p)->get_activeSelf() ? "1" : "0";
        return shown;
    };

    line->Fill(0);
    EXPECT_TRUE(first.root->get_activeSelf());
    // The cell's second text is the amount and its third the price, the reverse of their order in
    // the goods row.
    EXPECT_EQ(TextOf(first.firstText) + "|" + TextOf(first.secondText) + "|" + TextOf(first.thirdText), "Gems|x60|9.99");
    // Stops the test here when the sprite was not found, since the next line reads its name.
    ASSERT_NE(first.icon->get_sprite(), nullptr);
    EXPECT_EQ(Utf8(first.icon->get_sprite()->get_name()), "shop_goods_012");
    EXPECT_TRUE(first.mark->get_activeSelf());
    EXPECT_TRUE(first.lockMark->get_activeSelf());
    EXPECT_EQ(tagsOf(first), "101");
    EXPECT_FALSE(second.mark->get_activeSelf());
    EXPECT_TRUE(second.lockMark->get_activeSelf()) << "gated, if available";
    EXPECT_EQ(tagsOf(second), "010");

    Press(first.button);
    // Style 7, then the text stored under the gated text id.
    EXPECT_EQ(ChoiceTips(), std::vector<std::string>{"7 Not yet"});
    EXPECT_TRUE(Opened().empty()) << "a gated goods not yet available opens nothing";
    Press(second.button);
    // Goods 6 shows the lock as well, but being available its press opens the detail and adds no
    // tip.
    EXPECT_EQ(Opened(), std::vector<int32_t>{6});

    line->Fill(1);
    // Filled twice so that the press below would record 7 twice if a fill added a listener on top
    // of the old one.
    line->Fill(1);
    EXPECT_TRUE(first.root->get_activeSelf());
    EXPECT_FALSE(second.root->get_activeSelf()) << "no fourth goods";
    EXPECT_EQ(TextOf(first.firstText), "Pack");
    // Goods 7 is not gated, so the refill has to switch off the lock that goods 5 left on this
    // cell.
    EXPECT_FALSE(first.lockMark->get_activeSelf());
    Press(first.button);
    EXPECT_EQ(Opened(), (std::vector<int32_t>{6, 7}));
    // Still the one tip from goods 5; the cell's old gated press is gone after the refill.
    EXPECT_EQ(ChoiceTips().size(), 1u);
}
