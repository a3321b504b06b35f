// Window 15's controls by a training slot's state: the train button's sprite, whether it opens
// and whether it shows, its label's shadow and the currency icon beside the cost; the currency
// label's icon and the action button by the unit shown; the close button sends the lineups'
// pending changes while window 13 edits them; every start selects the tab bar's first tab, puts
// the panel back at its resting height and loads the window's picture into both targets; tab 2's
// panels and new markers.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/framework/ColorTable.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/features/entries/TrainingSpriteCache.h"
#include "tests/game/features/entries/UnitTrainingFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::UI::Image;

std::string SpriteOf(Image* image)
{
    return image->get_sprite() == nullptr ? std::string("null") : image->get_sprite()->get_name()->ToUtf8();
}

// Row 0 the main unit (no skills); row 1 entry 301 at level 20, its slots' widgets in place and
// the sprites the window looks up cached.
class UnitTrainingControlsTest : public UnitTrainingFixture
{
protected:
    UnitTrainingControlsTest()
    {
        StoreRow(0, 3, 60, 0, {});
        StoreRow(1, 301, 20, 3, {10, 300, 5, 5});
        PlayerDataMgr::get_Instance()->SetUnitCount(2);
        ui = MakeWindow();
        GameObject* root = window->get_gameObject();
        const int32_t n = UnitTrainingWindow::kSlotCount;
        window->slotTrainButtons = System::ArrayOf<NuvraEngine::UI::Selectable*>::New(n);
        window->slotButtonShadows = System::ArrayOf<NuvraEngine::UI::Shadow*>::New(n);
        window->slotCurrencyIcons = System::ArrayOf<Image*>::New(n);
        for (int32_t i = 0; i < n; ++i)
        {
            GameObject* button = NewObject(UnitTrainingWindow::kSlotNames[i], root);
            button->AddComponent<Image>();
            window->slotTrainButtons->At(i) = button->AddComponent<NuvraEngine::UI::Button>();
            window->slotButtonShadows->At(i) = window->slotButtonTexts->At(i)->get_gameObject()->AddComponent<NuvraEngine::UI::Shadow>();
            window->slotCurrencyIcons->At(i) = NewObject("Currency", root)->AddComponent<Image>();
        }
        window->currencyIcon = NewObject("CurrencyIcon", root)->AddComponent<Image>();
        GameObject* action = NewObject("Action", root);
        action->AddComponent<Image>();
        window->actionButton = action->AddComponent<NuvraEngine::UI::Button>();
        CacheTrainingSprites(set, {StarUpTab::kEnabledButtonSprite, StarUpTab::kDisabledButtonSprite,
                                   UnitTrainingWindow::kTrainCurrencySprite, UnitTrainingWindow::kMainCurrencySprite});
    }
    ~UnitTrainingControlsTest() override
    {
        UIAssetCache::Reset();
        LineupMgr::DestroyInstance();
    }

    UISpriteSet set;
    UIMgr* ui = nullptr;
};
} // namespace

TEST_F(UnitTrainingControlsTest, TheTrainButtonAndCurrencyIconFollowTheSlotsState)
{
    const std::string normal = StarUpTab::kEnabledButtonSprite;
    const std::string grey = StarUpTab::kDisabledButtonSprite;
    const std::string coin = UnitTrainingWindow::kTrainCurrencySprite;
    const NuvraEngine::Color brown = ColorTable::FromBytes(64, 32, 10, 255);
    const NuvraEngine::Color darkGrey = ColorTable::FromBytes(46, 46, 46, 255);
    struct Case
    {
        int32_t slot;
        int32_t state;
        bool shown;
        std::string sprite;
        bool open;
        NuvraEngine::Color shadow;
        bool currency;
    };
    struct Row
    {
        uint8_t star;
        std::vector<uint16_t> levels;
        uint32_t funds;
        std::vector<Case> cases;
    };
    // Star 3 at level 20: slot 1 at the top, slots 2 and 3 locked; then star 6 with nothing to
    // pay: slot 0 at the unit's level, the others short (the locked ones come back).
    const Row rows[] = {
        {3, {10, 300, 5, 5}, 1000000,
         {{0, UnitTrainingWindow::kSlotTrainable, true, normal, true, brown, true},
          {1, UnitTrainingWindow::kSlotAtMax, true, grey, false, darkGrey, false},
          {2, UnitTrainingWindow::kSlotLocked, false, "", false, {}, false},
          {3, UnitTrainingWindow::kSlotLocked, false, "", false, {}, false}}},
        {6, {20, 10, 5, 5}, 0,
         {{0, UnitTrainingWindow::kSlotCapped, true, grey, true, darkGrey, true},
          {1, UnitTrainingWindow::kSlotShort, true, normal, true, brown, true},
          {3, UnitTrainingWindow::kSlotShort, true, normal, true, brown, true}}},
    };
    for (const Row& row : rows)
    {
        StoreRow(1, 301, 20, row.star, row.levels);
        PlayerDataMgr::get_Instance()->SetResourceAmount(UnitTrainingWindow::kTrainResource, row.funds);
        Select(1);
        for (const Case& c : row.cases)
        {
            NuvraEngine::UI::Selectable* button = window->slotTrainButtons->At(c.slot);
            Image* currency = window->slotCurrencyIcons->At(c.slot);
            ASSERT_EQ(window->GetSlotState(c.slot), c.state) << c.slot;
            EXPECT_EQ(button->get_gameObject()->get_activeSelf(), c.shown) << c.slot;
            EXPECT_EQ(currency->get_gameObject()->get_activeSelf(), c.currency) << c.slot;
            if (!c.shown)
                continue;
            EXPECT_EQ(SpriteOf(button->get_gameObject()->GetComponent<Image>()), c.sprite) << c.slot;
            EXPECT_EQ(button->get_interactable(), c.open) << c.slot;
            const NuvraEngine::Color shadow = window->slotButtonShadows->At(c.slot)->get_effectColor();
            EXPECT_TRUE(std::abs(shadow.r - c.shadow.r) < 1e-4f && std::abs(shadow.b - c.shadow.b) < 1e-4f) << c.slot;
            if (c.currency)
            {
                EXPECT_EQ(SpriteOf(currency), coin) << c.slot;
            }
        }
    }
    // The label's icon and the action button: the training currency and the enabled button for
    // the unit, the main unit's currency and the disabled, closed button for the main unit.
    EXPECT_EQ(SpriteOf(window->currencyIcon), coin);
    EXPECT_EQ(SpriteOf(window->actionButton->get_gameObject()->GetComponent<Image>()), normal);
    EXPECT_TRUE(window->actionButton->get_interactable());
    Select(0);
    EXPECT_EQ(SpriteOf(window->currencyIcon), UnitTrainingWindow::kMainCurrencySprite);
    EXPECT_EQ(SpriteOf(window->actionButton->get_gameObject()->GetComponent<Image>()), grey);
    EXPECT_FALSE(window->actionButton->get_interactable());
}

TEST_F(UnitTrainingControlsTest, ClosingSendsTheLineupsPendingChanges)
{
    RegisterLineupClasses();
    RegisterFormationWindowClasses();
    LineupMgr* lineups = LineupMgr::get_Instance();
    lineups->LoadLineups();
    lineups->SyncCurrentLineupFromPlayer();
    lineups->SetMember(0, 0, 1, 1);
    ASSERT_TRUE(lineups->IsDirty(0));
    // Without window 13 editing the own lineups the change waits.
    window->OnCloseClick();
    EXPECT_TRUE(lineups->IsDirty(0));
    auto* formation = NewObject("Formation")->AddComponent<FormationWindow>();
    ASSERT_TRUE(ui->RegisterWindow(FormationWindow::kWindowId, formation));
    formation->mode = 0;
    window->OnCloseClick();
    EXPECT_FALSE(lineups->IsDirty(0));
    EXPECT_EQ(lineups->GetPendingSaveReplies(), 1);
    const std::string sent = NetTest::NextSentFrame(server);
    EXPECT_EQ(sent.rfind("4/" + std::to_string(LineupMgr::kSaveSubtype) + ":", 0), 0u) << sent;
}

TEST_F(UnitTrainingControlsTest, EveryStartSelectsTheFirstTabPutsThePanelBackAndLoadsThePictures)
{
    GameObject* root = window->get_gameObject();
    window->panelTransform = NewObject("Panel", root);
    window->panelTransform->get_transform()->set_localPosition(NuvraEngine::Vector3{0.0f, 40.0f, 0.0f});
    window->OnInit();
    window->backgroundTarget = NewObject("Background", root)->AddComponent<NuvraEngine::UI::RawImage>();
    window->secondPictureTarget = NewObject("Picture", root)->AddComponent<NuvraEngine::UI::RawImage>();
    window->panelTransform->get_transform()->set_localPosition(NuvraEngine::Vector3{0.0f, 300.0f, 0.0f});
    // The tab bar's first tab is selected on every start, whatever the tab shown.
    RegisterTabGroupClasses();
    GameObject* bar = NewObject("TabBar", root);
    for (int32_t i = 0; i < 3; ++i)
        NewObject(UnitTrainingWindow::kTabNames[i], bar);
    window->tabStrip = bar->AddComponent<TabGroup>();
    window->tabStrip->Select(2);
    Select(1);
    EXPECT_EQ(window->tabStrip->GetSelected(), 0);
    EXPECT_EQ(window->GetTabIndex(), 1);
    EXPECT_FLOAT_EQ(window->panelTransform->get_transform()->get_localPosition().y, 40.0f);
    // Both targets start their load of the picture: shown again only once it has loaded (there
    // is no picture file here).
    EXPECT_FALSE(window->backgroundTarget->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(window->secondPictureTarget->get_gameObject()->get_activeSelf());
}

// Tab 2 shows its first panel over the second and clears the unit's stored new markers; the badge
// follows the record the window holds, until the next change display reads the cleared one.
TEST_F(UnitTrainingControlsTest, TabTwoShowsItsPanelAndClearsTheStoredNewMarkers)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    UnitStats stats = player->GetUnitStats(1);
    stats.flags[0] = true;
    stats.flags[2] = true;
    player->StoreUnitStats(1, stats);
    GameObject* root = window->get_gameObject();
    window->newMarkerBadge = NewObject("NewBadge", root);
    window->skillTabPanels = System::ArrayOf<GameObject*>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        window->skillTabPanels->At(i) = NewObject("SkillPanel", root);
        window->skillTabPanels->At(i)->SetActive(i == 1);
    }
    Select(1);
    EXPECT_TRUE(window->newMarkerBadge->get_activeSelf());
    window->SetTab(2);
    EXPECT_TRUE(window->skillTabPanels->At(0)->get_activeSelf());
    EXPECT_FALSE(window->skillTabPanels->At(1)->get_activeSelf());
    for (bool flag : player->GetUnitStats(1).flags)
        EXPECT_FALSE(flag);
    EXPECT_TRUE(window->newMarkerBadge->get_activeSelf());
    window->RefreshAll();
    EXPECT_FALSE(window->newMarkerBadge->get_activeSelf());
}
