// The member upgrade page over the collection: a material held 5 times added one unit a call, one
// held 6 times offering the units still useful (the favoured entry's percentage counted in whole
// hundreds), nothing past the top stage or for an entry not owned, the current bar hidden once
// the preview passes a stage, and the steps coloured by the stage reached.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CollectionTables.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/collection/CollectionMgr.h"
#include "game/features/collection/views/MemberUpgradePage.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;

namespace
{
// Entries 1 and 2 (role 40 + id), steps of 10, 20, 30 and 40 experience (100 in all).
void StoreMemberTables()
{
    // Zeroed records are filled in place through references into the arrays. The experience
    // thresholds are per step and add up, so stage 1 is reached at 10, stage 2 at 30, stage 3 at
    // 60 and stage 4 at 100. The cases below rely on these sums.
    auto* entries = System::ArrayOf<CollectionEntryRecord>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        CollectionEntryRecord& entry = entries->At(i);
        entry = CollectionEntryRecord{};
        entry.id = static_cast<uint8_t>(i + 1);
        entry.order = static_cast<uint8_t>(i + 1);
        entry.ownedFlag = static_cast<uint16_t>(301 + i);
        entry.roleId = static_cast<uint16_t>(41 + i);
        entry.steps = System::ArrayOf<CollectionStep>::New(4);
        for (int32_t s = 0; s < 4; ++s)
        {
            // Step s gives attribute 3 at 10 * (s + 1), and from step 1 on attribute 5 at 2, behind
            // an empty place.
            auto* bonuses = System::ArrayOf<CollectionBonus>::New(3);
            bonuses->At(0) = CollectionBonus{3, static_cast<uint16_t>(10 * (s + 1))};
            // The empty place carries the value 9 on purpose: attribute 0 marks it as empty,
            // whatever its value. Code that tested the value instead would print an extra line.
            bonuses->At(1) = CollectionBonus{0, 9};
            bonuses->At(2) = CollectionBonus{static_cast<uint8_t>(s > 0 ? 5 : 0), 2};
            entry.steps->At(s) = CollectionStep{static_cast<uint16_t>(10 * (s + 1)), static_cast<uint8_t>(s + 1), bonuses};
        }
    }
    // The table singleton is destroyed by Reset, so this function has to run again after each
    // Reset before a page is shown.
    CollectionTables::get_Instance()->StoreEntries(entries);
}

// Builds a material stack with fixed instance and item ids. The favoured argument names the entry
// that gets the percentage: 1 is the entry the tests show, so passing 2 makes the percentage
// irrelevant to it.
FeedMaterial PageMaterial(uint8_t owned, uint8_t favoured, uint16_t exp, uint16_t percent)
{
    FeedMaterial material{};
    material.instanceId = 1;
    material.itemId = 700;
    material.entryId = favoured;
    material.owned = owned;
    material.expPerUnit = exp;
    material.samePercent = percent;
    return material;
}

// Builds the page by hand from bare widgets and gives each test fresh singletons. Tests reach the
// page through its public widgets and methods, and the collection through Collection().
class MemberUpgradePageTest : public ApiTest
{
protected:
    MemberUpgradePageTest()
    {
        // Earlier tests may have left singletons behind, so they are dropped before the tables are
        // stored. The other order would destroy the new tables.
        Reset();
        StoreMemberTables();
        GameObject* root = NewObject("MemberPage");
        page = Runtime::New<MemberUpgradePage>();
        page->root = root;
        page->currentBar = NewObject("CurrentBar")->AddComponent<NuvraEngine::UI::Slider>();
        page->previewBar = NewObject("PreviewBar")->AddComponent<NuvraEngine::UI::Slider>();
        page->levelText = NewObject("Level")->AddComponent<NuvraEngine::UI::Text>();
        page->experienceText = NewObject("Exp")->AddComponent<NuvraEngine::UI::Text>();
        page->feedButton = NewObject("Feed")->AddComponent<NuvraEngine::UI::Selectable>();
        // Four step widgets, matching the four steps that StoreMemberTables gives each entry.
        page->steps = System::ArrayOf<MemberStepWidgets*>::New(4);
        for (int32_t s = 0; s < 4; ++s)
        {
            page->steps->At(s) = Runtime::New<MemberStepWidgets>();
            page->steps->At(s)->pointsText = NewObject("Points")->AddComponent<NuvraEngine::UI::Text>();
            page->steps->At(s)->attributeText = NewObject("Attributes")->AddComponent<NuvraEngine::UI::Text>();
        }
        // Runs after the widgets are assigned. The model root is still null here, so the effect
        // test sets one and calls Init again.
        page->Init();
    }
    ~MemberUpgradePageTest() override { Reset(); }
    // Static and free of page state, so the constructor, the destructor and the loop over cases
    // can all call it. It leaves no tables, so StoreMemberTables has to follow before entries are
    // used again.
    static void Reset()
    {
        CollectionMgr::DestroyInstance();
        CollectionTables::DestroyInstance();
        BagMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    // Fetched on each use instead of being kept, because Reset destroys the instance and a stored
    // pointer would dangle.
    static CollectionMgr* Collection() { return CollectionMgr::get_Instance(); }
    // Entry 1 owned with the experience, shown, with the material as its only one.
    void ShowWith(uint16_t experience, const FeedMaterial& material)
    {
        // Ownership has to be in place before Show, since showing an entry that is not owned
        // leaves the page as it was.
        CollectionMgr::SetExperience(1, experience);
        Collection()->AddOwned(1);
        page->Show(true, 1);
        Collection()->AddMaterial(material);
    }
    // A text that was never set is null, and it is read as an empty string here so that a
    // comparison fails plainly instead of crashing.
    static std::string TextOf(NuvraEngine::UI::Text* text)
    {
        return text->get_text() != nullptr ? text->get_text()->ToUtf8() : std::string();
    }

    MemberUpgradePage* page = nullptr;
};
} // namespace

TEST_F(MemberUpgradePageTest, MaterialsAreAddedOneByOneOrOfferTheUnitsStillUseful)
{
    // The useful units are the missing experience divided by the gain of a unit, rounded up, then
    // limited to what is held. At 75 with 10 a unit, 25 / 10 gives 3. At 150 percent the gain
    // stays 10, so still 3, where a gain of 15 would give 2. At 250 percent it is 20, so 2, where
    // 25 would give 1.
    struct Case
    {
        const char* what;
        uint16_t experience;
        FeedMaterial material;
        uint8_t selectedAfterOneAdd;
        int32_t usefulUnits;
    } cases[] = {
        // 100 needed in all; from 0 with 10 a unit, 10 units would still count.
        {"held 5: one unit a call", 0, PageMaterial(5, 2, 10, 100), 1, 5},
        {"held 6: the dialog, bounded by what is held", 0, PageMaterial(6, 2, 10, 100), 0, 6},
        {"held 6: bounded by the units still useful", 75, PageMaterial(6, 2, 10, 100), 0, 3},
        {"favoured at 150: counted once", 75, PageMaterial(6, 1, 10, 150), 0, 3},
        {"favoured at 250: counted twice", 75, PageMaterial(6, 1, 10, 250), 0, 2},
        {"at the top stage: nothing", 100, PageMaterial(5, 2, 10, 100), 0, 0},
    };
    for (const Case& c : cases)
    {
        // Ownership, materials and selections live in the singletons. Without a reset, material 0
        // would still be the first case's and its selected count would carry over.
        Reset();
        StoreMemberTables();
        ShowWith(c.experience, c.material);
        ASSERT_EQ(page->GetCurrentKey(), 1) << c.what;
        // Read before the add, so the number is the one for a material with nothing selected yet.
        EXPECT_EQ(page->GetUsefulUnits(0), c.usefulUnits) << c.what;
        // With 5 held this selects a unit at once. With 6 held the count stays 0, because the
        // amount is left to the number dialog.
        page->AddMaterial(0);
        EXPECT_EQ(Collection()->GetMaterialAt(0).selected, c.selectedAfterOneAdd) << c.what;
    }
}

TEST_F(MemberUpgradePageTest, OneByOneUpToWhatIsHeldThenClearedAndTheBarsFollowThePreview)
{
    // Two units of 4 on top of 5 experience: 9 after the first stays below the threshold of 10,
    // and 13 after the second passes it with 3 left over towards the next 20.
    ShowWith(5, PageMaterial(2, 2, 4, 100));
    EXPECT_EQ(TextOf(page->levelText), "Lv.0");
    EXPECT_EQ(TextOf(page->experienceText), "5/10");
    page->AddMaterial(0);
    EXPECT_TRUE(page->currentBar->get_gameObject()->get_activeSelf()) << "9 of 10: the same stage";
    page->AddMaterial(0);
    // A third call with only 2 held, which has to leave the selection and the preview at 13.
    page->AddMaterial(0);
    EXPECT_EQ(Collection()->GetMaterialAt(0).selected, 2) << "no more than held";
    EXPECT_EQ(page->GetPreviewLevel(), 1);
    EXPECT_EQ(TextOf(page->experienceText), "3/20") << "13: into the second step";
    EXPECT_FALSE(page->currentBar->get_gameObject()->get_activeSelf()) << "the preview passed a stage";
    // Drops both units at once, so the preview falls from 13 back to the real 5 experience and the
    // current bar returns.
    page->ClearMaterial(0);
    EXPECT_EQ(Collection()->GetMaterialAt(0).selected, 0);
    EXPECT_EQ(page->GetPreviewLevel(), 0);
    EXPECT_TRUE(page->currentBar->get_gameObject()->get_activeSelf());

    // The number dialog's answer adds to the material it was opened for.
    page->AddSelectedCount(2);
    // The call names no material, yet the two units land on material 0, which was at 0 after the
    // clear.
    EXPECT_EQ(Collection()->GetMaterialAt(0).selected, 2);
}

TEST_F(MemberUpgradePageTest, ShowingAnEntryNotOwnedChangesNothingAndTheTopStageLocksTheFeed)
{
    // Entry 2 is in the tables but not owned, so the refusal comes from ownership and not from a
    // missing record.
    page->Show(true, 2);
    EXPECT_EQ(page->GetCurrentKey(), 0);
    EXPECT_EQ(page->GetShownLine(), -1);

    // 30 is exactly 10 + 20, the boundary at which stage 2 counts as reached and stage 3 is still
    // open.
    ShowWith(30, PageMaterial(5, 2, 10, 100));
    EXPECT_TRUE(page->feedButton->get_interactable());
    // Step widgets are indexed from 0, so index 1 is stage 2 and index 2 is stage 3, the two sides
    // of the boundary.
    const NuvraEngine::Color reached = page->steps->At(1)->pointsText->get_color();
    const NuvraEngine::Color open = page->steps->At(2)->pointsText->get_color();
    // Colour channels are floats from 0 to 1. Scaling by 255 with a tolerance of 0.5 compares them
    // as byte values, and the red channel alone tells the two colours apart.
    EXPECT_NEAR(reached.r * 255.0f, 247.0f, 0.5f) << "stage 2 of 4 reached";
    EXPECT_NEAR(open.r * 255.0f, 153.0f, 0.5f);
    // The points text is the stage number and not the threshold, which would be 40 for this step.
    EXPECT_EQ(TextOf(page->steps->At(3)->pointsText), "4");
    // Each step's attributes, the empty places left out, one a line.
    auto line = [](int32_t kind, int32_t value) {
        // The expected text is built with the same name and value helpers of GameUtil, so only the
        // layout is fixed here: name, plus sign, value and a line break after each attribute, the
        // last one included.
        return GameUtil::GetAttributeName(kind)->ToUtf8() + "+" + GameUtil::FormatAttributeValue(kind, value, false, 1)->ToUtf8() + "\n";
    };
    // Step 0 has two empty places, with the values 9 and 2, and neither may leave a line or a
    // blank one.
    EXPECT_EQ(TextOf(page->steps->At(0)->attributeText), line(3, 10));
    EXPECT_EQ(TextOf(page->steps->At(2)->attributeText), line(3, 30) + line(5, 2));

    // Setting the experience goes to the collection only. The page is told to read it again by
    // Refresh, and 100 is the sum of all steps.
    CollectionMgr::SetExperience(1, 100);
    page->Refresh();
    EXPECT_FALSE(page->feedButton->get_interactable());
}

TEST_F(MemberUpgradePageTest, TheUpgradeEffectDropsAndLiftsTheModelThenStopsAndPutsItBack)
{
    // The hooks are lambdas without captures, so what they share with the test has to be static.
    // Static data outlives the test, hence the clear before use.
    static std::vector<std::string> s_Effects;
    s_Effects.clear();
    static System::Object* s_Handle = nullptr;
    s_Handle = Runtime::New<System::Object>();
    MemberUpgradePage::SetEffectHooks(
        [](int32_t kind, uint16_t effect, bool loop, NuvraEngine::Transform* parent) -> System::Object* {
            // Each start is logged as one string with kind, effect number, looping and parent
            // name, so a single comparison checks the arguments, the number of calls and their
            // order.
            s_Effects.push_back("play " + std::to_string(kind) + " " + std::to_string(effect) + (loop ? " loop " : " once ") +
                                (parent != nullptr ? parent->get_gameObject()->get_name()->ToUtf8() : "none"));
            return s_Handle;
        },
        [](System::Object* handle) { s_Effects.push_back(handle == s_Handle ? "stop" : "stop another"); });
    page->modelRoot = NewObject("ModelRoot");
    page->modelRoot->get_transform()->set_localPosition(NuvraEngine::Vector3{4.0f, 100.0f, 2.0f});
    // Init records the model's position as its resting place, here a height of 100. The model is
    // then moved to 60, so that a return to the recorded place can be told from a return to where
    // the effect began.
    page->Init();
    page->modelRoot->get_transform()->set_localPosition(NuvraEngine::Vector3{4.0f, 60.0f, 2.0f});

    page->PlayUpgradeEffect();
    EXPECT_EQ(s_Effects, (std::vector<std::string>{"play 0 24 loop MemberPage"}));
    auto y = [this] { return page->modelRoot->get_transform()->get_localPosition().y; };
    // Tweens are advanced by hand, so the checks fall at exact times: 0.5, 0.7, 0.75 and 0.81
    // seconds after the start.
    DG::Tweening::DOTween::ManualUpdate(0.0f);
    DG::Tweening::DOTween::ManualUpdate(0.5f);
    EXPECT_NEAR(y(), 0.0f, 0.01f) << "dropped over half a second";
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_NEAR(y(), 0.0f, 0.01f) << "held";
    DG::Tweening::DOTween::ManualUpdate(0.05f);
    EXPECT_GT(y(), 100.0f) << "jumping up";
    // At 0.75 seconds the effect is still running: only the start is logged, although the model is
    // already above its resting height.
    EXPECT_EQ(s_Effects.size(), 1u);
    // By 0.81 seconds the sequence has ended, and the stop has to come once and with the handle
    // that the play hook returned.
    DG::Tweening::DOTween::ManualUpdate(0.06f);
    EXPECT_EQ(s_Effects, (std::vector<std::string>{"play 0 24 loop MemberPage", "stop"}));
    EXPECT_EQ(page->modelRoot->get_transform()->get_localPosition(), (NuvraEngine::Vector3{4.0f, 100.0f, 2.0f}))
        << "back where Init found it";
    // The hooks belong to the class and not to this page, so they are removed to keep later tests
    // from calling these lambdas.
    MemberUpgradePage::SetEffectHooks(nullptr, nullptr);
}
