// Window 88's class: its numbered widgets and their setters (texts, images, slots, buttons; an
// index without a widget does nothing), the two list slots bound from their roots (an inactive
// root activated first, a missing part raising after the fields written so far), the marker on
// the first active item of the fixed name, the manager's and the prize track's hooks reaching the
// loaded window (its image slots' colours and effects), the prize track's, the dual reward's and
// the fund's pages, and
// the level offers (kind 7) styling and filling it; the fills of the reward rows and options
// (line 0, geometry by display mode, material tints, states and one click listener).
#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/scripting/api/math/Mathf.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/ActivityRow.h"
#include "game/framework/CoroutineMgr.h"
#include "game/data/records/ModelRow.h"
#include "game/ui/CoroutineUtil.h"
#include "engine/ui/RawImage.h"
#include "game/features/activities/IActivityHandler.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/PackOfferActivity.h"
#include "game/features/activities/Window88Entry.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/GCHandle.h"
#include "tests/game/framework/EchoTextSource.h"
#include "game/ui/IListItem.h"
#include "game/ui/UIMgr.h"
#include "game/ui/effects/GradientColor.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/activities/views/ActivityOptionView.h"
#include "game/features/activities/views/ActivityRowView.h"
#include "game/features/activities/views/ActivitySlotView.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/activities/PrizeTrackActivity.h"
#include "game/features/activities/DualRewardActivity.h"
#include "game/features/activities/RewardRowActivity.h"
#include "game/data/tables/PreviewRowTable.h"
#include "game/features/achievements/AchievementMgr.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/scene/SceneHandlers.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/startup/ActivityWiring.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"
#include "tests/game/features/activities/Window88RowFixture.h"
#include "tests/support/ScannedRows.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <tuple>
#include <string>
#include <vector>

using NuvraEngine::Color;
using NuvraEngine::GameObject;
using NuvraEngine::UI::Button;
using NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

namespace
{
// The log of line numbers the test rows were asked to draw, in call order. It lives as long as the
// process, so the fixture's constructor empties it, and a test that wants the fills of one call
// alone clears it just before that call.
std::vector<int32_t>& RowFills()
{
    static std::vector<int32_t> fills;
    return fills;
}

class Window88TestRow : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override { RowFills().push_back(index); }
    GameObject* GetGameObject() override { return get_gameObject(); }
    static void RegisterClass(Runtime::ClassBuilder<Window88TestRow>& builder) { builder.Implements<IListItem>(); }
};

// The click total is kept outside ClickCounter because each Counter() call makes a new target
// object. Clicks that reach different targets still add up here, so a listener that was added
// instead of replaced shows as a higher total.
int s_Clicks = 0;

class ClickCounter : public System::Object
{
public:
    void Click() { ++s_Clicks; }
    static void RegisterClass(Runtime::ClassBuilder<ClickCounter>&) {}
};

// A null string and an empty one both come back as "", so a check against "" does not tell them
// apart. The text component itself must exist, since it is read without a check.
std::string TextOf(UIText* text)
{
    return text->get_text() != nullptr ? text->get_text()->ToUtf8() : std::string();
}

// The base fixture of the window tests. It builds a small window by hand with six texts, seven
// images, one button and one item slot. Fixtures for pages that need more widgets derive from it,
// add them in their own constructors and call InitWidgets again.
class ActivityWindowTest : public UIScriptTest
{
protected:
    ActivityWindowTest()
    {
        // The window's classes are registered before the constructor adds the first component of
        // them further down.
        RegisterWindow88Classes();
        RegisterActivityWindowClasses();
        // A UI manager another test left behind keeps its windows.
        UIMgr::ResetStatics();
        // The fixture is constructed anew for each test, while the two test classes are to be
        // registered once in the process. The static flag lets only the first construction do it.
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
            Runtime::RegisterClass<Window88TestRow, NuvraEngine::MonoBehaviour>(tests, "Tests", "Window88TestRow");
            Runtime::RegisterClass<ClickCounter, System::Object>(tests, "Tests", "ClickCounter");
        }
        // The row's script, so that its component survives the pool's cloning.
        script = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<Window88TestRow>())->GetInstanceID();
        // Taken before InstallView replaces the view, so that the destructor can put back exactly
        // what was there. Swapping the two steps would save the view installed here instead.
        savedView = Window88Mgr::GetView();
        // The window's view as the game's start-up installs it, whatever a test before this one
        // left (an emptied view has no model slot to show a page's model under).
        ActivityWindow::InstallView();
        // Both logs are process-wide and still hold what the previous test left in them.
        RowFills().clear();
        s_Clicks = 0;
        canvas = MakeCanvas("Canvas");
        GameObject* root = MakeElement("Wi088Activity", canvas, 0, 0, 400, 400);
        for (int32_t i = 1; i <= 6; ++i)
            MakeElement(("Text" + std::to_string(i)).c_str(), root, 0, 0, 100, 20)->AddComponent<UIText>();
        // The images sit one level deeper than the texts, inside a group object. Image 7 is still
        // found by its number, so the lookup cannot be limited to the window's direct children.
        GameObject* group = MakeElement("Images", root, 0, 0, 100, 100);
        for (int32_t i = 1; i <= 7; ++i)
            MakeElement(("Image" + std::to_string(i)).c_str(), group, 0, 0, 10, 10)->AddComponent<Image>();
        GameObject* button = MakeElement("Button1", root, 0, 0, 80, 30);
        button->AddComponent<Image>();
        // The button's image is assigned by hand. The sprite check reads get_image()->get_sprite()
        // straight through, so it needs an image to be there.
        button->AddComponent<Button>()->set_image(button->GetComponent<Image>());
        MakeElement("Label", button, 0, 0, 80, 30)->AddComponent<UIText>();
        GameObject* slot = MakeElement("Slot1", root, 0, 0, 60, 60);
        // The slot's button starts disabled so that the later check can show that setting a click
        // listener enables it.
        slot->AddComponent<Button>()->set_enabled(false);
        for (const char* part : {"Icon", "Frame", "Mark"})
            MakeElement(part, slot, 0, 0, 60, 60)->AddComponent<Image>();
        MakeElement("Count", slot, 0, 0, 60, 20)->AddComponent<UIText>();
        // The busy overlay starts hidden. The prize track test relies on that when it expects the
        // overlay to stay hidden while no window is loaded.
        MakeElement(ActivityWindow::kBusyName, root, 0, 0, 400, 400)->SetActive(false);
        window = root->AddComponent<ActivityWindow>();
        // Run last, once the named children exist. Widgets created after this call are not known
        // to the window until InitWidgets is called again, which is what the derived fixtures do.
        window->InitWidgets();
    }

    ~ActivityWindowTest() override
    {
        Window88Mgr::SetView(savedView);
        UIMgr::ResetStatics();
        // The script is looked up by its instance id and destroyed only if the lookup still finds
        // an object, so nothing goes wrong here when it has already gone.
        if (Nuvra::Object* object = Nuvra::Object::IDToPointer(script))
            DestroyObjectHighLevel(object);
    }

    // An area: root, its list child with a pool of `rows` rows, and the detail object.
    GameObject* MakeArea(const char* name, int32_t rows, bool withDetail = true)
    {
        // The detail object hangs below the list child, not below the area itself. Leaving it out
        // gives an area whose list can be bound but whose detail part is missing, which the
        // failing bind needs.
        GameObject* area = MakeElement(name, canvas, 0, 0, 300, 300);
        GameObject* listObject = MakeElement(ActivityWindow::kListChildName, area, 0, 0, 300, 300);
        GameObject* row = MakeElement("Row", listObject, 0, 0, 300, 40);
        row->AddComponent<Window88TestRow>();
        listObject->AddComponent<LoopScrollList>()->Configure(row, rows);
        if (withDetail)
            MakeElement(ActivityWindow::kDetailPath, listObject, 0, 0, 50, 50)->AddComponent<UIText>();
        return area;
    }

    // Each call returns a new delegate with a new target. Setting two of them on one widget
    // therefore tells replacing from adding, because the second is never equal to the first.
    NuvraEngine::Events::EngineAction* Counter()
    {
        return static_cast<NuvraEngine::Events::EngineAction*>(System::Delegate::Of<&ClickCounter::Click>(
            Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), Runtime::New<ClickCounter>()));
    }

    GameObject* canvas = nullptr;
    ActivityWindow* window = nullptr;
    Window88View savedView{};
    // An instance id instead of a pointer, so the destructor can ask whether the script still
    // exists before it destroys it.
    int32_t script = 0;
};
} // namespace

// Checks both ends of the numbering: text 6 exists, while 0 and 7 give null. Writing to text 9
// must pass quietly, and the text written just before it must still be there afterwards.
TEST_F(ActivityWindowTest, TextsAndImagesAreAddressedFromOne)
{
    ASSERT_NE(window->GetText(6), nullptr);
    EXPECT_EQ(window->GetText(7), nullptr);
    EXPECT_EQ(window->GetText(0), nullptr);
    EXPECT_NE(window->GetImage(7), nullptr);
    window->SetText(3, System::String::NewUtf8("Goods"));
    window->SetText(9, System::String::NewUtf8("nowhere"));
    EXPECT_EQ(TextOf(window->GetText(3)), "Goods");
    window->SetTextColor(1, Color{247 / 255.0f, 242 / 255.0f, 83 / 255.0f, 1.0f});
    EXPECT_FLOAT_EQ(window->GetText(1)->get_color().g, 242 / 255.0f);

    // `arguments` says how many arguments the call passes; the other members are the values
    // expected afterwards, so a row with fewer arguments also states the defaults.
    struct Style
    {
        int32_t arguments;
        int32_t size, alignment;
        float spacing;
    };
    // The order of the rows proves that defaults are really written. The first leaves spacing 1.0,
    // so the three-argument call has to bring it back to 0.5. The second leaves alignment 4, so
    // the two-argument call has to bring it back to 0.
    const Style styles[] = {{4, 22, 4, 1.0f}, {3, 36, 4, 0.5f}, {2, 20, 0, 0.5f}};
    for (const Style& s : styles)
    {
        if (s.arguments == 4)
            window->SetTextStyle(5, s.size, s.alignment, s.spacing);
        else if (s.arguments == 3)
            window->SetTextStyle(5, s.size, s.alignment);
        else
            window->SetTextStyle(5, s.size);
        EXPECT_EQ(window->GetText(5)->get_fontSize(), s.size) << s.arguments;
        EXPECT_EQ(static_cast<int32_t>(window->GetText(5)->get_alignment()), s.alignment) << s.arguments;
        EXPECT_FLOAT_EQ(window->GetText(5)->get_lineSpacing(), s.spacing) << s.arguments;
    }

    window->SetImageColor(6, Color{1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(window->GetImage(6)->get_color().g, 0.0f);
    NuvraEngine::Transform* rotated = window->GetImage(3)->get_transform();
    // Axis 1 is x and axis 3 is z. The second call must keep the angle set by the first, which is
    // why x is still 30 after z became 180. Axis 4 does not exist, so its 90 degrees must not show
    // up anywhere, y included.
    window->SetImageRotation(3, 1, 30.0f);
    window->SetImageRotation(3, 3, 180.0f);
    window->SetImageRotation(3, 4, 90.0f);
    EXPECT_NEAR(rotated->get_localEulerAngles().x, 30.0f, 0.01f);
    EXPECT_NEAR(rotated->get_localEulerAngles().z, 180.0f, 0.01f);
    EXPECT_NEAR(rotated->get_localEulerAngles().y, 0.0f, 0.01f);
    window->SetImageActive(6, false);
    EXPECT_FALSE(window->GetImage(6)->get_gameObject()->get_activeSelf());
}

TEST_F(ActivityWindowTest, SlotsAndButtonsKeepOneClickListener)
{
    ActivitySlotView* slot = window->GetSlot(1);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->count, nullptr);
    // The expected text comes from the same formatter, so this checks that the number reaches the
    // slot's count text through it, not what the format looks like.
    window->SetSlotCount(1, 123456);
    EXPECT_EQ(TextOf(slot->count), GameUtil::FormatTenThousands(123456)->ToUtf8());
    window->SetSlotCountText(1, System::String::NewUtf8(""));
    EXPECT_EQ(TextOf(slot->count), "");

    struct Mark
    {
        int32_t kind;
        bool shown;
        float side;
    };
    // Kinds 116 and 154 show the mark, with sides of 35 and 32; kind 15 hides it. As the kind 15
    // row follows the one for 154, its side of 32 is met whether the setter keeps the size or
    // writes it again, so what that row really tests is the hiding.
    const Mark marks[] = {{116, true, 35.0f}, {154, true, 32.0f}, {15, false, 32.0f}};
    for (const Mark& m : marks)
    {
        window->SetSlotKindMark(1, m.kind);
        EXPECT_EQ(slot->mark->get_gameObject()->get_activeSelf(), m.shown) << m.kind;
        EXPECT_FLOAT_EQ(RectOf(slot->mark->get_gameObject())->get_sizeDelta().x, m.side) << m.kind;
    }

    window->SetSlotClick(1, Counter());
    window->SetSlotClick(1, Counter());
    EXPECT_TRUE(slot->click->get_enabled());
    slot->click->get_onClick()->Invoke();
    window->SetButtonClick(1, Counter());
    window->SetButtonClick(1, Counter());
    window->GetButton(1)->get_onClick()->Invoke();
    // Two listeners were set on the slot and two on the button, and each was clicked once.
    // Replacing gives 1 + 1 = 2; if the setters added listeners, the total would be 4.
    EXPECT_EQ(s_Clicks, 2);

    window->SetButtonText(1, System::String::NewUtf8("Buy"));
    EXPECT_EQ(TextOf(window->GetButton(1)->get_gameObject()->GetComponentInChildren<UIText>()), "Buy");
    // A name that matches no asset must leave the button without a sprite and must not raise.
    window->SetButtonSprite(1, System::String::NewUtf8("no such asset"));
    EXPECT_EQ(window->GetButton(1)->get_image()->get_sprite(), nullptr);
    // Indexes without a widget do nothing.
    window->SetSlotCount(2, 1);
    window->SetButtonClick(2, Counter());
    window->SetSlotKindMark(0, 116);
}

TEST_F(ActivityWindowTest, BindingActivatesTheRootAndRaisesOnAMissingPart)
{
    GameObject* area = MakeArea("Rewards", 3);
    area->SetActive(false);
    ListSlot<UIText> slot;
    // Covers three results of one call: the inactive root is switched on, the list is initialised,
    // and the detail component is taken from the object with the fixed name.
    window->BindListSlot(area, slot);
    EXPECT_TRUE(area->get_activeSelf());
    EXPECT_EQ(slot.root, area);
    ASSERT_NE(slot.list, nullptr);
    EXPECT_TRUE(slot.list->IsInitialised());
    ASSERT_NE(slot.item, nullptr);
    EXPECT_EQ(slot.item->get_gameObject()->get_name()->ToUtf8(), ActivityWindow::kDetailPath);

    // An area without a list child. The bind gets as far as activating the root and storing it
    // before it raises, so the slot is left half filled: root set, list null.
    ListSlot<UIText> noChild;
    GameObject* bare = MakeElement("Bare", canvas, 0, 0, 10, 10);
    bare->SetActive(false);
    // The runtime throws its exceptions as pointers to managed objects, so the expected type is
    // the pointer type. Naming the class itself would not match.
    EXPECT_THROW(window->BindListSlot(bare, noChild), System::NullReferenceException*);
    EXPECT_TRUE(bare->get_activeSelf());
    EXPECT_EQ(noChild.root, bare);
    EXPECT_EQ(noChild.list, nullptr);

    // The list is present but the detail object is not. The list is stored before the detail is
    // looked up, so it stays set after the raise. Moving the detail lookup in front would break
    // this check.
    ListSlot<UIText> noDetail;
    GameObject* partial = MakeArea("Partial", 2, false);
    EXPECT_THROW(window->BindListSlot(partial, noDetail), System::NullReferenceException*);
    EXPECT_NE(noDetail.list, nullptr);
    EXPECT_EQ(noDetail.item, nullptr);
}

TEST_F(ActivityWindowTest, TheMarkerGoesToTheFirstActiveItemOfTheName)
{
    // The marker starts at (50, 20) on purpose. Only then do the zero positions checked below show
    // that attaching moves it onto its new parent's anchor.
    GameObject* marker = MakeElement("Marker", canvas, 50, 20, 10, 10);
    // The first area becomes list 0 and the second list 1; the marker is handed over with them.
    // The test only works with list 0.
    window->BindAreas(MakeArea("Rewards", 3), MakeArea("Options", 5), marker);
    LoopScrollList* list = window->GetList(0);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->SetLineCount(3));
    list->GetRow(0)->set_name(System::String::NewUtf8("Other"));
    list->GetRow(1)->set_name(System::String::NewUtf8(ActivityWindow::kMarkedItemName));
    list->GetRow(2)->set_name(System::String::NewUtf8(ActivityWindow::kMarkedItemName));
    // Rows 1 and 2 both have the name, but row 1 is now inactive. A search by name alone would
    // stop at row 1; the right answer is row 2.
    list->GetRow(1)->SetActive(false);

    window->AttachMarkerToNamedItem(window->GetFirstSlot());
    EXPECT_EQ(marker->get_transform()->get_parent(), list->GetRow(2)->get_transform());
    EXPECT_FLOAT_EQ(RectOf(marker)->get_anchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(RectOf(marker)->get_anchoredPosition().y, 0.0f);

    // With row 1 active again both rows qualify. The marker has to leave row 2 for the earlier
    // row, so attaching searches afresh from the top each time.
    list->GetRow(1)->SetActive(true);
    window->AttachMarkerToNamedItem(window->GetFirstSlot());
    EXPECT_EQ(marker->get_transform()->get_parent(), list->GetRow(1)->get_transform());

    // No item of the name: the marker stays.
    for (int32_t i = 0; i < 3; ++i)
        list->GetRow(i)->set_name(System::String::NewUtf8("Other"));
    window->AttachMarkerToNamedItem(window->GetFirstSlot());
    EXPECT_EQ(marker->get_transform()->get_parent(), list->GetRow(1)->get_transform());
}

TEST_F(ActivityWindowTest, TheManagersHooksReachTheLoadedWindowsLists)
{
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    window->BindAreas(MakeArea("Rewards", 4), MakeArea("Options", 5), MakeElement("Marker", canvas, 0, 0, 5, 5));
    // Registering the window with the UI manager under its id is what lets GetLoaded find it. The
    // view's functions act on that window, so the calls below depend on this step.
    ASSERT_TRUE(ui->RegisterWindow(ActivityWindow::kWindowId, window));
    Window88Mgr::get_Instance()->PageChanges().AddListener(window); // as its load does
    ActivityWindow::InstallView();
    ASSERT_EQ(ActivityWindow::GetLoaded(), window);
    const Window88View& view = Window88Mgr::GetView();
    ASSERT_NE(view.setListCount, nullptr);

    // The options: 8 lines from line 3 (five shown), then a refresh.
    view.setListCount(1, 3, 8);
    EXPECT_EQ(window->GetList(1)->GetLineCount(), 8);
    EXPECT_EQ(window->GetList(1)->GetFirstLine(), 3);
    // Setting the count may already have drawn rows, so the log is emptied to leave only what the
    // refresh draws.
    RowFills().clear();
    view.refreshList(1);
    EXPECT_EQ(RowFills(), (std::vector<int32_t>{3, 4, 5, 6, 7}));
    // The rewards: the heading line and two rows.
    view.setListCount(0, 0, 3);
    EXPECT_EQ(window->GetList(0)->GetLineCount(), 3);
    // Three lines in a pool of four leave the fourth row over, and it has to be inactive instead
    // of showing old content.
    EXPECT_FALSE(window->GetList(0)->GetRow(3)->get_activeSelf());
    // A list the window does not have, and a negative count, change nothing.
    view.setListCount(2, 0, 4);
    view.setListCount(0, 0, -1);
    // Still 3: neither the call for list 2 nor the count of -1 reached this list.
    EXPECT_EQ(window->GetList(0)->GetLineCount(), 3);
}

TEST_F(ActivityWindowTest, ThePrizeTracksMarkersAndEffectsGoToTheLoadedWindowsImageSlots)
{
    // Saved before the wiring replaces the hooks, and put back at the end of the test.
    const PrizeTrackHooks saved = PrizeTrackActivity::GetHooks();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    InstallActivityWiring();
    const PrizeTrackHooks hooks = PrizeTrackActivity::GetHooks();
    ASSERT_NE(hooks.setSlotColour, nullptr);
    ASSERT_NE(hooks.playEffect, nullptr);
    // Without a loaded window nothing is coloured or started.
    hooks.setSlotColour(6, PrizeTrackActivity::kMarkerColor);
    // 1.0 is the red part of an image nobody has coloured. The marker colour would have made it 63
    // / 255, about 0.25.
    EXPECT_FLOAT_EQ(window->GetImage(6)->get_color().r, 1.0f);
    EXPECT_EQ(hooks.playEffect(46, 6, 0.0f, 0.0f, 0.0f), nullptr);
    hooks.setBusy(true);
    EXPECT_FALSE(window->GetBusyOverlay()->get_activeSelf());

    ASSERT_TRUE(ui->RegisterWindow(ActivityWindow::kWindowId, window));
    Window88Mgr::get_Instance()->PageChanges().AddListener(window); // as its load does
    // 0xRRGGBBAA: the marker colour (63, 74, 81, 255).
    hooks.setSlotColour(6, PrizeTrackActivity::kMarkerColor);
    const Color colour = window->GetImage(6)->get_color();
    EXPECT_FLOAT_EQ(colour.r, 63 / 255.0f);
    EXPECT_FLOAT_EQ(colour.g, 74 / 255.0f);
    EXPECT_FLOAT_EQ(colour.b, 81 / 255.0f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
    // An effect is a child of its image slot with the step's scale offset; a slot without an
    // image starts none.
    auto* effect = static_cast<FxHandle*>(hooks.playEffect(46, 6, -0.3f, -0.3f, 0.0f));
    ASSERT_NE(effect, nullptr);
    // The effect is started on the number of an image slot and ends up parented to that slot's
    // image, so it moves with the image. Id and scale offset must arrive as passed.
    EXPECT_EQ(effect->Parent, window->GetImage(6)->get_transform());
    EXPECT_EQ(effect->Id, 46);
    EXPECT_FLOAT_EQ(effect->ScaleOffset.x, -0.3f);
    EXPECT_FALSE(effect->Has(FxHandle::kLoop));
    EXPECT_EQ(hooks.playEffect(44, 99, 1.0f, 1.0f, 0.0f), nullptr);
    hooks.stopEffect(effect);
    EXPECT_TRUE(effect->IsStopped());
    // The track may have no effect to stop, so the hook has to accept null.
    hooks.stopEffect(nullptr);
    // The busy overlay of the run: shown at its start, hidden at its end.
    ASSERT_NE(hooks.setBusy, nullptr);
    GameObject* busy = window->GetBusyOverlay();
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(busy));
    hooks.setBusy(true);
    EXPECT_TRUE(busy->get_activeSelf());
    hooks.setBusy(false);
    EXPECT_FALSE(busy->get_activeSelf());

    // InstallActivityWiring sets static listeners and sources beyond the prize track's own hooks.
    // They would stay in force for later tests, so the ones below are cleared along with restoring
    // the hooks.
    PrizeTrackActivity::SetHooks(saved);
    ActivityMgr::SetResetListener(nullptr);
    ActivityMgr::SetTerritoryIdSource(nullptr);
    ActivityMgr::SetTerritoryValueSource(nullptr);
    SceneHandlers::SetArrivalListener(nullptr);
    AchievementMgr::SetSoundPlayer(nullptr);
}

namespace
{
// The level offers of kind 7 shown in window 88: activity 13 over link row 80, the offers'
// goods item 301 (kind 5, grade 3, "#4301") in fives.
class LevelPackWindowTest : public ActivityWindowTest
{
protected:
    LevelPackWindowTest()
    {
        // The managers are dropped before anything is stored in them or registered with them.
        // Doing it later would also throw away the item rows and the page listener set up below.
        DestroyManagers();
        TextUtil::SetTextSource(&texts);
        ActivityFeatureTest::InstallArgumentResolver();
        // In these patterns %1&0% is the place of argument 0 and %1&1% that of argument 1, filled
        // in by the resolver installed just above. A band from 20 to 30 therefore reads "20-30".
        // Text ids without a pattern come out as "#" and the id.
        texts.Set(LevelPackActivity::kBandText, "%1&0%-%1&1%");
        texts.Set(LevelPackActivity::kLevelText, "below %1&0% at %1&1%");
        texts.Set(LevelPackActivity::kFullPriceText, "full %1&0%");
        TextUtil::SetTipHandler([](int32_t, System::String* text) { Tips().push_back(text->ToUtf8()); });
        Tips().clear();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        // EXPECT and not ASSERT: a failing ASSERT returns from the function, which googletest does
        // not allow in a constructor.
        EXPECT_TRUE(ui->RegisterWindow(ActivityWindow::kWindowId, window));
        Window88Mgr::get_Instance()->PageChanges().AddListener(window); // as its load does
        auto* items = System::ArrayOf<ItemRow>::New(1);
        items->At(0).Init(0);
        items->At(0).id = 301;
        items->At(0).type = 5;
        items->At(0).grade = 3;
        items->At(0).nameText = 4301;
        DataMgr::get_Instance()->StoreItemRows(items);
    }
    ~LevelPackWindowTest() override
    {
        // Releases the packs that Pack and TierPack pinned for the length of the test.
        for (uint32_t handle : handles)
            Runtime::GCHandle::Free(handle);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetValueResolver(nullptr);
        // The text source is a member of this fixture. It has to be unhooked here, while the
        // member is still alive, or the static pointer would outlast it.
        TextUtil::SetTextSource(nullptr);
        DestroyManagers();
    }

    static void DestroyManagers()
    {
        ActivityFeatureTest::DestroyManagers();
        Window88Mgr::DestroyInstance();
    }

    static std::vector<std::string>& Tips() { return ActivityFeatureTest::Tips(); }

    // Offers (band start, band end, done flag) at places 0, 1 ...; full price 20000, band price 100.
    LevelPackActivity* Pack(const std::vector<std::array<uint16_t, 3>>& offers)
    {
        // The tables are filled first, then the entry is built, then the pack is initialised from
        // the entry, so the pack never meets an empty table.
        StoreOffers(LevelPackActivity::kActivityId, offers);
        ActivityData data{};
        data.Init(0);
        data.kind = 1;
        Window88Entry* entry = Window88Entry::New(LevelPackActivity::kKind, 1);
        entry->SetActivity(ActivityEntry::New(LevelPackActivity::kActivityId, data));
        auto* pack = Runtime::New<LevelPackActivity>();
        // The handle keeps the pack alive for the garbage collector. The test itself holds only a
        // plain pointer to it.
        handles.push_back(Runtime::GCHandle::New(pack));
        pack->Init(entry);
        return pack;
    }

    // The same offers for activity 9 (kind 5), ending two days from the server's now.
    TierPackActivity* TierPack(const std::vector<std::array<uint16_t, 3>>& offers)
    {
        StoreOffers(9, offers);
        // The server time is set before GetServerNow is read for the end date. Server time counts
        // in days, so the end lies at 46000.5 + 2 = 46002.5.
        DataMgr::get_Instance()->SetServerTime(46000.5);
        ActivityData data{};
        data.Init(0);
        data.kind = 1;
        data.endTime = DataMgr::get_Instance()->GetServerNow().AddDays(2);
        Window88Entry* entry = Window88Entry::New(TierPackActivity::kKind, 1);
        entry->SetActivity(ActivityEntry::New(9, data));
        auto* pack = Runtime::New<TierPackActivity>();
        handles.push_back(Runtime::GCHandle::New(pack));
        pack->InitTier(entry);
        return pack;
    }

    // Builds the chain the packs follow: activity definition, link row 80, then one link item per
    // offer that leads to its offer record. The three numbers of an offer become the record's
    // minimum, maximum and done id; all other values are the same for each offer.
    static void StoreOffers(uint16_t activityId, const std::vector<std::array<uint16_t, 3>>& offers)
    {
        auto* defs = System::ArrayOf<ActivityDef>::New(1);
        defs->At(0).Init(0);
        defs->At(0).key = 1;
        defs->At(0).id = activityId;
        defs->At(0).linkId = 80;
        ActivityTables::get_Instance()->StoreActivityDefs(defs);
        auto* links = System::ArrayOf<LinkRow>::New(1);
        links->At(0).key = 80;
        links->At(0).items = System::ArrayOf<LinkItem>::New(static_cast<int32_t>(offers.size()));
        auto* records = System::ArrayOf<OfferRecord>::New(static_cast<int32_t>(offers.size()));
        for (size_t i = 0; i < offers.size(); ++i)
        {
            const int32_t at = static_cast<int32_t>(i);
            // The link item's first value is the id of the offer record it points to. Both are i +
            // 1, so the offer at place 0 has id 1. The two have to stay equal for the offers to be
            // found.
            links->At(0).items->At(at) = LinkItem{static_cast<uint32_t>(i + 1), 0, 1, 0};
            OfferRecord& record = records->At(at);
            record = OfferRecord{};
            record.id = static_cast<uint16_t>(i + 1);
            // Item id and count share one number: the id 301 in the low 16 bits and the count 5
            // above them, 5 * 65536 + 301 = 327981. The shift binds tighter than the or, so no
            // brackets are needed.
            record.item = 301u | 5u << 16;
            record.minValue = offers[i][0];
            record.maxValue = offers[i][1];
            record.basePrice = 20000;
            record.price = 100;
            record.doneKind = 2;
            // The player flag that marks the offer as bought. A test buys an offer simply by
            // setting that flag, for example 712 for the second one.
            record.doneId = offers[i][2];
        }
        ActivityTables::get_Instance()->StoreLinkRows(links);
        ActivityTables::get_Instance()->StoreOfferRecords(records);
    }

    std::string Shown(int32_t index) const { return TextOf(window->GetText(index)); }
    static std::string TenThousands(uint32_t n) { return GameUtil::FormatTenThousands(n)->ToUtf8(); }

    EchoTextSource texts{"#"};
    UIMgr* ui = nullptr;
    std::vector<uint32_t> handles;
};
} // namespace

// Level 25 lies in the second of the three bands, 20 to 30, so Evaluate selects offer 1 and Show
// fills the window with it. The checks cover the options given to the manager, the fixed styling,
// the offer's texts and the slot's click.
TEST_F(LevelPackWindowTest, ShowStylesTheWindowAndFillsTheOfferOfTheLevelsBand)
{
    ActivityFeatureTest::SetLevel(25);
    LevelPackActivity* pack = Pack({{10, 20, 711}, {20, 30, 712}, {50, 60, 714}});
    pack->Evaluate();
    ASSERT_EQ(pack->GetSelected(), 1);
    pack->Show();

    Window88Mgr* hub = Window88Mgr::get_Instance();
    ASSERT_EQ(hub->GetOptionCount(), 3);
    EXPECT_EQ(hub->GetOption(2).look, 1);
    EXPECT_EQ(hub->GetOption(1).value, 1);
    EXPECT_EQ(hub->GetSelectedOption(), 1);
    // The fixed styling.
    EXPECT_FLOAT_EQ(window->GetText(1)->get_color().b, 83 / 255.0f);
    EXPECT_NEAR(window->GetImage(3)->get_transform()->get_localEulerAngles().z, 180.0f, 0.01f);
    EXPECT_FLOAT_EQ(window->GetImage(3)->get_color().a, 143 / 255.0f);
    EXPECT_FLOAT_EQ(window->GetImage(6)->get_color().r, 1.0f);
    // One row for each of texts 3, 5 and 6, holding font size, alignment and line spacing. The
    // whole numbers are kept as floats to fit one array and are cast back when compared.
    const std::array<std::array<float, 3>, 3> styles = {{{22, 4, 0.5f}, {36, 0, 0.5f}, {20, 4, 1.0f}}};
    for (int32_t i = 0; i < 3; ++i)
    {
        // Turns the loop index into the text number without a second table: 0 gives 3, 1 gives 3 +
        // 2 = 5, and 2 gives 3 + 2 + 1 = 6.
        UIText* text = window->GetText(3 + 2 * (i > 0) + (i > 1));
        EXPECT_EQ(text->get_fontSize(), static_cast<int32_t>(styles[i][0])) << i;
        EXPECT_EQ(static_cast<int32_t>(text->get_alignment()), static_cast<int32_t>(styles[i][1])) << i;
        EXPECT_FLOAT_EQ(text->get_lineSpacing(), styles[i][2]) << i;
    }
    EXPECT_FLOAT_EQ(window->GetText(6)->get_color().a, 200 / 255.0f);
    // The offer inside the band.
    EXPECT_TRUE(window->GetImage(6)->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Shown(4), "full " + TenThousands(20000));
    EXPECT_EQ(Shown(5), "#210250");
    EXPECT_EQ(Shown(6), "20-30");
    // The two ends of the band put through the band pattern. The next check uses the other pattern
    // with the band's end and the player's level: below 30 at 25.
    EXPECT_EQ(Shown(1), "below 30 at 25");
    EXPECT_EQ(Shown(3), "#4301");
    EXPECT_EQ(TextOf(window->GetSlot(1)->count), TenThousands(5));
    EXPECT_FALSE(window->GetSlot(1)->mark->get_gameObject()->get_activeSelf());
    EXPECT_EQ(TextOf(window->GetButton(1)->get_gameObject()->GetComponentInChildren<UIText>()), "#210251");
    // The slot's click shows the goods' tip.
    window->GetSlot(1)->click->get_onClick()->Invoke();
    // The click goes to the item tip manager, which then holds a record for item 301. The plain
    // text tips must stay empty, as that channel is for refusals.
    ASSERT_NE(ItemTipMgr::get_Instance()->get_Record(), nullptr);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record()->get_Id(), 301);
    EXPECT_TRUE(Tips().empty());
}

TEST_F(LevelPackWindowTest, OptionsOutsideTheBandBoughtOrAboveTheLevel)
{
    ActivityFeatureTest::SetLevel(25);
    // Flag 712 belongs to the second offer, so the offer whose band fits level 25 counts as
    // bought, and its button text becomes 38064.
    PlayerDataMgr::get_Instance()->SetFlag(712, true);
    LevelPackActivity* pack = Pack({{10, 20, 711}, {20, 30, 712}, {50, 60, 714}});
    pack->Evaluate();
    pack->Show();
    struct Case
    {
        int32_t option;
        uint8_t selected;
        bool bandImage;
        std::string price, full, band, button, tip;
    };
    // The cases build on each other and must run in this order. Option 0 lies below the player's
    // level and is selected, with its own messages and no band image. Option 1 is the bought one.
    // Option 2 starts at level 50, above 25, so it is refused and the window must still show what
    // option 1 wrote.
    const Case cases[] = {
        {0, 0, false, "#38187", "", "#38186", "#210251", ""},
        {1, 1, true, "#210250", "full " + TenThousands(20000), "20-30", "#38064", ""},
        // Above the level: the tip, the selection and the widgets kept.
        {2, 1, true, "#210250", "full " + TenThousands(20000), "20-30", "#38064", "#38185"},
    };
    for (const Case& c : cases)
    {
        Tips().clear();
        pack->SelectOption(c.option);
        EXPECT_EQ(pack->GetSelected(), c.selected) << c.option;
        // The manager's highlighted option follows the click even when the pack refuses it. For
        // option 2 the manager says 2 while the pack stays on 1.
        EXPECT_EQ(Window88Mgr::get_Instance()->GetSelectedOption(), c.option) << c.option;
        EXPECT_EQ(window->GetImage(6)->get_gameObject()->get_activeSelf(), c.bandImage) << c.option;
        EXPECT_EQ(Shown(5), c.price) << c.option;
        EXPECT_EQ(Shown(4), c.full) << c.option;
        EXPECT_EQ(Shown(6), c.band) << c.option;
        EXPECT_EQ(TextOf(window->GetButton(1)->get_gameObject()->GetComponentInChildren<UIText>()), c.button) << c.option;
        EXPECT_EQ(Tips(), c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip}) << c.option;
    }
}

namespace
{
std::vector<int32_t>& RowClicks()
{
    static std::vector<int32_t> clicks;
    return clicks;
}

// Tests one reward row on its own, without a list around it. The row object is put together by
// hand from named children, and the manager supplies the rows it draws.
class ActivityRowFillTest : public ActivityWindowTest
{
protected:
    ActivityRowFillTest()
    {
        RowClicks().clear();
        // The row reads its content, tab and display mode from the manager, so a manager left over
        // from another test would show through.
        Window88Mgr::DestroyInstance();
        TextUtil::SetTextSource(&texts);
        rowObject = MakeElement("Row1", canvas, 0, 0, 600, 80);
        for (int32_t i = 1; i <= 4; ++i)
        {
            GameObject* slot = MakeElement(("Slot" + std::to_string(i)).c_str(), rowObject, 0, 0, 60, 60);
            slot->AddComponent<Button>();
            for (const char* part : {"Icon", "Frame", "Mark"})
                MakeElement(part, slot, 0, 0, 60, 60)->AddComponent<Image>();
            for (const char* part : {"Count", "Label"})
                MakeElement(part, slot, 0, 0, 60, 20)->AddComponent<UIText>();
        }
        GameObject* collect = MakeElement("Collect", rowObject, 0, 0, 80, 30);
        collect->AddComponent<Image>();
        collect->AddComponent<Button>();
        MakeElement("CollectMark", collect, 0, 0, 10, 10);
        for (const char* part : {"State", "TextA", "TextB", "TextC"})
            MakeElement(part, rowObject, 0, 0, 100, 20)->AddComponent<UIText>();
        MakeElement("Reached", rowObject, 0, 0, 10, 10)->AddComponent<Image>();
        MakeElement("Collected", rowObject, 0, 0, 10, 10);
        MakeElement("Mode3", rowObject, 0, 0, 10, 10);
        view = rowObject->AddComponent<ActivityRowView>();
        // Gather collects the parts into the view's fields, so it comes after the last part has
        // been created.
        view->Gather();
    }
    ~ActivityRowFillTest() override
    {
        TextUtil::SetTextSource(nullptr);
        Window88Mgr::DestroyInstance();
    }

    // The second and third texts are fixed, which lets a test see where they go: the row's third
    // text lands in textB and its second in textC.
    static ActivityWindowRow Row(uint8_t order, const char* title, uint8_t state, const std::vector<RewardEntry>& rewards = {})
    {
        return MakeWindow88Row(order, title, "second", "third", state, rewards);
    }

    // Copies the rows into a new array and publishes it with a callback that logs the clicked
    // index. Publishing again within a test replaces the rows, but a view shows them only after
    // its next fill.
    static void Publish(const ScannedRows<ActivityWindowRow>& rows)
    {
        auto* array = System::ArrayOf<ActivityWindowRow>::New(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            array->At(static_cast<int32_t>(i)) = rows[i];
        Window88Mgr::get_Instance()->PublishItems(array, [](System::Object*, int32_t index) { RowClicks().push_back(index); },
                                                  nullptr);
    }

    // Reads the position of the slot's icon, as that is the part the display modes move.
    NuvraEngine::Vector2 IconPosition(int32_t k) const
    {
        return view->slots->At(k)->icon->GetComponent<NuvraEngine::RectTransform>()->get_anchoredPosition();
    }

    EchoTextSource texts{"#"};
    GameObject* rowObject = nullptr;
    ActivityRowView* view = nullptr;
};
} // namespace

TEST_F(ActivityRowFillTest, LineZeroHidesTheRowAndLinesPastTheRowsFillNothing)
{
    Publish({Row(1, "first", 0), Row(2, "second row", 0), Row(3, "third row", 2)});
    view->textA->set_text(System::String::NewUtf8("untouched"));
    view->FillLine(0);
    EXPECT_FALSE(rowObject->get_activeSelf());
    EXPECT_EQ(TextOf(view->textA), "untouched");
    view->FillLine(3);
    EXPECT_TRUE(rowObject->get_activeSelf());
    EXPECT_EQ(TextOf(view->textA), "third row");
    EXPECT_EQ(TextOf(view->textB), "third");
    EXPECT_EQ(TextOf(view->textC), "second");
    EXPECT_TRUE(view->collectedMarker->get_activeSelf()) << "state 2: collected";
    EXPECT_EQ(TextOf(view->stateText), "");
    EXPECT_FALSE(view->slots->At(0)->root->get_activeSelf()) << "no reward: the slot is hidden";
    view->FillLine(4);
    EXPECT_EQ(TextOf(view->textA), "third row") << "line 4 of three rows fills nothing";
    // Fills the same view with an uncollected row after a collected one, as happens when a list
    // reuses its rows. The collected marker has to be switched off again and the state text
    // written back, otherwise the old row would shine through.
    view->FillLine(2);
    EXPECT_EQ(TextOf(view->textA), "second row");
    EXPECT_FALSE(view->collectedMarker->get_activeSelf());
    EXPECT_EQ(TextOf(view->stateText), "#20516");
    EXPECT_FLOAT_EQ(view->stateText->get_color().r, 162 / 255.0f);
    EXPECT_FALSE(view->reachedBehaviour->get_enabled());
}

TEST_F(ActivityRowFillTest, AReadyRowGetsOneClickListenerHoweverOftenItIsFilled)
{
    Publish({Row(1, "ready", 1)});
    // A list fills its rows again on each refresh. If the fill added its listener without removing
    // the old one, the single click below would log 0 three times.
    for (int32_t i = 0; i < 3; ++i)
        view->FillLine(1);
    EXPECT_EQ(TextOf(view->stateText), "#20006");
    EXPECT_TRUE(view->collectButton->get_interactable());
    EXPECT_TRUE(view->collectMarker->get_gameObject()->get_activeSelf());
    view->collectButton->get_onClick()->Invoke();
    EXPECT_EQ(RowClicks(), (std::vector<int32_t>{0}));
}

// Tab 18: every material's count is white when held and red when not; the last slot (the
// product) is red unless every material is held. Mode 1 lays out slot 0 only.
TEST_F(ActivityRowFillTest, MaterialCountsAreRedWhenNotHeldAndModeOneMovesSlotZeroOnly)
{
    // Items 3 to 6, one for each entry of the reward list below, so that the row finds an item for
    // each slot.
    auto* items = System::ArrayOf<ItemRow>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = static_cast<uint16_t>(3 + i);
        items->At(i).type = 3;
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    for (uint8_t kind : {3, 4, 5})
        PlayerDataMgr::get_Instance()->SetResourceAmount(kind, 10);
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    mgr->SetCurrentTab(18);
    mgr->SetDisplayMode(2);
    // Item and count for each slot: three materials of which 5 each are needed, then one piece of
    // the product in the last slot.
    const std::vector<RewardEntry> rewards = {{3, 5}, {4, 5}, {5, 5}, {6, 1}};
    const NuvraEngine::Color white = ColorTable::Entry(0);
    const NuvraEngine::Color red = ColorTable::Entry(53);
    struct Case
    {
        uint32_t secondHeld;
        std::vector<bool> white;
    };
    // With 10 of the second material all needs are met and the four counts are white. With 1 it
    // falls short of 5, so slot 1 turns red, and slot 3 with it, because the product needs all the
    // materials. Slots 0 and 2 stay white.
    for (const Case& c : {Case{10, {true, true, true, true}}, Case{1, {true, false, true, false}}})
    {
        PlayerDataMgr::get_Instance()->SetResourceAmount(4, c.secondHeld);
        Publish({Row(1, "exchange", 0, rewards)});
        view->FillLine(1);
        for (int32_t k = 0; k < 4; ++k)
        {
            const NuvraEngine::Color tint = view->slots->At(k)->count->get_color();
            // Only the green part is compared, so the check rests on colour entries 0 and 53
            // differing there.
            EXPECT_FLOAT_EQ(tint.g, c.white[k] ? white.g : red.g) << "slot " << k << " with " << c.secondHeld;
        }
    }
    EXPECT_FLOAT_EQ(IconPosition(3).x, 483.0f);
    EXPECT_FALSE(view->mode3Object->get_activeSelf());
    // Changed after mode 2 has already placed the slots, and on the same view. This order is what
    // makes it visible that mode 1 moves slot 0 to 64 and leaves slot 3 at 483.
    mgr->SetDisplayMode(1);
    view->FillLine(1);
    EXPECT_FLOAT_EQ(IconPosition(0).x, 64.0f);
    EXPECT_FLOAT_EQ(IconPosition(3).x, 483.0f) << "mode 1 keeps the other slots where they were";
    EXPECT_EQ(view->textB->get_alignment(), 2);
    // Mode 3 lays the slots out again, with slot 3 now at 272, and shows the extra object that was
    // still hidden in mode 2.
    mgr->SetDisplayMode(3);
    view->FillLine(1);
    EXPECT_FLOAT_EQ(IconPosition(3).x, 272.0f);
    EXPECT_TRUE(view->mode3Object->get_activeSelf());
}

TEST_F(ActivityRowFillTest, OptionsAreTintedByLookAndSelection)
{
    GameObject* optionObject = MakeElement("Option", canvas, 0, 0, 100, 30);
    Image* image = optionObject->AddComponent<Image>();
    ActivityOptionView* option = optionObject->AddComponent<ActivityOptionView>();
    // This view's fields are assigned directly, so no child names matter here.
    option->button = optionObject->AddComponent<Button>();
    option->button->set_image(image);
    option->label = MakeElement("Label", optionObject, 0, 0, 100, 30)->AddComponent<UIText>();
    auto* options = System::ArrayOf<ActivityOption>::New(3);
    options->At(0) = ActivityOption{10, 0, System::String::NewUtf8("one")};
    options->At(1) = ActivityOption{11, 0, System::String::NewUtf8("two")};
    options->At(2) = ActivityOption{12, 1, System::String::NewUtf8("three")};
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    mgr->PublishOptions(options, [](System::Object*, int32_t index) { RowClicks().push_back(index); }, nullptr);
    // Option 1 is the selected one; the tints below follow from this and from each option's look.
    mgr->SetSelectedOption(1);
    struct Case
    {
        int32_t index;
        int32_t entry;
        const char* label;
    };
    // Option 0 has look 0 and is not selected: colour entry 45. Option 1 has the same look but is
    // selected: entry 0. Option 2 has look 1: entry 3.
    for (const Case& c : {Case{0, 45, "one"}, Case{1, 0, "two"}, Case{2, 3, "three"}})
    {
        option->FillOption(c.index);
        EXPECT_FLOAT_EQ(image->get_color().r, ColorTable::Entry(c.entry).r) << c.index;
        EXPECT_EQ(TextOf(option->label), c.label);
    }
    option->FillOption(3);
    EXPECT_EQ(TextOf(option->label), "three") << "past the options: nothing";
    // The same button was filled for options 0, 1 and 2 in turn, and the fill past the end changed
    // nothing. One click must log only 2, the last option that was really filled.
    option->button->get_onClick()->Invoke();
    EXPECT_EQ(RowClicks(), (std::vector<int32_t>{2}));
}

namespace
{
// The prize track (kind 4, activity 15) shown in window 88: stage costs 100 to 700, stage i needs
// privilege 2 * i, prize row 60 + i of the prizes 150 to 5000; the window gets the track's twelve
// texts (text 11 with its outline and gradient) and ten images.
class PrizeTrackWindowTest : public ActivityWindowTest
{
protected:
    PrizeTrackWindowTest()
    {
        ActivityFeatureTest::DestroyManagers();
        TextUtil::SetTextSource(&texts);
        ActivityFeatureTest::InstallArgumentResolver();
        // Six arguments: month, day and clock of the start, then the same for the end. The pattern
        // begins with a space, which separates the dates from the text id the echo source prints
        // in front.
        texts.Set(PrizeTrackActivity::kTimesText, " %1&0%/%1&1% %1&2% - %1&3%/%1&4% %1&5%");
        texts.Set(PrizeTrackActivity::kStageText, "stage %1&0% of %1&1%");
        GameObject* root = window->get_gameObject();
        for (int32_t i = 7; i <= 12; ++i)
            MakeElement(("Text" + std::to_string(i)).c_str(), root, 0, 0, 100, 20)->AddComponent<UIText>();
        GameObject* group = MakeElement("MoreImages", root, 0, 0, 100, 100);
        for (int32_t i = 8; i <= 10; ++i)
            MakeElement(("Image" + std::to_string(i)).c_str(), group, 0, 0, 10, 10)->AddComponent<Image>();
        // The base fixture's first pass knew only texts 1 to 6 and images 1 to 7. This second pass
        // adds the ones created above; without it text 11, used in the next line, would be null.
        window->InitWidgets();
        GameObject* top = window->GetText(11)->get_gameObject();
        // Outline and gradient are present but switched off, so the test can tell that showing the
        // page switches them on.
        top->AddComponent<NuvraEngine::UI::Outline>()->set_enabled(false);
        top->AddComponent<GradientColor>()->set_enabled(false);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        EXPECT_TRUE(ui->RegisterWindow(ActivityWindow::kWindowId, window));
        // As the loaded window does: the markers' colours and the track's show reach it.
        savedHooks = PrizeTrackActivity::GetHooks();
        ActivityWindow::InstallView();
        Window88Mgr::get_Instance()->PageChanges().AddListener(window);

        auto* defs = System::ArrayOf<ActivityDef>::New(1);
        defs->At(0).Init(0);
        defs->At(0).key = 1;
        defs->At(0).id = PrizeTrackActivity::kActivityId;
        defs->At(0).serverTimed = 1;
        defs->At(0).linkId = 50;
        // Stage i costs 100 * (i + 1), so stage 1, which the test shows, costs 200.
        for (int32_t i = 0; i < 7; ++i)
            defs->At(0).amounts->At(i) = static_cast<uint32_t>(100 * (i + 1));
        ActivityTables::get_Instance()->StoreActivityDefs(defs);
        static constexpr uint16_t kPrizes[6] = {150, 300, 600, 1200, 2400, 5000};
        // Eight link rows: row 0, with key 50, lists the seven stages, and rows 1 to 7, with keys
        // 60 to 66, hold the prizes of one stage each. That is why the prize rows are addressed
        // with 1 + i.
        auto* links = System::ArrayOf<LinkRow>::New(8);
        links->At(0).Init(0);
        links->At(0).key = 50;
        for (int32_t i = 0; i < 7; ++i)
        {
            // For each stage: the privilege it needs, the key of its prize row and the flag that
            // says it was played. Stage 1 gets privilege 2, prize row 61 and flag 501.
            links->At(0).items->At(i) =
                LinkItem{static_cast<uint32_t>(2 * i), 0, static_cast<uint16_t>(60 + i), static_cast<uint16_t>(500 + i)};
            links->At(1 + i).Init(0);
            links->At(1 + i).key = static_cast<uint16_t>(60 + i);
            for (int32_t p = 0; p < 6; ++p)
                links->At(1 + i).items->At(p).tableId = kPrizes[p];
        }
        ActivityTables::get_Instance()->StoreLinkRows(links);
        DataMgr::get_Instance()->SetServerTime(46000.5);
        const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
        ActivityData data{};
        data.Init(0);
        data.kind = 1;
        // The start lies 27 hours back and the end two days ahead, so the activity is running. The
        // extra three hours give the start a different clock time from the end, so a mix-up of the
        // two would show in the times text.
        data.startTime = now.AddDays(-1).AddHours(-3);
        data.endTime = now.AddDays(2);
        Window88Entry* entry = Window88Entry::New(PrizeTrackActivity::kKind, 1);
        entry->SetActivity(ActivityEntry::New(PrizeTrackActivity::kActivityId, data));
        track = Runtime::New<PrizeTrackActivity>();
        handle = Runtime::GCHandle::New(track);
        track->Init(entry);
        start = data.startTime;
        end = data.endTime;
    }
    ~PrizeTrackWindowTest() override
    {
        PrizeTrackActivity::SetHooks(savedHooks);
        Runtime::GCHandle::Free(handle);
        TextUtil::SetValueResolver(nullptr);
        TextUtil::SetTextSource(nullptr);
        ActivityFeatureTest::DestroyManagers();
    }

    std::string Shown(int32_t index) const { return TextOf(window->GetText(index)); }
    // "t" asks for the short time pattern. The expected text is made with the same formatting
    // call, so the test does not depend on how the clock is written.
    static std::string Clock(System::DateTime date) { return date.ToString(System::String::NewUtf8("t"))->ToUtf8(); }

    EchoTextSource texts{"#"};
    UIMgr* ui = nullptr;
    PrizeTrackActivity* track = nullptr;
    PrizeTrackHooks savedHooks{};
    uint32_t handle = 0;
    System::DateTime start{};
    System::DateTime end{};
};
} // namespace

TEST_F(PrizeTrackWindowTest, ShowWritesTheStageThePrizesAndTheButtonByWhatThePlayerCanPay)
{
    // Stage 0 played: stage 1 costs 200 and needs privilege 2.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Flag 500 marks stage 0 as played, so Evaluate moves on to stage 1.
    player->SetFlag(500, true);
    player->SetTier(2);
    player->SetResourceAmount(1, static_cast<uint32_t>(200));
    track->Evaluate();
    ASSERT_EQ(track->GetStageIndex(), 1);
    track->Show();

    EXPECT_EQ(Shown(1), "#38116 " + std::to_string(start.GetMonth()) + "/" + std::to_string(start.GetDay()) + " " +
                            Clock(start) + " - " + std::to_string(end.GetMonth()) + "/" + std::to_string(end.GetDay()) +
                            " " + Clock(end));
    EXPECT_EQ(Shown(3), "stage 1 of 7");
    // The echo source prints the text id and the value follows without a gap: 38122 and then 2,
    // the privilege the stage needs. The next check reads the same way, 38119 and then the cost of
    // 200.
    EXPECT_EQ(Shown(4), "#381222");
    EXPECT_EQ(Shown(5), "#38119200");
    // Five of the six prizes, in ascending order on texts 6 to 10, each as text id 38119 with the
    // amount directly behind it. The sixth and highest, 5000, has its own text id and goes to text
    // 11.
    const std::vector<std::string> prizes = {"#38119150", "#38119300", "#38119600", "#381191200", "#381192400"};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(Shown(6 + i), prizes[i]) << i;
    EXPECT_EQ(Shown(11), "#381235000");
    // Sizes, colours and the tilted prize images.
    const std::vector<std::pair<int32_t, int32_t>> sizes = {{3, 20}, {4, 20}, {5, 18}, {8, 18}, {11, 32}, {12, 16}};
    for (const auto& [slot, size] : sizes)
        EXPECT_EQ(window->GetText(slot)->get_fontSize(), size) << slot;
    EXPECT_FLOAT_EQ(window->GetText(1)->get_color().b, 83 / 255.0f);
    EXPECT_FLOAT_EQ(window->GetText(4)->get_color().g, 1.0f);
    EXPECT_FLOAT_EQ(window->GetImage(1)->get_color().a, 160 / 255.0f);
    EXPECT_FLOAT_EQ(window->GetImage(10)->get_color().g, 149 / 255.0f);
    // The tilt of images 3 to 9 in degrees. Euler angles may read back between 0 and 360, so -10
    // can come back as 350. DeltaAngle from 0 turns that into -10 again before the comparison.
    const float angles[] = {20, -10, 15, -20, 15, -10, 10};
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_NEAR(NuvraEngine::Mathf::DeltaAngle(0.0f, window->GetImage(3 + i)->get_transform()->get_localEulerAngles().z), angles[i], 0.01f)
            << 3 + i;
    // The top prize: outline on, gradient mode 0 with its four colours.
    GameObject* top = window->GetText(11)->get_gameObject();
    EXPECT_TRUE(top->GetComponent<NuvraEngine::UI::Outline>()->get_enabled());
    GradientColor* gradient = top->GetComponent<GradientColor>();
    EXPECT_TRUE(gradient->get_enabled());
    EXPECT_EQ(gradient->direction, GradientColor::Direction::Vertical);
    EXPECT_FLOAT_EQ(gradient->bottomColor.g, 118 / 255.0f);
    EXPECT_FLOAT_EQ(gradient->rightColor.b, 1.0f);
    // The markers are reset to the marker colour.
    EXPECT_FLOAT_EQ(window->GetImage(9)->get_color().r, 63 / 255.0f);
    // Button 1: the stage's cost; it is playable from a balance of the cost and the stage's
    // privilege up.
    EXPECT_EQ(TextOf(window->GetButton(1)->GetComponentInChildren<UIText>()), "#38120200");
    // Tests both limits one step apart: 199 is one short of the cost, tier 1 is one short of the
    // privilege, 200 with tier 2 just meets both, and the last row exceeds both.
    for (const auto& [resource, tier, playable] :
         std::vector<std::tuple<int32_t, uint8_t, bool>>{{199, 2, false}, {200, 1, false}, {200, 2, true}, {5000, 9, true}})
    {
        player->SetResourceAmount(1, static_cast<uint32_t>(resource));
        player->SetTier(tier);
        // Evaluate is not called in this loop, so the answer has to be worked out from the
        // player's present balance and tier and not from values kept since the page was shown.
        EXPECT_EQ(track->CanPlayShownStage(), playable) << resource << " " << int(tier);
    }
    // All stages played: nothing to play whatever the balance.
    for (int32_t i = 0; i < 7; ++i)
        player->SetFlag(static_cast<uint16_t>(500 + i), true);
    // The player still has 5000 and tier 9 from the last case above, so the refusal can only come
    // from the played stages.
    track->Evaluate();
    EXPECT_FALSE(track->CanPlayShownStage());
}

namespace
{
// The model slots' shows (each ending once DualModelInPlace is set), plays and hides.
std::vector<std::string>& DualModelSteps()
{
    static std::vector<std::string> steps;
    return steps;
}
bool& DualModelInPlace()
{
    static bool inPlace = false;
    return inPlace;
}
// A plain function around the flag, because the delegate is built from a function and has no
// target object.
bool IsDualModelInPlace()
{
    return DualModelInPlace();
}
// Remembers which feature asked for the model, so the test can check that the page passed itself.
DualRewardActivity*& DualModelFeature()
{
    static DualRewardActivity* feature = nullptr;
    return feature;
}
// Takes the place of the model slot's real show. It logs the request and returns a routine that
// goes on until the in-place flag is set, so the test decides when the model counts as loaded.
System::Collections::IEnumerator* ShowDualModel(int32_t slot, NuvraEngine::Transform* parent, uint16_t modelId,
                                                DualRewardActivity* feature)
{
    DualModelSteps().push_back("show " + std::to_string(slot) + "/" + std::to_string(modelId) + " under " +
                               parent->get_gameObject()->get_name()->ToUtf8());
    DualModelFeature() = feature;
    return CoroutineUtil::PollUntil(static_cast<PollCondition*>(
        System::Delegate::Of<&IsDualModelInPlace>(Runtime::ClassOf<PollCondition>(), nullptr)));
}

// The dual reward (kind 6, activity 14) shown in window 88: claimed flags 930 and 931, the page's
// rows of group 4 (kind 1 key 11 with only its third value, kind 2 key 12 with its first and
// third, kind 3 key 13 with all three; a row of another group and one of kind 4 left out).
class DualRewardWindowTest : public ActivityWindowTest
{
protected:
    DualRewardWindowTest()
    {
        ActivityFeatureTest::DestroyManagers();
        PreviewRowTable::DestroyInstance();
        TextUtil::SetTextSource(&texts);
        ActivityFeatureTest::InstallArgumentResolver();
        texts.Set(DualRewardActivity::kDaysText, "%1&0% days");
        GameObject* root = window->get_gameObject();
        for (int32_t i = 7; i <= 17; ++i)
            MakeElement(("Text" + std::to_string(i)).c_str(), root, 0, 0, 100, 20)->AddComponent<UIText>();
        GameObject* group = MakeElement("MoreImages", root, 0, 0, 100, 100);
        for (int32_t i = 8; i <= 29; ++i)
            MakeElement(("Image" + std::to_string(i)).c_str(), group, 0, 0, 10, 10)->AddComponent<Image>();
        GameObject* second = MakeElement("Button2", root, 0, 0, 80, 30);
        second->AddComponent<Image>();
        second->AddComponent<Button>()->set_image(second->GetComponent<Image>());
        MakeElement("Label", second, 0, 0, 80, 30)->AddComponent<UIText>();
        window->InitWidgets();
        // As with the other outlines, these start disabled so that showing the page has something
        // to switch on.
        for (int32_t text : {5, 6})
            window->GetText(text)->get_gameObject()->AddComponent<NuvraEngine::UI::Outline>()->set_enabled(false);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        EXPECT_TRUE(ui->RegisterWindow(ActivityWindow::kWindowId, window));
        Window88Mgr::get_Instance()->PageChanges().AddListener(window); // as its load does

        auto* defs = System::ArrayOf<ActivityDef>::New(1);
        defs->At(0).Init(0);
        defs->At(0).key = 1;
        defs->At(0).id = DualRewardActivity::kActivityId;
        // Values 2 and 3 of the definition hold the flags that mark the first and the second
        // reward as claimed.
        defs->At(0).values->At(2) = 930;
        defs->At(0).values->At(3) = 931;
        ActivityTables::get_Instance()->StoreActivityDefs(defs);
        // The number goes into a text of the page, and the three values decide which of a reward's
        // three markers are shown: a zero hides its marker. The last two rows differ from the
        // wanted ones in group and in kind, and so test both filters.
        const struct
        {
            uint8_t key, kind, group;
            uint16_t number;
            std::array<uint16_t, 3> values;
            const char* text;
        } specs[] = {{11, 1, 4, 300, {0, 0, 9}, "first"},  {12, 2, 4, 40, {5, 0, 7}, "locked"},
                     {13, 3, 4, 50, {1, 2, 3}, "running"}, {14, 1, 5, 1, {1, 1, 1}, "other group"},
                     {15, 4, 4, 1, {1, 1, 1}, "kind 4"}};
        auto* rows = System::ArrayOf<PreviewRow>::New(5);
        for (int32_t i = 0; i < 5; ++i)
        {
            PreviewRow& row = rows->At(i);
            row = PreviewRow{};
            row.key = specs[i].key;
            row.kind = specs[i].kind;
            row.group = specs[i].group;
            row.number = specs[i].number;
            for (int32_t v = 0; v < 3; ++v)
                row.values[v] = specs[i].values[v];
            row.text = System::String::NewUtf8(specs[i].text);
        }
        PreviewRowTable::get_Instance()->StoreRows(rows);
        DataMgr::get_Instance()->SetServerTime(46000.5);
        ActivityData data{};
        data.Init(0);
        data.kind = 1;
        Window88Entry* entry = Window88Entry::New(DualRewardActivity::kKind, 1);
        entry->SetActivity(ActivityEntry::New(DualRewardActivity::kActivityId, data));
        dual = Runtime::New<DualRewardActivity>();
        handle = Runtime::GCHandle::New(dual);
        dual->Init(entry);
        // Re-evaluation is replaced by a counter. The tests can then see that it is asked for, and
        // how often, without its effects changing the page.
        DualRewardActivity::SetReevaluate([](DualRewardActivity*) { ++Reevaluations(); });
        Reevaluations() = 0;
        savedModelHooks = DualRewardActivity::GetModelHooks();
    }
    ~DualRewardWindowTest() override
    {
        // Routines are stopped first. One may still be waiting for a model, and it must not go on
        // after the hooks and managers below are gone.
        CoroutineMgr::StopAll();
        DualRewardActivity::SetModelHooks(savedModelHooks);
        DualRewardActivity::SetReevaluate(nullptr);
        Runtime::GCHandle::Free(handle);
        TextUtil::SetValueResolver(nullptr);
        TextUtil::SetTextSource(nullptr);
        PreviewRowTable::DestroyInstance();
        ActivityFeatureTest::DestroyManagers();
    }

    // Static, because the lambda set as the re-evaluation hook captures nothing and so could not
    // reach a member.
    static int32_t& Reevaluations()
    {
        static int32_t count = 0;
        return count;
    }
    // The second reward's end, as the timer table gives it, hours from now.
    void EndInHours(double hours) { dual->OnTimers(46000.5 + hours / 24.0); }
    std::string Shown(int32_t index) const { return TextOf(window->GetText(index)); }
    std::string ButtonLabel(int32_t index) const { return TextOf(window->GetButton(index)->GetComponentInChildren<UIText>()); }
    bool Active(int32_t image) const { return window->GetImage(image)->get_gameObject()->get_activeSelf(); }
    float X(int32_t image) const
    {
        return window->GetImage(image)->GetComponent<NuvraEngine::RectTransform>()->get_anchoredPosition().x;
    }

    EchoTextSource texts{"#"};
    UIMgr* ui = nullptr;
    DualRewardActivity* dual = nullptr;
    uint32_t handle = 0;
    DualRewardActivity::ModelHooks savedModelHooks{};
};
} // namespace

TEST_F(DualRewardWindowTest, ThePageTakesItsRowsAndShowsEachRewardByItsState)
{
    // Rows are addressed by kind, counting from 1, and not by their place in the table. The row of
    // kind 4 was not taken, so asking for it gives an empty text and not an error.
    EXPECT_EQ(dual->RowKey(1), 11);
    EXPECT_EQ(dual->RowKey(3), 13);
    EXPECT_EQ(dual->RowNumber(2), 40);
    EXPECT_EQ(dual->RowText(4)->ToUtf8(), "");
    // Both locked (no flag 121, the second's time already over).
    EndInHours(-1);
    dual->OnCounters(0);
    ASSERT_EQ(dual->GetOption(0), DualRewardActivity::kLocked);
    ASSERT_EQ(dual->GetOption(1), DualRewardActivity::kLocked);
    dual->Show();
    // The text id with the row's number behind it: 38047 and 300 for the first reward. The second
    // reads 38048 and 40.
    EXPECT_EQ(Shown(11), "#38047300");
    EXPECT_EQ(Shown(12), "#3804840");
    EXPECT_EQ(Shown(15), "#20210");
    EXPECT_EQ(Shown(5), "first");
    EXPECT_EQ(Shown(6), "locked");
    EXPECT_TRUE(window->GetText(5)->GetComponent<NuvraEngine::UI::Outline>()->get_enabled());
    EXPECT_EQ(ButtonLabel(1), "#20005");
    EXPECT_EQ(ButtonLabel(2), "#20005");
    EXPECT_TRUE(Active(22));
    EXPECT_FALSE(Active(21));
    EXPECT_FALSE(window->GetText(14)->get_gameObject()->get_activeSelf());
    // Markers: the first reward's one value centred; the second's two values side by side.
    EXPECT_FALSE(Active(27));
    EXPECT_FALSE(Active(28));
    // The first reward's values are 0, 0 and 9, so only its third marker is left, and it moves to
    // the centre.
    EXPECT_TRUE(Active(29));
    EXPECT_FLOAT_EQ(X(29), 0.0f);
    EXPECT_TRUE(Active(24));
    EXPECT_FALSE(Active(25));
    EXPECT_TRUE(Active(26));
    // The values 5, 0 and 7 leave two markers, placed evenly about the centre at -29 and 29. The
    // places go by how many markers are shown, so marker 26 stands elsewhere when all three are
    // visible.
    EXPECT_FLOAT_EQ(X(24), -29.0f);
    EXPECT_FLOAT_EQ(X(26), 29.0f);
    EXPECT_NEAR(window->GetImage(4)->get_transform()->get_localEulerAngles().y, 180.0f, 0.01f);
    EXPECT_FLOAT_EQ(window->GetImage(10)->get_color().g, 251.113f / 255.0f);

    // Flag 121 and the first claimed flag: the first reward is claimed (not claimable), its
    // text is 210539 and its markers are hidden; a second reward unlocked is claimable.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetFlag(DualRewardActivity::kFirstFlag, true);
    player->SetFlag(930, true);
    // 0x0200 carries a 2 in its second byte. It makes the second reward claimable and comes back
    // as "x2" in the text written by the tick below.
    dual->OnCounters(0x0200);
    dual->Show();
    EXPECT_EQ(dual->GetOption(0), DualRewardActivity::kClaimed);
    EXPECT_EQ(Shown(5), "#210539");
    EXPECT_FLOAT_EQ(window->GetText(5)->get_color().g, 81 / 255.0f);
    EXPECT_EQ(ButtonLabel(1), "#20217");
    EXPECT_EQ(ButtonLabel(2), "#20006");
    // Both rewards' markers must be gone, not just those of the claimed one. They were visible
    // from the Show above, so the page has to hide them actively.
    for (int32_t marker : {24, 25, 26, 27, 28, 29})
        EXPECT_FALSE(Active(marker)) << marker;
    EXPECT_FALSE(Active(22));
    // Its frame shows the unlock count on text 6.
    dual->Tick();
    EXPECT_EQ(Shown(6), "#20119%1&0% days x2");
}

TEST_F(DualRewardWindowTest, TheRunningRewardCountsDownInDaysThenTheClockThenAwaitsTheCounters)
{
    // 74 hours are three days and two hours. Divided by 24 they are added to a server time counted
    // in days, and the page shows whole days only: 3.
    EndInHours(3 * 24 + 2);
    dual->OnCounters(0);
    ASSERT_EQ(dual->GetOption(1), DualRewardActivity::kRunning);
    dual->Show();
    EXPECT_EQ(Shown(15), "#20218");
    EXPECT_EQ(Shown(6), "running");
    EXPECT_TRUE(Active(21));
    EXPECT_TRUE(window->GetText(14)->get_gameObject()->get_activeSelf());
    EXPECT_EQ(Shown(14), "#202193 days");
    for (int32_t marker : {24, 25, 26})
        EXPECT_TRUE(Active(marker)) << marker;
    // Three values spread the markers wider than two do: the first stands at -40 and the middle
    // one at 0.
    EXPECT_FLOAT_EQ(X(24), -40.0f);
    EXPECT_FLOAT_EQ(X(25), 0.0f);
    // The days text in the composite form shows the days as well.
    texts.Set(DualRewardActivity::kDaysText, "{0} d");
    dual->Tick();
    EXPECT_EQ(Shown(14), "#202193 d");
    // Less than a day: the clock; the button opens the running row's preview.
    EndInHours(2);
    dual->Tick();
    // The remaining time is compared with the formatter's own result for the same two times, so
    // only the switch from days to the clock is tested, not the clock's format.
    EXPECT_EQ(Shown(14), "#20219" + GameUtil::FormatRemaining(DataMgr::get_Instance()->GetServerNow(), dual->GetSecondEnd())->ToUtf8());
    // The end passed: one re-evaluation, and the frame waits for the counters.
    EndInHours(-0.01);
    dual->Tick();
    // The end now lies 0.01 hours, or 36 seconds, in the past. The first tick to notice asks for
    // one re-evaluation and then sets the waiting state.
    EXPECT_TRUE(dual->IsWaitingData());
    EXPECT_EQ(Reevaluations(), 1);
    // Kept to show that a further tick while waiting neither asks again nor touches the text.
    // Without the waiting state, each frame would send another request.
    const std::string frozen = Shown(14);
    dual->Tick();
    EXPECT_EQ(Reevaluations(), 1);
    EXPECT_EQ(Shown(14), frozen);
    // New counters end the waiting. They unlock nothing and the time is over, so the reward goes
    // from running to locked.
    dual->OnCounters(0);
    EXPECT_FALSE(dual->IsWaitingData());
    EXPECT_EQ(dual->GetOption(1), DualRewardActivity::kLocked);
}

// The page's character: window 88's model slot 1 gives up its own display and holds model row
// 11002's model, shown in model slot 0; the page's routine waits for the show. Once the model is
// there it stands at scale 140, (0, -75, -100), turned about y, in animator state 6; closing the
// page hides the model slots.
TEST_F(DualRewardWindowTest, ThePageShowsItsModelUnderModelSlotOneAndPosesItOnceLoaded)
{
    // The three recorders are static and keep their contents between tests, so they are reset
    // before the hooks can write to them.
    DualModelSteps().clear();
    DualModelInPlace() = false;
    DualModelFeature() = nullptr;
    DualRewardActivity::ModelHooks hooks;
    hooks.show = &ShowDualModel;
    hooks.playState = [](int32_t slot, int32_t kind) {
        DualModelSteps().push_back("play " + std::to_string(slot) + "/" + std::to_string(kind));
    };
    hooks.hideAll = [] { DualModelSteps().push_back("hide all"); };
    DualRewardActivity::SetModelHooks(hooks);
    auto* models = System::ArrayOf<ModelRow>::New(1);
    models->At(0) = ModelRow{};
    models->At(0).id = DualRewardActivity::kModelRow;
    DataMgr::get_Instance()->StoreModelRows(models);
    GameObject* slot = MakeElement("Model1", window->get_gameObject(), 0, 0, 100, 100);
    auto* display = slot->AddComponent<NuvraEngine::UI::RawImage>();
    // The model slot was created after the fixture's last pass, so the widgets are gathered once
    // more. Slot 2 was never created and stays null.
    window->InitWidgets();
    ASSERT_EQ(window->GetModelSlotTransform(1), slot->get_transform());
    EXPECT_EQ(window->GetModelSlotTransform(2), nullptr);

    EndInHours(-1);
    dual->OnCounters(0);
    dual->Show();
    // The slot's own picture is switched off when the page puts a model there, so the two are not
    // drawn over each other.
    EXPECT_FALSE(display->get_enabled());
    EXPECT_EQ(DualModelSteps(), std::vector<std::string>{"show 0/11002 under Model1"});
    EXPECT_EQ(DualModelFeature(), dual);
    // Counted after Show, so it includes the two routines the page started. Comparing with this
    // number and not with a fixed one keeps routines from elsewhere out of the result.
    const int32_t waiting = CoroutineMgr::get_Count();
    Frame(0.5);
    Frame(0.5);
    EXPECT_EQ(CoroutineMgr::get_Count(), waiting) << "the page's routine waits for the show";
    DualModelInPlace() = true;
    // Several frames, because the page's routine can only end after it has seen the show end. The
    // count then drops by two, one for each of them.
    for (int32_t i = 0; i < 4; ++i)
        Frame(0.5);
    EXPECT_EQ(CoroutineMgr::get_Count(), waiting - 2) << "the show and the page's routine end";

    // The model slot's object, as the slot hands it over (at the slot's own pose).
    GameObject* model = NewObject("ModelSlot0", slot);
    // The recorded show never loads anything, so the test reports the loaded model itself. This
    // call sets the pose and plays the state, so the object handed in can be an empty one.
    dual->OnModelLoaded(0, model);
    NuvraEngine::Transform* pose = model->get_transform();
    for (float scale : {pose->get_localScale().x, pose->get_localScale().y, pose->get_localScale().z})
        EXPECT_FLOAT_EQ(scale, 140.0f);
    EXPECT_FLOAT_EQ(pose->get_localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(pose->get_localPosition().y, -75.0f);
    EXPECT_FLOAT_EQ(pose->get_localPosition().z, -100.0f);
    const NuvraEngine::Vector3 euler = pose->get_localEulerAngles();
    EXPECT_NEAR(euler.y, 180.0f, 0.01f);
    // Adding 360 and taking the remainder folds a full turn to zero: an angle of 360 gives 720 mod
    // 360 = 0. Without it, two readings of the same pose could differ.
    EXPECT_NEAR(std::fmod(euler.x + 360.0f, 360.0f), 0.0f, 0.01f);
    EXPECT_NEAR(std::fmod(euler.z + 360.0f, 360.0f), 0.0f, 0.01f);
    dual->Close();
    // The whole log, in order: one show, the animator state once the model is there, and the
    // hiding on close. A second show or an early play would change it.
    EXPECT_EQ(DualModelSteps(), (std::vector<std::string>{"show 0/11002 under Model1", "play 0/6", "hide all"}));
}

namespace
{
std::vector<std::string>& FundEffects()
{
    static std::vector<std::string> effects;
    return effects;
}

// The fund (kind 3, activity 10) shown in window 88: ten rows (level 5 i, amount 100 + i, flag
// 820 + i) of which the page shows eight; bought with flag 900; privilege 6 needed. The window
// gets twenty texts, ten images and eight item slots.
class FundWindowTest : public ActivityWindowTest
{
protected:
    FundWindowTest()
    {
        ActivityFeatureTest::DestroyManagers();
        TextUtil::SetTextSource(&texts);
        ActivityFeatureTest::InstallArgumentResolver();
        texts.Set(FundActivity::kRowLevelText, "level %1&0%");
        texts.Set(FundActivity::kTotalsText, "%1&0% got, %1&1% left");
        texts.Set(FundActivity::kPrivilegeText, "privilege %1&0%");
        TextUtil::SetTipHandler([](int32_t, System::String* text) { ActivityFeatureTest::Tips().push_back(text->ToUtf8()); });
        ActivityFeatureTest::Tips().clear();
        FundEffects().clear();
        FundActivity::SetEffectHooks(
            [](int32_t effectId, NuvraEngine::Transform* parent) -> System::Object* {
                FundEffects().push_back("play " + std::to_string(effectId) + " " + parent->get_gameObject()->get_name()->ToUtf8());
                // Returns the slot's transform as the effect itself. The stop hook gets the same
                // object back and can therefore log which slot's effect was stopped.
                return parent;
            },
            [](System::Object* effect) {
                FundEffects().push_back("stop " + static_cast<NuvraEngine::Transform*>(effect)->get_gameObject()->get_name()->ToUtf8());
            });
        GameObject* root = window->get_gameObject();
        for (int32_t i = 7; i <= 20; ++i)
            MakeElement(("Text" + std::to_string(i)).c_str(), root, 0, 0, 100, 20)->AddComponent<UIText>();
        GameObject* group = MakeElement("MoreImages", root, 0, 0, 100, 100);
        for (int32_t i = 8; i <= 10; ++i)
            MakeElement(("Image" + std::to_string(i)).c_str(), group, 0, 0, 10, 10)->AddComponent<Image>();
        // Slot 1 comes from the base fixture, so these seven bring the window to eight item slots.
        // Their buttons start disabled, like the first one.
        for (int32_t n = 2; n <= 8; ++n)
        {
            GameObject* slot = MakeElement(("Slot" + std::to_string(n)).c_str(), root, 0, 0, 60, 60);
            slot->AddComponent<Button>()->set_enabled(false);
            for (const char* part : {"Icon", "Frame", "Mark"})
                MakeElement(part, slot, 0, 0, 60, 60)->AddComponent<Image>();
            MakeElement("Count", slot, 0, 0, 60, 20)->AddComponent<UIText>();
        }
        window->InitWidgets();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        EXPECT_TRUE(ui->RegisterWindow(ActivityWindow::kWindowId, window));
        Window88Mgr::get_Instance()->PageChanges().AddListener(window); // as its load does

        auto* defs = System::ArrayOf<ActivityDef>::New(1);
        defs->At(0).Init(0);
        defs->At(0).key = 1;
        defs->At(0).id = 10;
        defs->At(0).linkId = 70;
        defs->At(0).minPrivilege = 6;
        // Value 0 of the definition is the flag that says the fund was bought.
        defs->At(0).values->At(0) = 900;
        defs->At(0).values->At(1) = 500;
        ActivityTables::get_Instance()->StoreActivityDefs(defs);
        auto* links = System::ArrayOf<LinkRow>::New(1);
        links->At(0).key = 70;
        links->At(0).items = System::ArrayOf<LinkItem>::New(10);
        // Row i is shown in slot i + 1. The last row on the page has i = 7: level 35, amount 107
        // and claimed flag 827. Rows 8 and 9 exist only to show that the page stops at eight.
        for (int32_t i = 0; i < 10; ++i)
            links->At(0).items->At(i) = LinkItem{static_cast<uint32_t>(5 * i), 38000, static_cast<uint16_t>(100 + i),
                                                 static_cast<uint16_t>(820 + i)};
        ActivityTables::get_Instance()->StoreLinkRows(links);
        ActivityData data{};
        data.Init(0);
        data.kind = 1;
        Window88Entry* entry = Window88Entry::New(FundActivity::kKind, 1);
        entry->SetActivity(ActivityEntry::New(10, data));
        fund = Runtime::New<FundActivity>();
        handle = Runtime::GCHandle::New(fund);
        fund->Init(entry);
        // Level 12 reaches the rows for levels 0, 5 and 10; the row for level 15 is the first one
        // out of reach.
        ActivityFeatureTest::SetLevel(12);
    }
    ~FundWindowTest() override
    {
        FundActivity::SetEffectHooks(nullptr, nullptr);
        Runtime::GCHandle::Free(handle);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetValueResolver(nullptr);
        TextUtil::SetTextSource(nullptr);
        ActivityFeatureTest::DestroyManagers();
    }

    std::string Shown(int32_t index) const { return TextOf(window->GetText(index)); }
    bool TextShown(int32_t index) const { return window->GetText(index)->get_gameObject()->get_activeSelf(); }
    bool ImageShown(int32_t index) const { return window->GetImage(index)->get_gameObject()->get_activeSelf(); }

    EchoTextSource texts{"#"};
    UIMgr* ui = nullptr;
    FundActivity* fund = nullptr;
    uint32_t handle = 0;
};
} // namespace

TEST_F(FundWindowTest, ThePageOffersThePurchaseUntilBoughtThenShowsItsRowsAndTotals)
{
    fund->Evaluate();
    fund->Show();
    // Not bought: button 1 and the privilege needed; no totals, no claimed marks, no highlights.
    EXPECT_TRUE(window->GetButton(1)->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(TextShown(20));
    EXPECT_EQ(Shown(20), "privilege 6");
    EXPECT_FALSE(TextShown(19));
    EXPECT_FALSE(ImageShown(10));
    EXPECT_TRUE(FundEffects().empty());
    EXPECT_EQ(Shown(3), "level 0");
    EXPECT_EQ(Shown(10), "level 35");
    EXPECT_EQ(Shown(11), "#38131");
    EXPECT_EQ(TextOf(window->GetSlot(8)->count), GameUtil::FormatTenThousands(107)->ToUtf8());
    // The totals are written even while their text is hidden. They count the eight rows shown and
    // not all ten: 100 + 101 + ... + 107 = 828.
    EXPECT_EQ(Shown(19), "0 got, 828 left");
    EXPECT_EQ(window->GetText(1)->get_fontSize(), 28);
    // A locked row's click explains why.
    window->GetSlot(6)->click->get_onClick()->Invoke();
    EXPECT_EQ(ActivityFeatureTest::Tips(), (std::vector<std::string>{"#38146"}));

    // Bought, the first row claimed: the purchase part hides, rows 2 and 3 (levels 5 and 10)
    // light up, the first carries its claimed mark, and the totals count its amount.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetFlag(900, true);
    player->SetFlag(820, true);
    // The flags changed after the last evaluation, so the rows' states are worked out again before
    // the page is shown.
    fund->Evaluate();
    fund->Show();
    EXPECT_FALSE(window->GetButton(1)->get_gameObject()->get_activeSelf());
    EXPECT_FALSE(TextShown(20));
    EXPECT_TRUE(TextShown(19));
    EXPECT_TRUE(ImageShown(10));
    EXPECT_TRUE(ImageShown(1));
    EXPECT_FALSE(ImageShown(2));
    // Only rows that can be claimed now get a highlight. Row 1 is already claimed, rows 2 and 3
    // are within level 12, and row 4 needs level 15.
    EXPECT_EQ(FundEffects(), (std::vector<std::string>{"play 31 Slot2", "play 31 Slot3"}));
    EXPECT_EQ(fund->GetEffectCount(), 2);
    // The claimed first row moves its 100 from one side to the other: 828 - 100 = 728.
    EXPECT_EQ(Shown(19), "100 got, 728 left");
    // Showing again stops the highlights first; leaving the page stops them too.
    FundEffects().clear();
    fund->Show();
    // The old effects are stopped before the new ones start. If the page skipped the stops, each
    // further Show would leave two more effects running with nothing left to stop them.
    EXPECT_EQ(FundEffects(), (std::vector<std::string>{"stop Slot2", "stop Slot3", "play 31 Slot2", "play 31 Slot3"}));
    FundEffects().clear();
    fund->ClearEffects();
    EXPECT_EQ(FundEffects(), (std::vector<std::string>{"stop Slot2", "stop Slot3"}));
    EXPECT_EQ(fund->GetEffectCount(), 0);
}

TEST_F(LevelPackWindowTest, TheTierPacksPageShowsTheSelectedOfferByThePlayersPrivilege)
{
    texts.Set(TierPackActivity::kTierText, "%1&0% for %1&1%");
    // The prices follow their texts directly.
    texts.Set(PackOfferActivity::kFullPriceText, "full ");
    texts.Set(PackOfferActivity::kBandPriceText, "now ");
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetTier(3);
    // Privilege 2 bought, 3 open, 5 out of reach.
    player->SetFlag(721, true);
    // For these packs the first number is the privilege an offer needs, and the second is unused
    // and zero. With tier 3 and flag 721 set, offer 0 is bought, offer 1 is open and offer 2 is
    // out of reach, so offer 1 is selected.
    TierPackActivity* pack = TierPack({{2, 0, 721}, {3, 0, 722}, {5, 0, 723}});
    pack->Evaluate();
    ASSERT_EQ(pack->GetSelected(), 1);
    pack->Show();
    Window88Mgr* hub = Window88Mgr::get_Instance();
    ASSERT_EQ(hub->GetOptionCount(), 3);
    EXPECT_EQ(hub->GetSelectedOption(), 1);
    EXPECT_EQ(Shown(4), "full " + TenThousands(20000));
    EXPECT_EQ(Shown(5), "now " + TenThousands(100));
    EXPECT_EQ(Shown(2), "#380593");
    // The first number is the privilege of the offer and the second the player's own. They happen
    // to be equal here; the bought offer below reads "2 for 3" and tells them apart.
    EXPECT_EQ(Shown(6), "3 for 3");
    EXPECT_EQ(Shown(3), "#4301");
    EXPECT_EQ(TextOf(window->GetButton(1)->get_gameObject()->GetComponentInChildren<UIText>()), "#210251");
    // Kind 5's own styling: image 5, text 2 centred at the top, text 6 at the top too.
    EXPECT_FLOAT_EQ(window->GetImage(5)->get_color().r, 181 / 255.0f);
    EXPECT_EQ(window->GetText(2)->get_fontSize(), 18);
    EXPECT_EQ(static_cast<int32_t>(window->GetText(6)->get_alignment()), 1);
    // The bought offer: its label says so.
    pack->SelectOption(0);
    EXPECT_EQ(pack->GetSelected(), 0);
    EXPECT_EQ(TextOf(window->GetButton(1)->get_gameObject()->GetComponentInChildren<UIText>()), "#38064");
    EXPECT_EQ(Shown(6), "2 for 3");
    // Its frame writes the time left; once the end has passed the feature closes.
    pack->Tick();
    EXPECT_EQ(Shown(1), GameUtil::FormatDaysAndClock(DataMgr::get_Instance()->GetServerNow(),
                                                     DataMgr::get_Instance()->GetServerNow().AddDays(2))
                            ->ToUtf8());
    EXPECT_FALSE(pack->IsExpired());
    // The offer ends at 46002.5, so 46003.0 is half a day past it. The feature does not notice by
    // itself: the next tick compares the times and closes it.
    DataMgr::get_Instance()->SetServerTime(46003.0);
    pack->Tick();
    EXPECT_TRUE(pack->IsExpired());
    EXPECT_EQ(pack->GetState(), 3);
}

namespace
{
// The handlers of window 88's tabs: what each kind was asked to show and to leave.
struct HubCalls
{
    // Kinds in the order they were shown or left. A tab shown twice appears twice, which the test
    // needs to tell a repeated show from a skipped one.
    std::vector<int32_t> shown;
    std::vector<int32_t> left;
};

HubCalls& Calls()
{
    static HubCalls calls;
    return calls;
}

// A tab handler that only logs. It takes its kind from the entry it is given, so SetEntry has to
// come before Show or Deactivate; without an entry it logs 0.
class TabHandler final : public IActivityHandler
{
public:
    TabHandler() {}
    int32_t GetState() override { return 1; }
    void SetEntry(Window88Entry* value) override { kind = value != nullptr ? value->kind : 0; }
    void Refresh() override {}
    void Show() override { Calls().shown.push_back(kind); }
    void Deactivate() override { Calls().left.push_back(kind); }
    void UpdateTime() override {}
    // Has the shape of a handler factory and makes a new handler on each call. The same function
    // serves all ten kinds, since the handler learns its kind from the entry.
    static IActivityHandler* Make() { return Runtime::New<TabHandler>(); }
    static void RegisterClass(Runtime::ClassBuilder<TabHandler>& builder) { builder.Field("kind", &TabHandler::kind); }

    int32_t kind = 0;
};

// Window 88 with its tab list (a pool of six rows) over ten tabs, kinds 1 to 10 (definitions
// answered by the entry cache at once), opened by the build through the UI manager.
class ActivityWindowTabsTest : public ActivityWindowTest
{
protected:
    ActivityWindowTabsTest()
    {
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::RegisterClass<TabHandler, System::Object>(Runtime::MetadataRegistry::CreateImage("ApiTests.dll"), "Tests",
                                                              "TabHandler");
        }
        Calls() = HubCalls{};
        ActivityFeatureTest::DestroyManagers();
        Window88Mgr::DestroyInstance();
        // The real factories are kept by kind and replaced before the build creates the handlers,
        // so no real page is involved. The destructor puts them back.
        for (int32_t kind = 1; kind <= Window88Mgr::kKindCount; ++kind)
        {
            saved[kind] = Window88Mgr::GetHandlerFactory(kind);
            Window88Mgr::SetHandlerFactory(kind, &TabHandler::Make);
        }
        auto* rows = System::ArrayOf<ActivityRow>::New(kTabs);
        auto* defs = System::ArrayOf<ActivityDef>::New(kTabs);
        for (int32_t i = 0; i < kTabs; ++i)
        {
            rows->At(i).Init(0);
            rows->At(i).id = static_cast<uint32_t>(i + 1);
            rows->At(i).kind = static_cast<uint8_t>(kTabs - i);
            rows->At(i).category = 1;
            defs->At(i).Init(0);
            defs->At(i).key = static_cast<uint8_t>(i + 1);
            defs->At(i).id = static_cast<uint16_t>(Window88Mgr::GetDetailId(i + 1));
        }
        DataMgr::get_Instance()->StoreActivityRows(rows);
        ActivityTables::get_Instance()->StoreActivityDefs(defs);
        // The tab list is created before OnInit runs below, as the window has to have its list by
        // the time a tab is shown.
        GameObject* tabs = MakeElement(ActivityWindow::kTabListName, window->get_gameObject(), 0, 0, 200, 200);
        GameObject* row = MakeElement("Row", tabs, 0, 0, 200, 20);
        row->AddComponent<Window88TestRow>();
        tabs->AddComponent<LoopScrollList>()->Configure(row, ActivityWindow::kVisibleTabs);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        EXPECT_TRUE(ui->RegisterWindow(ActivityWindow::kWindowId, window));
        Window88Mgr::get_Instance()->PageChanges().AddListener(window); // as its load does
        window->OnInit();
        // The window is hidden again so that opening it through the UI manager really has to show
        // it.
        window->get_gameObject()->SetActive(false);
        // A shown tab asks for its entry's update (1/99).
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~ActivityWindowTabsTest() override
    {
        CoroutineMgr::StopAll();
        // The client's connection is closed before the server it talks to is stopped.
        NetClient::Close();
        NetClient::SetStateFlag(0);
        server.Stop();
        for (int32_t kind = 1; kind <= Window88Mgr::kKindCount; ++kind)
            Window88Mgr::SetHandlerFactory(kind, saved[kind]);
        Window88Mgr::DestroyInstance();
        ActivityFeatureTest::DestroyManagers();
    }

    // OpenAt's build run to its end: window 88 opens on `kind`.
    void Open(int32_t kind)
    {
        Window88Mgr::get_Instance()->OpenAt(kind);
        System::Collections::IEnumerator* build = Window88Mgr::get_Instance()->NewBuildRoutine();
        // The build is stepped by hand, without frames. The limit of ten steps keeps a routine
        // that never ends from hanging the test; a build cut off that way would then fail the
        // checks after it.
        for (int32_t steps = 0; steps < 10 && build->MoveNext(); ++steps)
        {
        }
    }

    static constexpr int32_t kTabs = 10;
    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    // One place more than there are kinds, so that the kind itself is the index. Place 0 stays
    // unused.
    Window88Mgr::HandlerFactory saved[Window88Mgr::kKindCount + 1] = {};
};
} // namespace

// The tab shown is current and among the six tab lines shown (from line min(index, count - 6));
// no kind, or a kind without a tab, shows the first. Showing another tab leaves the handler of
// the one built before; hiding the window leaves the shown one's.
TEST_F(ActivityWindowTabsTest, TheShownTabIsInViewAndTheTabLeftBehindLeaves)
{
    Open(9);
    ASSERT_TRUE(ui->IsWindowVisible(ActivityWindow::kWindowId));
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    LoopScrollList* tabs = window->GetTabList();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->GetLineCount(), kTabs);
    struct Case
    {
        int32_t kind;
        int32_t current;
        int32_t firstLine;
    };
    for (const Case& c : {Case{9, 9, 4}, Case{3, 3, 2}, Case{0, 1, 0}, Case{15, 1, 0}, Case{10, 10, 4}})
    {
        window->ShowTab(c.kind);
        EXPECT_EQ(mgr->GetCurrentTab(), c.current) << c.kind;
        EXPECT_EQ(window->GetBuiltTab(), c.current) << c.kind;
        EXPECT_EQ(tabs->GetFirstLine(), c.firstLine) << c.kind;
    }
    EXPECT_EQ(Calls().shown, (std::vector<int32_t>{9, 9, 3, 1, 1, 10})) << "opened on 9, then each show";
    // Going from 9 to 9 leaves nothing, 9 to 3 leaves 9, 3 to 1 leaves 3, the second show of 1
    // leaves nothing, and 1 to 10 leaves 1. Kind 10 is still open and so is not in the list yet.
    EXPECT_EQ(Calls().left, (std::vector<int32_t>{9, 3, 1})) << "a tab shown again does not leave";
    // A show draws each of the six shown tab lines once.
    RowFills().clear();
    window->ShowTab(3);
    EXPECT_EQ(RowFills(), (std::vector<int32_t>{2, 3, 4, 5, 6, 7}));
    ui->HideWindow(ActivityWindow::kWindowId, false);
    EXPECT_EQ(Calls().left.back(), 3);
}
