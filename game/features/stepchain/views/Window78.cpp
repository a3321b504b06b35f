/*
 * Fills window 78 from the tier table's answer, the player's currency amount and the step chain's
 * list rows. Showing the window prepares Window78Mgr, requests the tier and sizes the recycling
 * list, whose lines then pull their own rows by index through StepListLine::Fill. The tier figures
 * come back through a callback, so the tier texts and the bar change in OnTierInfo and not where
 * they are requested. Refreshes from the step chain enter through one static view object, which
 * also serves window 77. RegisterStepChainWindowClasses makes the classes of both windows known to
 * the runtime.
 */
#include "game/features/stepchain/views/Window78.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/stepchain/views/Window77.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/stepchain/Window78Mgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Object;

namespace
{
System::String* Utf8(const char* text) { return System::String::NewUtf8(text); }

System::String* UnsignedText(uint32_t value) { return Utf8(std::to_string(value).c_str()); }

void SetText(NuvraEngine::UI::Text* label, System::String* text)
{
    if (Object::op_Implicit(label))
        label->set_text(text);
}

void SetActive(GameObject* object, bool active)
{
    if (Object::op_Implicit(object))
        object->SetActive(active);
}

// A tier's name in its label, near-white.
void PutTierName(NuvraEngine::UI::Text* label, uint32_t tier)
{
    // Tested here because the colour needs the label as well, which SetText does not cover.
    if (!Object::op_Implicit(label))
        return;
    label->set_text(GameUtil::GetTierText(static_cast<int32_t>(tier)));
    label->set_color(ColorTable::Entry(Window78::kTierNameColour));
}

// Puts both numbers into the pattern text; they are boxed as uint32_t, so a figure above
// 2147483647 does not turn negative.
System::String* ProgressText(uint32_t a, uint32_t b)
{
    return System::StringFormatter::Format(TextUtil::GetText(Window78::kProgressText),
                                           {Runtime::Box<uint32_t>(a), Runtime::Box<uint32_t>(b)});
}
// Holds no window pointer: the refreshes ask GetShown each time, so one that comes while its
// window is closed does nothing.
class Window78ChainView final : public StepChainView
{
public:
    bool IsWindow77Shown() override { return Window77::GetShown() != nullptr; }
    void RefreshWindow77() override
    {
        if (Window77* window = Window77::GetShown())
            window->Refresh();
    }
    bool IsWindow78Shown() override { return Window78::GetShown() != nullptr; }
    void RefreshWindow78() override
    {
        if (Window78* window = Window78::GetShown())
            window->Refresh();
    }
    void RefreshWindow78Page() override
    {
        if (Window78* window = Window78::GetShown())
            window->UpdateTier();
    }
    bool IsMainScreenShown() override { return false; }
    void SetMainScreenObjects(bool, bool) override {}
};
} // namespace

void StepListCell::RegisterClass(Runtime::ClassBuilder<StepListCell>& builder)
{
    builder.Field("root", &StepListCell::root, Runtime::kFieldPublic);
    builder.Field("titleText", &StepListCell::titleText, Runtime::kFieldPublic);
    builder.Field("descriptionText", &StepListCell::descriptionText, Runtime::kFieldPublic);
    builder.Field("stateMark", &StepListCell::stateMark, Runtime::kFieldPublic);
}

StepListLine::StepListLine() : cells(System::ArrayOf<StepListCell>::New(kCells)) {}

void StepListLine::Fill(int32_t line)
{
    if (cells == nullptr)
        return;
    StepChainMgr* chain = StepChainMgr::get_Instance();
    for (int32_t column = 0; column < cells->GetLength(); ++column)
    {
        const StepListCell& cell = cells->At(column);
        StepListRow* row = nullptr;
        const bool shown = chain->TryGetListRow(line * kCells + column, row) && row != nullptr;
        // Set both ways, because a recycled line may have hidden this cell for an earlier row.
        SetActive(cell.root, shown);
        if (!shown)
            continue;
        // A row without a title gets the empty string, which overwrites what the reused cell
        // showed before; the description works the same way.
        SetText(cell.titleText, row->title != nullptr ? row->title : System::String::GetEmpty());
        SetText(cell.descriptionText, row->description != nullptr ? row->description : System::String::GetEmpty());
        SetActive(cell.stateMark, row->state != 0);
    }
}

void StepListLine::RegisterClass(Runtime::ClassBuilder<StepListLine>& builder)
{
    // The recycling list finds a line's filler by this interface.
    builder.Implements<IListItem>();
    builder.Field("cells", &StepListLine::cells, Runtime::kFieldPublic);
}

Window78* Window78::GetShown()
{
    // HasInstance is asked first, so a call made with no UI manager ends in null here and never
    // reaches get_Instance. The tests after it also drop a window that is registered but not
    // shown.
    UIMgr* ui = UIMgr::HasInstance() ? UIMgr::get_Instance() : nullptr;
    Window78* window = nullptr;
    if (ui == nullptr || !ui->TryGetWindow<Window78>(kWindowId, window) || !Object::op_Implicit(window) ||
        !window->IsShown())
        return nullptr;
    return window;
}

void Window78::InstallView()
{
    // SetView is given this object's address; as a function static it outlives the call, and later
    // calls install the same object.
    static Window78ChainView s_View;
    StepChainMgr::SetView(&s_View);
}

System::String* Window78::GetWindowName() { return get_gameObject()->get_name(); }

void Window78::InitWidgets()
{
    GameObject* self = get_gameObject();
    const auto text = [self](const char* name) { return FindChildComponent<NuvraEngine::UI::Text>(self, Utf8(name)); };
    // A list the prefab refers to stays (a layout's list sits on its scroll view's content).
    if (!Object::op_Implicit(entryList))
        entryList = FindChildComponent<LoopScrollList>(self, Utf8(kListName));
    balanceLabel = text(kBalanceName);
    tierLabel = text(kTierName);
    remainingLabel = text(kRemainingName);
    nextTierLabel = text(kNextTierName);
    progressLabel = text(kProgressName);
    progressBar = FindChildComponent<NuvraEngine::UI::Image>(self, Utf8(kBarName));
    nextTierGroup = FindChildComponent<NuvraEngine::RectTransform>(self, Utf8(kNextTierGroupName));
    nextTierObject = FindNamedChild(self, Utf8(kNextTierObjectName));
    section1 = FindNamedChild(self, Utf8(kSectionNames[0]));
    section2 = FindNamedChild(self, Utf8(kSectionNames[1]));
    section3 = FindNamedChild(self, Utf8(kSectionNames[2]));
    // The list is made ready during set-up so that FillList can give it a count once the window is
    // shown.
    if (Object::op_Implicit(entryList))
        entryList->EnsureInit();
}

void Window78::OnVisible(bool visible)
{
    if (!visible)
        return;
    // Comes before FillList, which reads its count from the same manager.
    Window78Mgr::Prepare();
    RefreshTier();
    ShowSections();
    FillList();
}

// Does not fill the list; OnVisible and Refresh do that. The arguments are ignored.
void Window78::OnShow(System::ArrayOf<int32_t>*)
{
    RefreshTier();
    ShowSections();
}

void Window78::Refresh()
{
    RefreshTier();
    FillList();
}

void Window78::UpdateTier() { RefreshTier(); }

void Window78::RefreshTier()
{
    // The callback is bound to this window and may run inside RequestTiers or only when a later
    // answer arrives, so code after the request must not count on the tier labels being up to
    // date. The balance needs no answer and is written directly.
    auto* callback = static_cast<TierCallback*>(
        System::Delegate::Of<&Window78::OnTierInfo>(Runtime::ClassOf<TierCallback>(), this));
    TierTableMgr::get_Instance()->RequestTiers(callback);
    SetText(balanceLabel, UnsignedText(PlayerDataMgr::get_Instance()->GetResourceAmount(kCurrency)));
}

// Tiers up to 19 show the way to the next one; from 20 on the bar is simply full. The player's own
// tier name is common to both cases and is set before they part.
void Window78::OnTierInfo(int32_t tierValue, int32_t pointsValue, int32_t neededValue, int32_t lastValue)
{
    // The figures are the server's unsigned 32-bit values.
    const auto tier = static_cast<uint32_t>(tierValue);
    const auto points = static_cast<uint32_t>(pointsValue);
    const auto needed = static_cast<uint32_t>(neededValue);
    const auto lastRequirement = static_cast<uint32_t>(lastValue);
    const bool hasBar = Object::op_Implicit(progressBar);
    if (hasBar)
        progressBar->set_fillAmount(0.0f);
    PutTierName(tierLabel, tier);
    if (tier > kLastTierWithNext)
    {
        // With no next tier the last requirement stands on both sides: a requirement of 9000 gives
        // the pattern 9000 and 9000. The return keeps tier + 1 from being looked up for a tier
        // that has no successor.
        SetActive(nextTierObject, false);
        SetText(progressLabel, ProgressText(lastRequirement, lastRequirement));
        if (hasBar)
            progressBar->set_fillAmount(1.0f);
        return;
    }
    // Switched on explicitly, as an earlier answer above tier 19 may have hidden it.
    SetActive(nextTierObject, true);
    // The subtraction is unsigned and relies on points not being above needed. With 120 points of
    // 500 the label reads 380.
    SetText(remainingLabel, UnsignedText(needed - points));
    PutTierName(nextTierLabel, tier + 1);
    SetText(progressLabel, ProgressText(points, needed));
    // A needed value of 0 is replaced by 1 to avoid dividing by zero. 120 of 500 fills the bar to
    // 0.24; the casts come before the division, which would give 0 on whole numbers.
    if (hasBar)
        progressBar->set_fillAmount(static_cast<float>(points) / static_cast<float>(needed == 0 ? 1 : needed));
    // Has to follow the remaining text, since the group is placed by that text's width: at a
    // preferred width of 84 its x becomes 84 + 10 = 94, while y is kept.
    if (Object::op_Implicit(nextTierGroup) && Object::op_Implicit(remainingLabel))
    {
        const NuvraEngine::Vector2 at = nextTierGroup->get_anchoredPosition();
        nextTierGroup->set_anchoredPosition(
            NuvraEngine::Vector2{remainingLabel->get_preferredWidth() + kNextTierGap, at.y});
    }
}

// The count goes in first, so that the scroll and the refill work on the new number of items. Each
// call goes back to the first line, so a Refresh also loses the player's scroll position.
void Window78::FillList()
{
    if (!Object::op_Implicit(entryList))
        return;
    entryList->SetItemCount(kItemsPerLine, Window78Mgr::GetListCount(), false);
    entryList->ScrollToLine(0, false);
    entryList->RefreshItems();
}

// Nothing in this class switches a section off; this turns them on at each showing, whatever state
// they were left in.
void Window78::ShowSections()
{
    for (GameObject* section : {section1, section2, section3})
        SetActive(section, true);
}

// Opens with an empty argument array and not null; OnShow code such as CinematicBarsWindow's reads
// the array's length directly.
void Window78::OnWindow83Button() { UIMgr::get_Instance()->OpenWindow(kWindow83, System::ArrayOf<int32_t>::New(0)); }

void Window78::OnWindow77Button() { UIMgr::get_Instance()->OpenWindow(kWindow77, System::ArrayOf<int32_t>::New(0)); }

void Window78::OnBackButton() { UIMgr::get_Instance()->GoBack(); }

void Window78::RegisterClass(Runtime::ClassBuilder<Window78>& builder)
{
    // The one public field, as the prefab may hold this reference and InitWidgets then keeps it;
    // the widgets after it are looked up by name there. Fields and handlers are registered under
    // strings, so renaming a member means changing its string too.
    builder.Field("entryList", &Window78::entryList, Runtime::kFieldPublic);
    builder.Field("balanceLabel", &Window78::balanceLabel);
    builder.Field("tierLabel", &Window78::tierLabel);
    builder.Field("remainingLabel", &Window78::remainingLabel);
    builder.Field("nextTierLabel", &Window78::nextTierLabel);
    builder.Field("progressLabel", &Window78::progressLabel);
    builder.Field("progressBar", &Window78::progressBar);
    builder.Field("nextTierGroup", &Window78::nextTierGroup);
    builder.Field("nextTierObject", &Window78::nextTierObject);
    builder.Field("section1", &Window78::section1);
    builder.Field("section2", &Window78::section2);
    builder.Field("section3", &Window78::section3);
    builder.Method<&Window78::OnWindow83Button>("OnWindow83Button");
    builder.Method<&Window78::OnWindow77Button>("OnWindow77Button");
    builder.Method<&Window78::OnBackButton>("OnBackButton");
}

void RegisterStepChainWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a call made from within the registration would return as
    // well.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window78, WindowBase>(game, "", "Window78");
    // Registered as a value type, since the cells array stores its elements by value, and ahead of
    // StepListLine, whose field uses it.
    Runtime::RegisterValueType<StepListCell>(game, "", "StepListCell");
    Runtime::RegisterClass<StepListLine, NuvraEngine::MonoBehaviour>(game, "", "StepListLine");
    Runtime::RegisterClass<Window77, WindowBase>(game, "", "Window77");
    RegisterWindow77Classes(game);
}
