// Window 15 in the scene: showing a unit loads the type's model of the unit's skin into the scene
// slot of the pager's line (mod 3), under that line's holder (a skin of 0 or past the type's
// models the default model; without a loader nothing loads; hiding the window releases the
// models); each training step floats the slot's gain text from its anchor and plays the training
// effect under the slot while the pager stands still; an equipment change rebuilds the main
// actor's model; the stat changes float from their anchor.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "engine/ui/Image.h"
#include "game/data/records/SkillRow.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/game/data/AttributeFixtures.h"
#include "tests/game/features/entries/UnitTrainingFixture.h"
#include "tests/support/ScannedRows.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct TrainingModelLoad
{
    int32_t slot;
    NuvraEngine::Transform* parent;
    uint16_t modelId;
};
std::vector<TrainingModelLoad> s_TrainingModels;
struct TrainingEffectPlayed
{
    int32_t kind;
    uint16_t id;
    NuvraEngine::Transform* parent;
};
std::vector<TrainingEffectPlayed> s_TrainingEffects;
int32_t s_TrainingClears = 0;
int32_t s_ActorRefreshes = 0;

void CountTrainingClear() { ++s_TrainingClears; }
void CountActorRefresh() { ++s_ActorRefreshes; }

System::Collections::IEnumerator* RecordTrainingModel(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId)
{
    s_TrainingModels.push_back({slot, parent, modelId});
    return nullptr;
}

System::Object* RecordTrainingEffect(int32_t kind, uint16_t id, bool, NuvraEngine::Transform* parent, NuvraEngine::Vector3)
{
    s_TrainingEffects.push_back({kind, id, parent});
    return nullptr;
}

// Type 301 with the models 60, 70 and 80; row 0 the main unit.
class UnitTrainingSceneTest : public UnitTrainingFixture
{
protected:
    UnitTrainingSceneTest()
    {
        s_TrainingModels.clear();
        s_TrainingEffects.clear();
        s_TrainingClears = 0;
        s_ActorRefreshes = 0;
        CharacterRow type{};
        type.Init(0);
        type.id = 301;
        for (int32_t i = 0; i < 3; ++i)
            type.modelIds->At(i) = static_cast<uint16_t>(60 + 10 * i);
        DataMgr::get_Instance()->StoreCharacterRows(LoadedRows<CharacterRow>("DataTable07", {type}));
        StoreRow(0, 3, 60, 0, {});
        PlayerDataMgr::get_Instance()->SetUnitCount(2);
        MakeWindow();
        UnitTrainingWindow::SetSceneHooks({&RecordTrainingModel, &RecordTrainingEffect, &CountTrainingClear, &CountActorRefresh});
    }
    ~UnitTrainingSceneTest() override { UnitTrainingWindow::SetSceneHooks({}); }
};
} // namespace

TEST_F(UnitTrainingSceneTest, TheUnitsSkinModelLoadsUnderItsLinesHolder)
{
    // Holders for lines 0 to 2, as the pager's items report them.
    NuvraEngine::Transform* holders[3] = {};
    for (int32_t line = 0; line < 3; ++line)
    {
        holders[line] = NewObject("PagerItem")->get_transform();
        window->OnFillPagerItem(line, holders[line]);
    }
    struct Case
    {
        uint16_t skin;
        uint16_t model;
    };
    for (const Case& c : {Case{2, 70}, Case{1, 60}, Case{3, 80}, Case{0, 0}, Case{4, 0}})
    {
        StoreRow(1, 301, 20, 6, {10, 5, 5, 5});
        PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(1);
        row.SetSkinNumber(c.skin);
        PlayerDataMgr::get_Instance()->StoreUnit(1, row);
        s_TrainingModels.clear();
        Select(1);
        const int32_t line = EntryListMgr::get_Instance()->IndexOfRow(1);
        ASSERT_EQ(s_TrainingModels.size(), 1u) << c.skin;
        EXPECT_EQ(s_TrainingModels[0].modelId, c.model) << c.skin;
        EXPECT_EQ(s_TrainingModels[0].slot, line % 3) << c.skin;
        EXPECT_EQ(s_TrainingModels[0].parent, holders[line % 3]) << c.skin;
    }
    // Hiding the window releases the models.
    window->OnVisible(false);
    EXPECT_EQ(s_TrainingClears, 1);
    // Without a loader nothing loads.
    UnitTrainingWindow::SetSceneHooks({});
    s_TrainingModels.clear();
    Select(1);
    EXPECT_TRUE(s_TrainingModels.empty());
}

TEST_F(UnitTrainingSceneTest, EachTrainingStepFloatsTheGainTextAndPlaysTheEffectUnderTheSlot)
{
    // Skills 11 to 14 with the gain texts 7011 ...; unit 1 trains with plenty of resource B.
    ScannedRows<SkillRow> skills;
    for (uint16_t id = 11; id <= 14; ++id)
    {
        SkillRow skill{};
        skill.Init(0);
        skill.id = id;
        skill.extraText = 7000u + id;
        skills.push_back(skill);
    }
    DataMgr::get_Instance()->StoreSkillRows(LoadedRows<SkillRow>("DataTable09", skills));
    StoreRow(1, 301, 20, 6, {10, 5, 5, 5});
    PlayerDataMgr::get_Instance()->SetResourceAmount(UnitTrainingWindow::kTrainResource, 1000000);
    NuvraEngine::GameObject* root = window->get_gameObject();
    window->slotGainAnchors = System::ArrayOf<NuvraEngine::Transform*>::New(UnitTrainingWindow::kSlotCount);
    window->slotEffectAnchors = System::ArrayOf<NuvraEngine::Transform*>::New(UnitTrainingWindow::kSlotCount);
    for (int32_t i = 0; i < UnitTrainingWindow::kSlotCount; ++i)
    {
        window->slotGainAnchors->At(i) = NewObject("Gain", root)->get_transform();
        window->slotGainAnchors->At(i)->set_localPosition(NuvraEngine::Vector3{100.0f * static_cast<float>(i), 50.0f, 0.0f});
        window->slotEffectAnchors->At(i) = NewObject("Effect", root)->get_transform();
    }
    NuvraEngine::Behaviour* scroll = NewObject("PagerScroll", root)->AddComponent<NuvraEngine::UI::Image>();
    window->pagerScroll = scroll;
    Select(1);
    FloatTextMgr* texts = FloatTextMgr::get_Instance();
    texts->ClearTexts();

    // The press is the first step, 0.25 s held the second; each floats slot 2's gain text in
    // orange from its anchor and plays effect 10 under its effect anchor.
    window->OnSlotPressed(NewObject(UnitTrainingWindow::kSlotNames[2]));
    EXPECT_FALSE(scroll->get_enabled());
    window->StepHold(0.25f, true);
    ASSERT_EQ(window->GetHeldLevels(), 2);
    ASSERT_EQ(texts->GetPendingTextCount(), 2);
    for (int32_t step = 0; step < 2; ++step)
    {
        FloatTextItem* item = texts->TakeText();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Caption->ToUtf8(), "t7013") << step;
        EXPECT_FLOAT_EQ(item->StartPosition.x, 200.0f) << step;
        EXPECT_FLOAT_EQ(item->StartPosition.y, 50.0f) << step;
        EXPECT_FLOAT_EQ(item->Colour.g, 118 / 255.0f) << step;
    }
    ASSERT_EQ(s_TrainingEffects.size(), 2u);
    for (const TrainingEffectPlayed& played : s_TrainingEffects)
    {
        EXPECT_EQ(played.kind, UnitTrainingWindow::kTrainEffectKind);
        EXPECT_EQ(played.id, UnitTrainingWindow::kTrainEffect);
        EXPECT_EQ(played.parent, window->slotEffectAnchors->At(2));
    }
    // The release sends the levels and lets the pager scroll again.
    window->StepHold(0.0f, false);
    EXPECT_EQ(window->GetHoldState(), UnitTrainingWindow::kHoldSent);
    EXPECT_TRUE(scroll->get_enabled());

    // An equipment change rebuilds the main scene actor's model (a training step does not).
    EXPECT_EQ(s_ActorRefreshes, 0);
    window->OnAutoEquipClick();
    EXPECT_EQ(s_ActorRefreshes, 1);

    // The stat changes float from their anchor.
    texts->ClearTexts();
    window->statTextAnchor = NewObject("StatAnchor", root);
    window->statTextAnchor->get_transform()->set_localPosition(NuvraEngine::Vector3{0.0f, 120.0f, 0.0f});
    UnitStats before{};
    UnitStats after{};
    after.values.attr7 = 250;
    window->ShowStatChanges(before, after);
    FloatTextItem* item = texts->TakeText();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Caption->ToUtf8(), "t20047+250");
    EXPECT_FLOAT_EQ(item->StartPosition.y, 120.0f);
}
