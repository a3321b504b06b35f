// Window 15 on the window bench at 1136 x 640 through the OpenGL ES device, opened on tab 1 with
// a unit of star 3: its name, the currency label and the four training slots (two open, two
// locked with the stars they need) drawn in their labels, each with its skill's name, icon (dark
// when locked), kind line, frame and grade colours and the marked skill's corner, the slots'
// states in their colours at key pixels within 2; on tab 0 the level bar filled to the unit's
// experience; a 1 s hold on slot 0 sends one 4/22 with five levels to the bench's server; the
// main unit's slot 1 takes its own frame. Written as "window-015.png".
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/tables/CountedRowFile.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/UnitTrainingLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kUnitNameText = 930301;
constexpr uint32_t kSkillNameText = 930311;
// Skills 11 to 14: {kind, grade}, their icons 1 to 4 of these colours.
constexpr uint8_t kSkillKinds[4][2] = {{1, 1}, {1, 1}, {1, 3}, {2, 4}};
constexpr uint8_t kIconColours[4][3] = {{200, 60, 60}, {60, 200, 60}, {60, 60, 200}, {200, 200, 60}};

class UnitTrainingFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    UnitTrainingFrameGLESTest() : WindowBenchFrameFixture(UnitTrainingLayout::kWindowId) {}
    // The sprites cached by name go with the test, and so do the window and the units, skills,
    // levels and lists the test stored (a later test's entry lists would find its main unit).
    ~UnitTrainingFrameGLESTest() override
    {
        bench.reset();
        DestroyUI(UnitTrainingLayout::kWindowId);
        UIAssetCache::Reset();
        if (cacheHandle != 0)
            Runtime::GCHandle::Free(cacheHandle);
        for (void (*destroy)() : {&PlayerDataMgr::DestroyInstance, &EntryRuleTables::DestroyInstance,
                                  &EntryListMgr::DestroyInstance, &DataMgr::DestroyInstance})
            destroy();
    }

    uint32_t cacheHandle = 0;
};

std::string Shown(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }

// The pixels of the label's rectangle within 2 of the colour on the last drawn frame.
int PixelsOfColour(const WindowBench& bench, const char* label, const uint8_t (&rgb)[3])
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!bench.LabelRect(label, x0, y0, x1, y1))
        return -1;
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += bench.Near(x, y, rgb) ? 1 : 0;
    return count;
}
} // namespace

TEST_F(UnitTrainingFrameGLESTest, TheTrainingTabShowsTheSlotsAndAHoldSendsItsLevels)
{
    RegisterEntryListClasses();
    RegisterEntryWindowClasses();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    // The layout's prefab, whose train buttons call the window when pressed.
    fixtures.prefabs.push_back(UnitTrainingWindowPrefab());
    for (const UISpriteSpec& sprite : UnitTrainingSpriteSpecs())
        fixtures.sprites.push_back(sprite);
    auto texts = UnitTrainingTextRows();
    texts.push_back({kUnitNameText, u"Brann"});
    for (const auto& [offset, name] : {std::pair{0u, u"Cleave"}, std::pair{1u, u"Guard"}, std::pair{2u, u"Surge"}, std::pair{3u, u"Ward"}})
        texts.push_back({kSkillNameText + offset, name});
    fixtures.texts.insert(fixtures.texts.end(), texts.begin(), texts.end());
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    // The UI sprites the window looks up by name, as the game's sprite lists cache them: the two
    // slot frames, the two currency icons and the skills' icons 1 to 4.
    UISpriteSet cachedSet;
    std::vector<UISpriteSpec> cachedSpecs;
    for (const UISpriteSpec& sprite : UnitTrainingSpriteSpecs())
        if (sprite.name != UnitTrainingLayout::kBarSprite)
            cachedSpecs.push_back(sprite);
    for (int32_t i = 0; i < 4; ++i)
    {
        UISpriteSpec icon{"icon_" + std::to_string(1 + i), 16, 16};
        icon.fill = icon.edge = ColorRGBA32(kIconColours[i][0], kIconColours[i][1], kIconColours[i][2], 255);
        cachedSpecs.push_back(icon);
    }
    ASSERT_EQ(cachedSpecs.size(), 8u);
    auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(static_cast<int32_t>(cachedSpecs.size()));
    for (size_t i = 0; i < cachedSpecs.size(); ++i)
        cached->At(static_cast<int32_t>(i)) = cachedSet.Add(cachedSpecs[i]);
    cacheHandle = Runtime::GCHandle::New(cached);
    UIAssetCache::CacheSprites(cached);
    auto* types = System::ArrayOf<CharacterRow>::New(1);
    types->At(0).Init(0);
    types->At(0).id = 301;
    types->At(0).nameText = kUnitNameText;
    DataMgr::get_Instance()->StoreCharacterRows(types);
    auto* skills = System::ArrayOf<SkillRow>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        skills->At(i).Init(0);
        skills->At(i).id = static_cast<uint16_t>(11 + i);
        skills->At(i).nameText = kSkillNameText + static_cast<uint32_t>(i);
        skills->At(i).iconNumber = static_cast<uint16_t>(1 + i);
        skills->At(i).value7 = kSkillKinds[i][0];
        skills->At(i).category = kSkillKinds[i][1];
    }
    DataMgr::get_Instance()->StoreSkillRows(skills);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow main{};
    main.dataId = 3;
    main.valueA = 60;
    player->StoreUnit(0, main);
    // Level 20 needs 1000 experience; the unit has 250 of them.
    LevelRecord level{};
    level.level = 20;
    level.requiredAmount = 1000;
    const std::vector<uint8_t> levels = CountedRowFile(std::vector<LevelRecord>{level});
    ASSERT_TRUE(EntryRuleTables::get_Instance()->LoadTable(EntryRuleTable::Levels, levels.data(), levels.size()));
    PlayerRow unit{};
    unit.dataId = 301;
    unit.valueA = 20;
    unit.valueB = 250;
    unit.status = 3;
    for (int32_t i = 0; i < 4; ++i)
        unit.pairs[i] = PlayerRowPair{static_cast<uint16_t>(11 + i), static_cast<uint16_t>(10 - i)};
    player->StoreUnit(1, unit);
    player->SetUnitCount(2);
    player->SetResourceAmount(UnitTrainingWindow::kTrainResource, 12345);

    ASSERT_TRUE(bench->Open(UnitTrainingLayout::kWindowId, {1, 1}));
    UnitTrainingWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(UnitTrainingLayout::kWindowId, window));
    ASSERT_NE(window->slotCostTexts, nullptr);
    EXPECT_EQ(window->GetTabIndex(), 1);
    EXPECT_EQ(Shown(window->nameText), "Brann");
    EXPECT_EQ(Shown(window->currencyText), "12345");
    EXPECT_EQ(Shown(window->slotCostTexts->At(0)), "1000");
    EXPECT_EQ(Shown(window->slotLevelTexts->At(1)), "9");
    EXPECT_EQ(Shown(window->slotCostTexts->At(2)), "Needs 4 stars");
    EXPECT_EQ(Shown(window->slotCostTexts->At(3)), "Needs 5 stars");
    EXPECT_EQ(window->GetSlotState(0), UnitTrainingWindow::kSlotTrainable);
    EXPECT_EQ(window->GetSlotState(3), UnitTrainingWindow::kSlotLocked);
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Name", "Currency", "SlotCost0", "SlotCost2", "SlotCost3", "SlotLevel0", "SlotButton1"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    // A locked slot shows no level and no train button.
    for (const char* label : {"SlotLevel2", "SlotButton3"})
        EXPECT_LE(bench->TextPixelsIn(label), 0) << label;
    // The states' colours: slot 0 trains (its cost dark brown under a cream label), slots 2 and 3
    // are locked (their requirements red).
    const uint8_t brown[3] = {64, 32, 10};
    const uint8_t cream[3] = {255, 232, 193};
    const uint8_t red[3] = {178, 14, 14};
    EXPECT_GE(PixelsOfColour(*bench, "SlotCost0", brown), 12);
    EXPECT_EQ(PixelsOfColour(*bench, "SlotCost0", red), 0);
    EXPECT_GE(PixelsOfColour(*bench, "SlotButton0", cream), 12);
    for (const char* label : {"SlotCost2", "SlotCost3"})
    {
        EXPECT_GE(PixelsOfColour(*bench, label, red), 12) << label;
        EXPECT_EQ(PixelsOfColour(*bench, label, brown), 0) << label;
    }
    // Each slot's skill: its name and kind line (slot 0 takes none; slot 1 of a unit other than
    // the main unit the plain one, slot 2 by its grade 3, slot 3's kind 2 by its grade 4).
    const char* names[] = {"Cleave", "Guard", "Surge", "Ward"};
    const char* kinds[] = {"", "Common", "Epic", "Legend"};
    for (int32_t i = 0; i < 4; ++i)
    {
        const std::string n = std::to_string(i);
        EXPECT_EQ(Shown(window->slotNameTexts->At(i)), names[i]) << i;
        EXPECT_EQ(Shown(window->slotKindTexts->At(i)), kinds[i]) << i;
        EXPECT_TRUE(bench->ExpectTextIn(("SlotName" + n).c_str())) << i << " pixels " << bench->TextPixelsIn(("SlotName" + n).c_str());
        EXPECT_EQ(bench->ExpectTextIn(("SlotKind" + n).c_str()), i > 0) << i;
    }
    EXPECT_EQ(FrameRows(15), "");
    const std::string png = (std::filesystem::current_path() / "window-015.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;

    // The currency label (centre and width known) gives the frame's scale and origin.
    using L = UnitTrainingLayout;
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    ASSERT_TRUE(bench->LabelRect("Currency", cx0, cy0, cx1, cy1));
    const float scale = static_cast<float>(cx1 - cx0) / L::kLabelSize.x;
    const float originX = (cx0 + cx1) / 2.0f - L::kCurrencyCentre.x * scale;
    // Frame rows count up from the bottom, as the window's y does.
    const float originY = (cy0 + cy1) / 2.0f - L::kCurrencyCentre.y * scale;
    // The colour of slot `slot`'s point (dx, dy) from its icon's centre, in window units.
    const auto near = [&](int32_t slot, float dx, float dy, std::vector<int> rgb) {
        const float x = L::kSlotX0 + static_cast<float>(slot) * L::kSlotStep + L::kSlotIconDX + dx;
        const uint8_t want[3] = {uint8_t(rgb[0]), uint8_t(rgb[1]), uint8_t(rgb[2])};
        return bench->Near(static_cast<int>(originX + x * scale), static_cast<int>(originY + (L::kSlotIconY + dy) * scale), want);
    };
    // A colour tinted by another, as the image draws it.
    const auto tinted = [](const ColorRGBA32& colour, std::vector<int> tint) {
        return std::vector<int>{int(std::lround(colour.r * tint[0] / 255.0)), int(std::lround(colour.g * tint[1] / 255.0)),
                                int(std::lround(colour.b * tint[2] / 255.0))};
    };
    // The icons: open slots in their own colours, locked ones darkened to near black.
    for (int32_t i = 0; i < 4; ++i)
    {
        const ColorRGBA32 icon(kIconColours[i][0], kIconColours[i][1], kIconColours[i][2], 255);
        const std::vector<int> shown = i < 2 ? tinted(icon, {255, 255, 255}) : tinted(icon, {15, 15, 15});
        EXPECT_TRUE(near(i, 0.0f, 0.0f, shown)) << "icon " << i;
    }
    // The frames' edge and fill bands left of the icon: slot 1 light grey, slot 2 its skill's
    // (kind 1, grade 3) colour; the grade corners of slots 2 and 3; only slot 3's skill is marked.
    const float edgeX = -L::kSlotFrameSize.x / 2 + 1.5f;
    const float fillX = -L::kSlotIconSize.x / 2 - 2.5f;
    const std::vector<int> lightGrey = {245, 245, 245};
    const std::vector<int> grade3 = {55, 109, 12};
    EXPECT_TRUE(near(1, edgeX, 0.0f, tinted(L::kFrameEdgeColour, lightGrey)));
    EXPECT_TRUE(near(1, fillX, 0.0f, tinted(L::kFrameFill, lightGrey)));
    EXPECT_TRUE(near(2, edgeX, 0.0f, grade3));
    EXPECT_TRUE(near(2, fillX, 0.0f, tinted(L::kFrameFill, grade3)));
    const float corner = L::kSlotCornerOffset;
    EXPECT_TRUE(near(2, corner, corner, grade3));
    EXPECT_TRUE(near(3, corner, corner, {10, 40, 160}));
    const std::vector<int> gold = {L::kMarkedColour.r, L::kMarkedColour.g, L::kMarkedColour.b};
    EXPECT_TRUE(near(3, -corner, corner, gold));
    for (int32_t slot : {0, 1, 2})
        EXPECT_FALSE(near(slot, -corner, corner, gold)) << slot;
    // The training currency's icon beside the open slots' costs and the currency label; none
    // beside a locked slot's requirement.
    const ColorRGBA32 coin = L::kTrainCurrencyColour;
    const std::vector<int> coinRgb = {coin.r, coin.g, coin.b};
    const float costDX = L::kSlotCurrencyDX - L::kSlotIconDX;
    const float costDY = L::kSlotCostY - L::kSlotIconY;
    for (int32_t slot = 0; slot < 4; ++slot)
        EXPECT_EQ(near(slot, costDX, costDY, coinRgb), slot < 2) << "currency " << slot;
    const uint8_t coinBytes[3] = {coin.r, coin.g, coin.b};
    EXPECT_TRUE(bench->Near(static_cast<int>(originX + (L::kCurrencyCentre.x + L::kLabelCurrencyDX) * scale),
                            static_cast<int>(originY + L::kCurrencyCentre.y * scale), coinBytes));

    // Tab 0: the level bar filled a quarter from the left.
    window->SetTab(0);
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    const ColorRGBA32 barColour = UnitTrainingLayout::kBarColour;
    const uint8_t bar[3] = {barColour.r, barColour.g, barColour.b};
    const float left = UnitTrainingLayout::kBarCentre.x - UnitTrainingLayout::kBarSize.x / 2;
    const int barY = static_cast<int>(originY + UnitTrainingLayout::kBarCentre.y * scale);
    for (const auto& [fraction, filled] : {std::pair{0.05f, true}, std::pair{0.2f, true}, std::pair{0.3f, false},
                                           std::pair{0.9f, false}})
    {
        const int x = static_cast<int>(originX + (left + UnitTrainingLayout::kBarSize.x * fraction) * scale);
        EXPECT_EQ(bench->Near(x, barY, bar), filled) << fraction << " at " << x << ", " << barY;
    }
    window->SetTab(1);

    // A finger down on slot 0's train button starts the hold with one level.
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    ASSERT_TRUE(bench->LabelRect("SlotButton0", bx0, by0, bx1, by1));
    const float pressX = (bx0 + bx1) / 2.0f;
    // Touches count rows from the top.
    const float pressY = WindowBench::kHeight - (by0 + by1) / 2.0f;
    bench->Hold(pressX, pressY, pressX, pressY, 1);
    EXPECT_EQ(window->GetHoldState(), UnitTrainingWindow::kHoldHolding);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetSelectedSkill(), 0);
    // Held for 1 s in frames of 1/16 s: the first level and four steps.
    for (int32_t frame = 0; frame < 16; ++frame)
        window->StepHold(0.0625f, true);
    EXPECT_EQ(Shown(window->currencyText), std::to_string(12345 - (1000 + 1100 + 1200 + 1300 + 1400)));
    bench->Lift(pressX, pressY);
    window->StepHold(0.0f, false);
    bench->Frames(4);
    std::vector<std::vector<uint8_t>> sent;
    for (const auto& request : bench->Requests())
        if (request.group == 4 && request.subtype == 22)
            sent.push_back(request.body);
    EXPECT_EQ(sent, (std::vector<std::vector<uint8_t>>{{1, 0, 5, 0}}));

    // The main unit with the same skills: slot 1 takes the main unit's frame, tinted by its
    // skill's (kind 1, grade 1) colour.
    for (int32_t i = 0; i < 4; ++i)
        main.pairs[i] = PlayerRowPair{static_cast<uint16_t>(11 + i), 1};
    player->StoreUnit(0, main);
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 1;
    args->At(1) = 0;
    window->OnShow(args);
    ASSERT_EQ(window->GetUnitIndex(), 0);
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    const std::vector<int> grade1 = {178, 14, 14};
    EXPECT_TRUE(near(1, edgeX, 0.0f, tinted(L::kMainFrameEdgeColour, grade1)));
    EXPECT_TRUE(near(1, fillX, 0.0f, tinted(L::kMainFrameFill, grade1)));
    EXPECT_EQ(Shown(window->slotKindTexts->At(1)), "Uncommon");
    const ColorRGBA32 mainCoin = L::kMainCurrencyColour;
    const uint8_t mainCoinBytes[3] = {mainCoin.r, mainCoin.g, mainCoin.b};
    EXPECT_TRUE(bench->Near(static_cast<int>(originX + (L::kCurrencyCentre.x + L::kLabelCurrencyDX) * scale),
                            static_cast<int>(originY + L::kCurrencyCentre.y * scale), mainCoinBytes));
}
