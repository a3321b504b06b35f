// What window 28's slots and training panel show of their item and owner: the item's name and icon
// from its item group (item 1 in group 5: icon 50, name text 5005), the frames by the item's
// quality and the owner type's grade, the owner's portrait and badge, the grade colour of the
// owner's name, the graphics tinted with the item's colour, the placeholder's and decorations'
// sprites, the collect's tip with the item's name and the gain, and the model of the owner's skin.
// Unit 3 is of type 13 (grade 0, icon 7, models 61 and 62), with badge 2.
#include "engine/scripting/api/graphics/Sprite.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/ItemGroupTable.h"
#include "game/framework/ColorTable.h"
#include "game/ui/UIAssetCache.h"
#include "platform/runtime/GCHandle.h"
#include "tests/game/features/lineup/SlotItemTrainingFixture.h"
#include "tools/ui/UISpriteSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace
{
using namespace training_fixture;
using NuvraEngine::Color;
using NuvraEngine::Sprite;

bool SameColour(Color a, Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class SlotItemTrainingLooksTest : public SlotItemTrainingFixture
{
protected:
    SlotItemTrainingLooksTest() : spriteSet(std::make_unique<UISpriteSet>())
    {
        const char* names[] = {"icon_50",  "grade_1", "grade_3", "grade_0", "unit_7", "num_252", SlotItemTrainingWindow::kPlaceholderSprite,
                               SlotItemTrainingWindow::kDecorationSprites[0], SlotItemTrainingWindow::kDecorationSprites[1],
                               SlotItemTrainingWindow::kDecorationSprites[2]};
        auto* array = System::ArrayOf<Sprite*>::New(static_cast<int32_t>(std::size(names)));
        for (size_t i = 0; i < std::size(names); ++i)
        {
            UISpriteSpec spec;
            spec.name = names[i];
            spec.width = 8;
            spec.height = 8;
            Sprite* made = spriteSet->Add(spec);
            handles.push_back(Runtime::GCHandle::New(made));
            array->At(static_cast<int32_t>(i)) = sprites[names[i]] = made;
        }
        UIAssetCache::CacheSprites(array);

        const ItemGroupKeyRow keys[] = {{1, 0x0105}};
        AffinityTables::get_Instance()->StoreItemGroupKeys(keys, 1);
        ItemGroupRecord group{};
        group.key = 5;
        group.iconId = 50;
        group.nameTextId = 5005;
        ItemGroupTable::get_Instance()->StoreGroups(&group, 1);

        auto* types = System::ArrayOf<CharacterRow>::New(1);
        CharacterRow& type = types->At(0);
        type.Init(0);
        type.id = 13;
        type.grade = 0;
        type.iconNumber = 7;
        type.modelIds = System::ArrayOf<uint16_t>::New(2);
        type.modelIds->At(0) = 61;
        type.modelIds->At(1) = 62;
        DataMgr::get_Instance()->StoreCharacterRows(types);
        StoreUnit3(1);
    }
    ~SlotItemTrainingLooksTest() override
    {
        UIAssetCache::Reset();
        AffinityTables::DestroyInstance();
        ItemGroupTable::DestroyInstance();
        for (uint32_t handle : handles)
            Runtime::GCHandle::Free(handle);
    }

    static void StoreUnit3(uint16_t skin)
    {
        PlayerRow unit = PlayerDataMgr::get_Instance()->GetUnitRow(3);
        unit.status = 2;
        unit.SetSkinNumber(skin);
        PlayerDataMgr::get_Instance()->StoreUnit(3, unit);
    }

    static Sprite* SpriteOf(NuvraEngine::UI::Image* image) { return image == nullptr ? nullptr : image->get_sprite(); }

    std::unique_ptr<UISpriteSet> spriteSet;
    std::map<std::string, Sprite*> sprites;
    std::vector<uint32_t> handles;
};

// The filled slot shows its item group's name and icon, the quality's frame and colour on the name
// and every tinted graphic, the owner's name in its type's grade colour; the empty slot the frame
// outside the grades and grey tints; the panel the same item and the owner's portrait, frame and
// badge; the first show loads the placeholders' and decorations' sprites and keeps the empty
// slot's placeholder shown.
TEST_F(SlotItemTrainingLooksTest, TheItemGroupAndTheOwnersTypeDressTheSlotsAndThePanel)
{
    SlotItemTrainingWindow* window = LoadedWindow();
    const Color quality = ColorTable::GetGradeColor(3);
    const Color ownerGrade = ColorTable::GetGradeColor(1);
    ASSERT_FALSE(SameColour(quality, ownerGrade));

    const TrainingSlotView& filled = window->GetView(0);
    EXPECT_EQ(Shown(filled.itemName), "t5005");
    EXPECT_TRUE(SameColour(filled.itemName->get_color(), quality));
    EXPECT_EQ(SpriteOf(filled.itemIcon), sprites["icon_50"]);
    EXPECT_EQ(SpriteOf(filled.itemFrame), sprites["grade_3"]);
    for (NuvraEngine::UI::Graphic* tint : filled.tints)
    {
        ASSERT_NE(tint, nullptr);
        EXPECT_TRUE(SameColour(tint->get_color(), quality));
    }
    EXPECT_EQ(Shown(filled.ownerName), "t500");
    EXPECT_TRUE(SameColour(filled.ownerName->get_color(), ownerGrade)) << "type 13's grade 0, coloured as grade 1";

    const TrainingSlotView& empty = window->GetView(1);
    EXPECT_EQ(SpriteOf(empty.itemFrame), sprites["grade_0"]) << "the frame outside grades 1 to 5";
    const Color grey{153.0f / 255.0f, 153.0f / 255.0f, 153.0f / 255.0f, 1.0f};
    for (NuvraEngine::UI::Graphic* tint : empty.tints)
        EXPECT_TRUE(SameColour(tint->get_color(), grey));
    for (const TrainingSlotView* view : {&filled, &empty})
        EXPECT_EQ(SpriteOf(view->placeholder->GetComponent<NuvraEngine::UI::Image>()), sprites[SlotItemTrainingWindow::kPlaceholderSprite]);
    for (int32_t i = 0; i < SlotItemTrainingWindow::kDecorationCount; ++i)
        EXPECT_EQ(SpriteOf(window->GetDecoration(i)), sprites[SlotItemTrainingWindow::kDecorationSprites[i]]);

    window->OpenTrainingPanel(0);
    EXPECT_EQ(NextRequest(), "3/30: 3 98 0 0 99 0 0 100 0 0");
    EXPECT_EQ(Shown(window->GetPanelText(2)), "t5005");
    EXPECT_TRUE(SameColour(window->GetPanelText(0)->get_color(), ownerGrade));
    const char* panelSprites[SlotItemTrainingWindow::kPanelImageCount] = {"icon_50", "grade_3", "unit_7", "grade_1", "num_252"};
    for (int32_t i = 0; i < SlotItemTrainingWindow::kPanelImageCount; ++i)
        EXPECT_EQ(SpriteOf(window->GetPanelImage(i)), sprites[panelSprites[i]]) << SlotItemTrainingWindow::kPanelImageNames[i];
}

// A collect hides the placeholders as they were after the last refresh (the empty slot's stays
// shown), and its answer tips the item's name with the gain: kind 5's rate 1.04 x 150 x 1.5 = 234.
TEST_F(SlotItemTrainingLooksTest, ACollectRestoresThePlaceholdersAndTipsTheItemsNameWithTheGain)
{
    SlotItemTrainingWindow* window = LoadedWindow();
    texts.Set(SlotItemTrainingWindow::kCollectTipText, "%112&0% +%112&1%");
    const TrainingSlotView& filled = window->GetView(0);
    const TrainingSlotView& empty = window->GetView(1);
    ASSERT_FALSE(filled.placeholder->get_activeSelf());
    ASSERT_TRUE(empty.placeholder->get_activeSelf());
    filled.placeholder->SetActive(true);
    empty.placeholder->SetActive(false);
    window->Collect(0);
    EXPECT_EQ(NextRequest(), "4/51: 1");
    EXPECT_FALSE(filled.placeholder->get_activeSelf());
    EXPECT_TRUE(empty.placeholder->get_activeSelf());

    const int32_t before = tip->GetFloatQueueCount();
    window->OnCollectResult(2);
    EXPECT_EQ(window->GetLastGain(), 234);
    ASSERT_EQ(tip->GetFloatQueueCount(), before + 1);
    EXPECT_EQ(tip->GetFloatQueued(before)->ToUtf8(), "t5005 +234");
}

// The owner's model is the skin's model of its type; a skin of 0 or past the list the default
// model (0: the type's first), which the slot's model load is given.
TEST_F(SlotItemTrainingLooksTest, TheOwnersSkinPicksTheModelTheSlotLoads)
{
    const std::pair<uint16_t, uint16_t> cases[] = {{0, 0}, {1, 61}, {2, 62}, {3, 0}};
    for (const auto& [skin, model] : cases)
    {
        StoreUnit3(skin);
        EXPECT_EQ(SlotItemTrainingWindow::OwnerModelId(3), model) << "skin " << skin;
    }
    StoreUnit3(2);
    SlotItemTrainingWindow::SetStageHooks(RecordingStage());
    LoadedWindow();
    const std::vector<std::string>& calls = StageCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "load 0 13 model 62 at anchor"), calls.end());
}
} // namespace
