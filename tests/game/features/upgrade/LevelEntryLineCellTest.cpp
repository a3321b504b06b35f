// The level entry line cell over built widgets: the levelling states (the maximum level, an unmet
// requirement, the cost against the player's amount, owned and selected lines) as one table, the
// notice raised once per record, and the buttons: select, level-up check and the assignment's
// 4/24 read at a loopback game server.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/upgrade/LevelEntryLineCell.h"
#include "game/features/upgrade/LevelEntryMgr.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/ui/UISpriteSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using LevelObject = NuvraEngine::GameObject;
using LevelText = NuvraEngine::UI::Text;

namespace
{
int g_Effects = 0;
NuvraEngine::Transform* g_EffectParent = nullptr;

System::Object* RecordEffect(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent)
{
    if (kind == 0 && id == 10 && !loop)
        ++g_Effects;
    g_EffectParent = parent;
    return nullptr;
}

class LevelEntryLineCellTest : public UIScriptTest
{
protected:
    LevelEntryLineCellTest() : sprites(std::make_unique<UISpriteSet>())
    {
        RegisterLevelEntryLineCellClasses(Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll"));
        Reset();
        texts.Set(21456, "Needs %112&0%");
        TextUtil::SetTextSource(&texts);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        LevelObject* holder = NewObject("Window9");
        holder->SetActive(false);
        window9 = holder->AddComponent<WindowBase>();
        EXPECT_TRUE(ui->RegisterWindow(FloatTextMgr::kWindowId, window9));
        const char* names[] = {LevelEntryLineCell::kLevelUpSprite, LevelEntryLineCell::kMaxLevelSprite};
        auto* array = System::ArrayOf<NuvraEngine::Sprite*>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            UISpriteSpec spec;
            spec.name = names[i];
            spec.width = 8;
            spec.height = 8;
            array->At(i) = sprites->Add(spec);
            handles.push_back(Runtime::GCHandle::New(array->At(i)));
        }
        UIAssetCache::CacheSprites(array);
        g_Effects = 0;
        g_EffectParent = nullptr;
        LevelEntryLineCell::SetPlayEffect(&RecordEffect);
        BuildCell();
    }
    ~LevelEntryLineCellTest() override
    {
        LevelEntryLineCell::SetPlayEffect(nullptr);
        for (uint32_t handle : handles)
            Runtime::GCHandle::Free(handle);
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        LevelEntryMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        FloatTextMgr::DestroyInstance();
        UIAssetCache::Reset();
        UIMgr::ResetStatics();
    }

    void BuildCell()
    {
        LevelObject* canvas = MakeCanvas("Canvas");
        LevelObject* line = MakeElement("Line", canvas, 0, 0, 400, 80);
        cell = line->AddComponent<LevelEntryLineCell>();
        LevelEntryLineWidgets& w = cell->widgets;
        auto text = [&](const char* name) { return MakeElement(name, line, 0, 0, 80, 20)->AddComponent<LevelText>(); };
        auto element = [&](const char* name) { return MakeElement(name, line, 0, 0, 20, 20); };
        w.background = element("Background")->AddComponent<NuvraEngine::UI::Image>();
        w.gradeGraphic = element("Grade")->AddComponent<NuvraEngine::UI::Image>();
        w.icon = element("Icon")->AddComponent<NuvraEngine::UI::Image>();
        w.frame = element("Frame")->AddComponent<NuvraEngine::UI::Image>();
        w.levelText = text("Level");
        w.gradeText = text("GradeText");
        w.nameText = text("Name");
        w.costText = text("Cost");
        w.requirementText = text("Requirement");
        LevelObject* levelUp = element("LevelUp");
        w.buttonImage = levelUp->AddComponent<NuvraEngine::UI::Image>();
        w.levelUpButton = levelUp->AddComponent<NuvraEngine::UI::Button>();
        w.caption = MakeElement("Caption", levelUp, 0, 0, 60, 20)->AddComponent<LevelText>();
        w.captionOutline = w.caption->get_gameObject()->AddComponent<NuvraEngine::UI::Outline>();
        w.secondButton = element("Second")->AddComponent<NuvraEngine::UI::Button>();
        w.selectionMarker = element("Selected");
        w.requirementMetMarker = element("Met");
        w.requirementMissingMarker = element("Missing");
        w.ownedMarker = element("Owned");
        w.lineRoot = line;
    }

    // Entry i has entry id i + 1 and record 100 + i; each costs 100 a level.
    static void StoreEntries(const std::vector<LevelEntry>& rows)
    {
        auto* list = System::ArrayOf<LevelEntry>::New(static_cast<int32_t>(rows.size()));
        auto* records = System::ArrayOf<LevelEntryRecord>::New(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
        {
            list->At(static_cast<int32_t>(i)) = rows[i];
            records->At(static_cast<int32_t>(i)) = LevelEntryRecord{rows[i].recordId, 5000u + rows[i].recordId, 1, 3, 7};
        }
        LevelEntryMgr::get_Instance()->SetEntries(list, list);
        LevelEntryMgr::get_Instance()->SetRecords(records);
    }
    static LevelEntry Entry(uint8_t id, uint8_t maxLevel, uint16_t requirement)
    {
        auto* costs = System::ArrayOf<uint16_t>::New(maxLevel);
        for (int32_t i = 0; i < maxLevel; ++i)
            costs->At(i) = 100;
        return LevelEntry{0, 0, 0, id, static_cast<uint16_t>(100 + id), maxLevel, requirement, costs};
    }
    static void SetLevel(uint8_t entryId, uint8_t level)
    {
        auto* levels = System::ArrayOf<uint8_t>::New(entryId + 1);
        levels->At(entryId) = level;
        LevelEntryMgr::get_Instance()->SetLevels(levels);
    }
    static std::string TextOf(LevelText* text) { return System::String::ToUtf8(text->get_text()); }
    static std::string Hex(const NuvraEngine::Color& colour) { return System::String::ToUtf8(ColorTable::ToHex(colour)); }
    static bool Shown(LevelObject* gameObject) { return gameObject->get_activeSelf(); }

    EchoTextSource texts{"#"};
    UIMgr* ui = nullptr;
    WindowBase* window9 = nullptr;
    LevelEntryLineCell* cell = nullptr;
    std::unique_ptr<UISpriteSet> sprites;
    std::vector<uint32_t> handles;
};
} // namespace

TEST_F(LevelEntryLineCellTest, LevellingStatesShowTheirTextsColoursAndButton)
{
    struct Case
    {
        const char* name;
        uint8_t level, maxLevel;
        uint16_t requirement, requirementValue;
        uint32_t amount;
        bool owned;
        // What shows.
        const char* levelText;
        const char* caption;
        bool buttonShown, interactable, requirementShown;
        const char* requirementText;
        const char* cost;
        const char* costHex;
        bool met, missing;
        const char* sprite;
    };
    const Case cases[] = {
        {"at the maximum", 5, 5, 0, 0, 1000, false, "#21453", "#21474", true, false, true, "#21455", "", "", false, false,
         LevelEntryLineCell::kMaxLevelSprite},
        {"requirement 30 against 29", 2, 5, 30, 29, 1000, false, "2", "#210134", false, true, true, "Needs 30", "", "", false,
         true, nullptr},
        {"cost 100, amount 99", 2, 5, 30, 30, 99, true, "2", "#210134", true, true, false, nullptr, "100", "B20E0EFF", true,
         false, LevelEntryLineCell::kLevelUpSprite},
        {"cost 100, amount 100", 1, 5, 0, 0, 100, false, "1", "#210134", true, true, false, nullptr, "100", "40200AFF", true,
         false, LevelEntryLineCell::kLevelUpSprite},
    };
    const LevelEntryLineWidgets& w = cell->widgets;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LevelEntryMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        StoreEntries({Entry(1, c.maxLevel, c.requirement), Entry(2, 5, 0)});
        SetLevel(1, c.level);
        LevelEntryMgr* entries = LevelEntryMgr::get_Instance();
        entries->SetRequirementValue(c.requirementValue);
        if (c.owned)
        {
            auto* owned = System::ArrayOf<uint16_t>::New(1);
            owned->At(0) = 101;
            entries->SetOwned(owned);
        }
        PlayerDataMgr::get_Instance()->SetResourceAmount(LevelEntryMgr::kCostResource, c.amount);
        // A fresh line each case: the cost text stays empty where the state shows none.
        w.costText->set_text(System::String::NewUtf8(""));
        w.levelUpButton->set_interactable(true);
        w.buttonImage->set_sprite(nullptr);
        cell->FillItem(0);

        EXPECT_TRUE(Shown(w.lineRoot));
        EXPECT_EQ(TextOf(w.levelText), c.levelText);
        EXPECT_EQ(TextOf(w.nameText), "#5101");
        EXPECT_EQ(TextOf(w.caption), c.caption);
        EXPECT_EQ(Shown(w.levelUpButton->get_gameObject()), c.buttonShown);
        EXPECT_EQ(w.levelUpButton->get_interactable(), c.interactable);
        EXPECT_EQ(Shown(w.requirementText->get_gameObject()), c.requirementShown);
        if (c.requirementText != nullptr)
        {
            EXPECT_EQ(TextOf(w.requirementText), c.requirementText);
        }
        EXPECT_EQ(TextOf(w.costText), c.cost);
        if (c.costHex[0] != '\0')
        {
            EXPECT_EQ(Hex(w.costText->get_color()), c.costHex);
        }
        EXPECT_EQ(Shown(w.requirementMetMarker), c.met);
        EXPECT_EQ(Shown(w.requirementMissingMarker), c.missing);
        EXPECT_EQ(Shown(w.ownedMarker), c.owned);
        EXPECT_EQ(Hex(w.background->get_color()), c.owned ? "FFFFFFFF" : "FFE8C1FF");
        EXPECT_TRUE(Shown(w.selectionMarker)) << "line 0 is the selected line";
        EXPECT_EQ(Hex(w.captionOutline->get_effectColor()), c.sprite == LevelEntryLineCell::kLevelUpSprite ? "40200AFF" : "2E2E2EFF");
        if (c.sprite != nullptr)
        {
            EXPECT_EQ(w.buttonImage->get_sprite(), UIMgr::GetCachedAsset(System::String::NewUtf8(c.sprite)));
            EXPECT_EQ(Hex(w.caption->get_color()), c.sprite == LevelEntryLineCell::kMaxLevelSprite ? "F5F5F5FF" : "FFE8C1FF");
        }
    }

    // Line 1 is not the selected line; line 2 equals the count and hides the line.
    cell->FillItem(1);
    EXPECT_FALSE(Shown(w.selectionMarker));
    cell->FillItem(2);
    EXPECT_FALSE(Shown(w.lineRoot));
    cell->FillItem(-1);
    EXPECT_FALSE(Shown(w.lineRoot));
}

// The notice of a record is raised by the first fill only: the effect on the icon, the power of
// the formation with the kept stats against the current ones, and window 9.
TEST_F(LevelEntryLineCellTest, TheNoticeIsRaisedOncePerRecord)
{
    StoreEntries({Entry(1, 5, 0), Entry(2, 5, 0)});
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow unit{};
    unit.dataId = 10;
    player->StoreUnit(2, unit);
    UnitStats now{};
    now.power = 300;
    player->StoreUnitStats(2, now);
    player->SetFormationEntry(0, 0, 2);
    UnitStats before{};
    before.power = 250;
    LevelEntryMgr::get_Instance()->SetPreviousStats(2, before);
    LevelEntryMgr::get_Instance()->AddNotice(101);
    cell->FillItem(1);
    EXPECT_EQ(g_Effects, 0) << "record 102 has no notice";
    EXPECT_FALSE(Shown(window9->get_gameObject()));
    cell->FillItem(0);
    cell->FillItem(0);
    EXPECT_EQ(g_Effects, 1);
    EXPECT_EQ(g_EffectParent, cell->widgets.icon->get_transform());
    EXPECT_TRUE(Shown(window9->get_gameObject()));
    EXPECT_FALSE(LevelEntryMgr::get_Instance()->TakeNotice(101));
    FloatTextMgr* floats = FloatTextMgr::get_Instance();
    ASSERT_EQ(floats->GetPendingValueCount(), 1);
    FloatTextItem* change = floats->TakeValueChange();
    EXPECT_EQ(change->OldValue, 250);
    EXPECT_EQ(change->NewValue, 300);
}

// The second button selects its line; the assignment mode's button sends 4/24 (slot, entry id)
// for the slot current when pressed, and nothing without one.
TEST_F(LevelEntryLineCellTest, ButtonsSelectTheLineAndAssignThroughFourTwentyFour)
{
    StoreEntries({Entry(1, 5, 0), Entry(7, 5, 0)});
    LevelEntryMgr* entries = LevelEntryMgr::get_Instance();
    cell->FillItem(1);
    cell->widgets.secondButton->get_onClick()->Invoke();
    EXPECT_EQ(entries->GetSelectedLine(), 1);
    PlayerDataMgr::get_Instance()->SetResourceAmount(LevelEntryMgr::kCostResource, 99);
    EXPECT_FALSE(entries->LevelUp(7, 0)) << "100 is not held";
    PlayerDataMgr::get_Instance()->SetResourceAmount(LevelEntryMgr::kCostResource, 100);
    EXPECT_TRUE(entries->LevelUp(7, 0));

    PacketCodec::Init();
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    cell->widgets.assignMode = true;
    cell->FillItem(1);
    EXPECT_FALSE(cell->widgets.secondButton->get_interactable());
    EXPECT_FALSE(Shown(cell->widgets.selectionMarker));
    EXPECT_TRUE(Shown(cell->widgets.levelUpButton->get_gameObject()));
    cell->widgets.levelUpButton->get_onClick()->Invoke();
    EXPECT_FALSE(server.ReadFrame(100).has_value()) << "no current slot";

    auto* slots = System::ArrayOf<uint16_t>::New(3);
    slots->At(0) = 300;
    slots->At(1) = 301;
    slots->At(2) = 302;
    entries->SetSlots(slots, 302);
    cell->widgets.levelUpButton->get_onClick()->Invoke();
    auto frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, 4);
    EXPECT_EQ(frame->subtype, 24);
    EXPECT_EQ(frame->body, (std::vector<uint8_t>{2, 7}));
    EXPECT_FALSE(entries->Assign(2, 9)) << "entry 9 is not in the assignment list";
    EXPECT_FALSE(server.ReadFrame(100).has_value());
    NetClient::Close();
}

// The manager's lookups at their edges: a level outside the levels or stored as 0 reads 1, record
// 0 is never owned, the current slot is -1 when its record is not in the slot list, and a notice
// is taken once.
TEST_F(LevelEntryLineCellTest, TheManagersLookupsAtTheirEdges)
{
    LevelEntryMgr* entries = LevelEntryMgr::get_Instance();
    EXPECT_EQ(entries->GetCount(), 0);
    EXPECT_EQ(entries->GetEntry(0).entryId, 0) << "the zeroed entry without a list";
    EXPECT_EQ(entries->GetLevel(3), 1);
    auto* levels = System::ArrayOf<uint8_t>::New(3);
    levels->At(1) = 0;
    levels->At(2) = 7;
    entries->SetLevels(levels);
    struct LevelCase
    {
        uint8_t entryId;
        uint8_t level;
    };
    for (const LevelCase& c : {LevelCase{1, 1}, LevelCase{2, 7}, LevelCase{3, 1}, LevelCase{255, 1}})
        EXPECT_EQ(entries->GetLevel(c.entryId), c.level) << int(c.entryId);

    auto* owned = System::ArrayOf<uint16_t>::New(2);
    owned->At(0) = 0;
    owned->At(1) = 101;
    entries->SetOwned(owned);
    EXPECT_FALSE(entries->IsOwned(0));
    EXPECT_TRUE(entries->IsOwned(101));
    EXPECT_FALSE(entries->IsOwned(102));

    EXPECT_EQ(entries->GetCurrentSlot(), -1);
    auto* slots = System::ArrayOf<uint16_t>::New(2);
    slots->At(0) = 300;
    slots->At(1) = 301;
    entries->SetSlots(slots, 301);
    EXPECT_EQ(entries->GetCurrentSlot(), 1);
    entries->SetSlots(slots, 999);
    EXPECT_EQ(entries->GetCurrentSlot(), -1);

    entries->AddNotice(101);
    entries->AddNotice(102);
    entries->AddNotice(101);
    EXPECT_TRUE(entries->TakeNotice(101));
    EXPECT_FALSE(entries->TakeNotice(101)) << "added twice, kept once";
    EXPECT_TRUE(entries->TakeNotice(102));
}

// The assignment mode shows the level of its own entry: a reused line that showed an entry at its
// maximum shows the next entry's level, not the maximum text again.
TEST_F(LevelEntryLineCellTest, AnAssignmentLineShowsItsOwnEntrysLevel)
{
    StoreEntries({Entry(1, 5, 0), Entry(2, 5, 0)});
    auto* levels = System::ArrayOf<uint8_t>::New(3);
    levels->At(1) = 5;
    levels->At(2) = 2;
    LevelEntryMgr::get_Instance()->SetLevels(levels);
    cell->widgets.assignMode = true;
    const char* expected[] = {"#21453", "2", "#21453"};
    const int32_t lines[] = {0, 1, 0};
    for (int32_t i = 0; i < 3; ++i)
    {
        cell->FillItem(lines[i]);
        EXPECT_EQ(TextOf(cell->widgets.levelText), expected[i]) << "fill " << i;
        EXPECT_EQ(TextOf(cell->widgets.nameText), lines[i] == 0 ? "#5101" : "#5102") << "fill " << i;
    }
}
