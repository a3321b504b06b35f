/*
 * Shows the task of one tracker slot at a time: a coloured title, the task's name and its step
 * text, plus a graphic that can flash. OnInit selects slot 1 and hands the window to TrackerMgr;
 * afterwards ShowSlot changes the selection and ShowTaskText redraws from whatever the slot holds
 * at that moment. OnInit has to run before the first flash, because it saves the colour that
 * ending a flash puts back.
 */
#include "game/features/trackers/TaskTrackerWindow.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/UIMgr.h"
#include "game/features/trackers/TrackedRecord.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/Throw.h"

namespace
{
// A missing text widget raises a null reference here rather than being skipped, so callers can use
// the result directly.
NuvraEngine::UI::Text* TextWidget(NuvraEngine::UI::Text* text)
{
    if (text == nullptr)
        Runtime::ThrowNullReference();
    return text;
}

void OpenEmpty(int32_t id)
{
    // Passes an array of length 0, not null, as the opening arguments.
    UIMgr::get_Instance()->OpenWindow(id, System::ArrayOf<int32_t>::New(0));
}
} // namespace

System::String* TaskTrackerWindow::GetWindowName()
{
    return System::String::NewUtf8(kWindowName);
}

void TaskTrackerWindow::OnInit()
{
    shownSlot = 1;
    if (flashGraphic == nullptr)
        Runtime::ThrowNullReference();
    // Taken while no flash is running; read during a fade, it would keep a partly transparent
    // colour as the normal one.
    flashColor = flashGraphic->get_color();
    TextWidget(headerText)->set_text(TextUtil::GetText(kHeaderText));
    TrackerMgr::SetWindow(this);
}

void TaskTrackerWindow::OnDestroy()
{
    // Clears the manager's pointer only if it still names this window, so a late destroy cannot
    // unhook another one that has registered since.
    if (TrackerMgr::GetWindow51() == this)
        TrackerMgr::SetWindow(nullptr);
}

void TaskTrackerWindow::OnVisible(bool visible)
{
    // Runs on showing as well as hiding, so a flash never carries over from one showing to the
    // next and has to be asked for again.
    SetFlash(false);
    if (!visible)
        return;
    TrackerMgr* trackers = TrackerMgr::get_Instance();
    // Neither the shown track nor track 1 holds a task: the slots are built again first.
    if ((CurrentSlot() == nullptr || CurrentSlot()->IsEmpty()) && trackers->GetSlot1()->IsEmpty())
        trackers->Refresh();
    // Redraws the two task lines only; the title is left as it was.
    ShowTaskText();
}

NuvraEngine::Color TaskTrackerWindow::GetTrackColor(int32_t slotNo)
{
    if (slotNo == 4)
        return ColorTable::FromBytes(241, 118, 44, 255);
    if (slotNo == 5)
        return ColorTable::FromBytes(255, 142, 150, 255);
    // Every number other than 4 and 5 ends here, so slots 1, 2 and 3 share this colour.
    return ColorTable::FromBytes(247, 242, 83, 255);
}

void TaskTrackerWindow::ShowSlot(int32_t slotNo)
{
    // An out-of-range number keeps the slot already shown. The check also guards the title lookup
    // below, where slot 1 reads element 0.
    if (slotNo < 1 || slotNo > TrackerMgr::kSlotCount)
        return;
    shownSlot = slotNo;
    // SetTitle empties both task lines, so ShowTaskText has to come after it; the other way round
    // the task would be blanked.
    SetTitle(TextUtil::GetText(kTrackTitleTexts[slotNo - 1]), GetTrackColor(slotNo));
    ShowTaskText();
}

TrackerSlot* TaskTrackerWindow::CurrentSlot() const
{
    return TrackerMgr::get_Instance()->GetSlot(shownSlot);
}

void TaskTrackerWindow::ShowTaskText()
{
    TrackerSlot* slot = CurrentSlot();
    // A null slot and an empty one are treated alike, and the record is read only when a task is
    // held. A held task without a step text shows its name over an empty description.
    const bool held = slot != nullptr && !slot->IsEmpty();
    TextWidget(taskNameText)->set_text(held ? TextUtil::GetText(slot->TrackedRecord->titleTextId) : System::String::GetEmpty());
    TextWidget(taskDescText)->set_text(held && slot->StepText != nullptr ? slot->StepText : System::String::GetEmpty());
}

void TaskTrackerWindow::SetTitle(System::String* text, NuvraEngine::Color colour)
{
    NuvraEngine::UI::Text* title = TextWidget(titleText);
    title->set_color(colour);
    title->set_text(System::StringFormatter::Format(kTitleFormat, {text}));
    TextWidget(taskNameText)->set_text(System::String::GetEmpty());
    TextWidget(taskDescText)->set_text(System::String::GetEmpty());
}

void TaskTrackerWindow::SetFlash(bool on)
{
    // Any running flash is ended first, even when on is true, so a second SetFlash(true) restarts
    // the fade instead of stacking two on one graphic.
    if (flashTween != nullptr)
    {
        flashTween->Kill();
        flashTween = nullptr;
        // Kill leaves the graphic at whatever alpha the fade had reached, so the colour saved in
        // OnInit is put back.
        if (flashGraphic != nullptr)
            flashGraphic->set_color(flashColor);
    }
    if (!on)
        return;
    DG::Tweening::Sequence* sequence = DG::Tweening::DOTween::Sequence();
    // Appended steps run one after the other: out to alpha 0, then back to 1, so one round lasts
    // twice kFlashFadeSeconds.
    sequence->Append(TweenShortcuts::DOFade(flashGraphic, 0.0f, kFlashFadeSeconds));
    sequence->Append(TweenShortcuts::DOFade(flashGraphic, 1.0f, kFlashFadeSeconds));
    // In DOTween -1 repeats without end, so the flash lasts until something kills it; flashTween
    // is kept for that.
    sequence->SetLoops(-1);
    flashTween = sequence;
}

void TaskTrackerWindow::OnClickWindow42()
{
    OpenEmpty(kWindow42);
}

void TaskTrackerWindow::OnClickWindow134()
{
    OpenEmpty(kWindow134);
}

void TaskTrackerWindow::RegisterClass(Runtime::ClassBuilder<TaskTrackerWindow>& builder)
{
    builder.Field("titleText", &TaskTrackerWindow::titleText, Runtime::kFieldPublic);
    builder.Field("taskNameText", &TaskTrackerWindow::taskNameText, Runtime::kFieldPublic);
    builder.Field("taskDescText", &TaskTrackerWindow::taskDescText, Runtime::kFieldPublic);
    builder.Field("flashGraphic", &TaskTrackerWindow::flashGraphic, Runtime::kFieldPublic);
    // The tween and the saved colour are registered without the public flag that the widget fields
    // carry.
    builder.Field("flashTween", &TaskTrackerWindow::flashTween);
    builder.Field("flashColor", &TaskTrackerWindow::flashColor);
    builder.Field("headerText", &TaskTrackerWindow::headerText, Runtime::kFieldPublic);
    builder.Method<&TaskTrackerWindow::OnDestroy>("OnDestroy");
    builder.Method<&TaskTrackerWindow::OnClickWindow42>("OnClickWindow42");
    builder.Method<&TaskTrackerWindow::OnClickWindow134>("OnClickWindow134");
}

void RegisterTaskTrackerWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TaskTrackerWindow, WindowBase>(game, "", "TaskTrackerWindow");
}
