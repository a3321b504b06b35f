// Window 15's equipment slots with items on: an item's grade frame, its enhancement level (text
// 20733 and the level, hidden at 0) and its star as the second icon (the numbered sprite of its
// stage byte, hidden at 0), against empty slots that hide both.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/features/entries/TrainingSpriteCache.h"
#include "tests/game/features/entries/UnitTrainingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::UI::Image;

// Adds cleanup for the two globals this test fills beyond the fixture's own, the sprite cache and
// the bag. A test here stores data first, then calls MakeWindow, hangs the equipment arrays on the
// window and calls Select, which does the drawing that gets checked.
class UnitTrainingEquipTest : public UnitTrainingFixture
{
protected:
    ~UnitTrainingEquipTest() override
    {
        // This body runs before the base destructor, whose ResetTraining covers neither the sprite
        // cache nor the bag; without these two calls both would carry over into the next test.
        UIAssetCache::Reset();
        BagMgr::DestroyInstance();
    }
};

std::string SpriteName(Image* image)
{
    // A missing sprite becomes the word "null", so a failed lookup shows up as a readable mismatch
    // instead of a null dereference.
    return image->get_sprite() == nullptr ? std::string("null") : image->get_sprite()->get_name()->ToUtf8();
}
} // namespace

TEST_F(UnitTrainingEquipTest, ItemsShowTheirFrameEnhancementAndStar)
{
    // Items 501 (kind 101, grade 3) and 502 (kind 110, grade 7: the default frame).
    auto* items = System::ArrayOf<ItemRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = static_cast<uint16_t>(501 + i);
        // Item 501 gets kind 101 and grade 3, item 502 kind 110 and grade 7. No frame is cached
        // for grade 7, and the table below expects grade_0 for it.
        items->At(i).type = i == 0 ? 101 : 110;
        items->At(i).grade = i == 0 ? 3 : 7;
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    // Row 0 is the main unit and needs no skills here: the empty list leaves its pairs zeroed.
    // Unit 1, in the next row, is the one shown.
    StoreRow(0, 3, 60, 0, {});
    StoreRow(1, 301, 20, 6, {10, 5, 5, 5});
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetUnitCount(2);
    // Unit 1 wears 501 (enhanced to 7, star 2) in slot 0 and 502 (neither) in slot 1.
    BagMgr* bag = BagMgr::get_Instance();
    for (int32_t i = 0; i < 2; ++i)
    {
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = static_cast<uint16_t>(501 + i);
        row.byteA = 1;
        row.byteC = 1;
        // byteD carries the enhancement level and byteE the star, so item 501 gets 7 and 2 and
        // item 502 gets 0 and 0, the values that must hide both marks.
        row.byteD = i == 0 ? 7 : 0;
        row.byteE = i == 0 ? 2 : 0;
        // The same record goes to the player data and to the bag under the same index, so that
        // index i means the same item in both.
        player->SetItemRow(i, row);
        bag->CreateAndPut(row, static_cast<uint16_t>(i));
    }
    // The stats are edited in a local variable and have to be stored back. The equip slots hold
    // item row indices (0 and 1), not the item ids 501 and 502.
    UnitStats stats = player->GetUnitStats(1);
    stats.equipSlots[0] = 0;
    stats.equipSlots[1] = 1;
    player->StoreUnitStats(1, stats);
    // With "+" as the prefix text, level 7 reads "+7".
    texts.Set(UnitTrainingWindow::kEnhanceText, "+");

    // The window pointer is null until this call, so the arrays below can only be attached after
    // it.
    MakeWindow();
    GameObject* root = window->get_gameObject();
    const int32_t n = UnitTrainingWindow::kEquipSlotCount;
    // The four arrays run in parallel: index h is the same equipment slot in each of them.
    window->equipLevelTexts = System::ArrayOf<TrainingText*>::New(n);
    window->equipIconImages = System::ArrayOf<Image*>::New(n);
    window->equipFrameImages = System::ArrayOf<Image*>::New(n);
    window->equipExtraIcons = System::ArrayOf<Image*>::New(n);
    for (int32_t h = 0; h < n; ++h)
    {
        window->equipLevelTexts->At(h) = NewObject("EquipLevel", root)->AddComponent<TrainingText>();
        GameObject* icon = NewObject("EquipIcon", root);
        // The size check at the end reads this RectTransform through the icon image.
        icon->AddComponent<NuvraEngine::RectTransform>();
        window->equipIconImages->At(h) = icon->AddComponent<Image>();
        window->equipFrameImages->At(h) = NewObject("EquipFrame", root)->AddComponent<Image>();
        window->equipExtraIcons->At(h) = NewObject("EquipExtra", root)->AddComponent<Image>();
    }
    // The grade frames and the star sprites, as the UI's sprite lists cache them.
    UISpriteSet set;
    // The star sprite's number is 250 plus the star, so star 2 needs num_252. The names must be
    // cached before Select draws the slots.
    CacheTrainingSprites(set, {"grade_0", "grade_3", "num_252"});
    for (int32_t h = 0; h < n; ++h)
    {
        // Level text and star start out visible, so a hidden one in an empty slot proves that the
        // window turned it off.
        window->equipLevelTexts->At(h)->get_gameObject()->SetActive(true);
        window->equipExtraIcons->At(h)->get_gameObject()->SetActive(true);
    }
    Select(1);

    struct Case
    {
        int32_t slot;
        const char* frame;
        const char* level;
        const char* star;
        // Expected icon width: 65 in the two filled slots, while the empty ones differ by slot, 64
        // in slot 2 and 40 in slot 8.
        float size;
    };
    // Null texts and sprites: hidden.
    const Case cases[] = {
        {0, "grade_3", "+7", "num_252", 65.0f},
        {1, "grade_0", nullptr, nullptr, 65.0f},
        {2, "grade_0", nullptr, nullptr, 64.0f},
        {8, "grade_0", nullptr, nullptr, 40.0f},
    };
    for (const Case& c : cases)
    {
        TrainingText* level = window->equipLevelTexts->At(c.slot);
        Image* extra = window->equipExtraIcons->At(c.slot);
        EXPECT_EQ(SpriteName(window->equipFrameImages->At(c.slot)), c.frame) << c.slot;
        EXPECT_EQ(level->get_gameObject()->get_activeSelf(), c.level != nullptr) << c.slot;
        // The text is compared only where it should be visible; what a hidden label still holds is
        // not part of the check.
        if (c.level != nullptr)
        {
            EXPECT_EQ(Text(level), c.level) << c.slot;
        }
        EXPECT_EQ(extra->get_gameObject()->get_activeSelf(), c.star != nullptr) << c.slot;
        if (c.star != nullptr)
        {
            EXPECT_EQ(SpriteName(extra), c.star) << c.slot;
        }
        EXPECT_EQ(window->equipIconImages->At(c.slot)->get_rectTransform()->get_sizeDelta().x, c.size) << c.slot;
    }
}
