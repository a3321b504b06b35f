#include "game/features/dialogs/views/OptionNoticeWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/UIMgr.h"
#include "game/features/reports/TextSubmitMgr.h"
#include "game/features/valuepreview/ValuePreviewMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::Object;

void OptionRow::RegisterClass(Runtime::ClassBuilder<OptionRow>& builder)
{
    builder.Field("root", &OptionRow::root);
    builder.Field("text", &OptionRow::text);
}

OptionNoticeWindow::OptionNoticeWindow() : rows(System::ArrayOf<OptionRow>::New(kRowCount)) {}

System::String* OptionNoticeWindow::GetWindowName() { return get_gameObject()->get_name(); }

void OptionNoticeWindow::InitWidgets()
{
    for (int32_t i = 0; i < kRowCount; ++i)
    {
        NuvraEngine::GameObject* row = FindNamedChild(get_gameObject(), System::String::NewUtf8(kRowNames[i]));
        NuvraEngine::UI::Text* text =
            FindChildComponent<NuvraEngine::UI::Text>(row, System::String::NewUtf8(kRowTextName));
        rows->At(i) = OptionRow{row, text};
    }
}

void OptionNoticeWindow::OnVisible(bool visible)
{
    if (!visible)
        return;
    if (ValuePreviewMgr::get_Instance()->IsReady())
        RefreshRows();
    else
        Close();
}

void OptionNoticeWindow::RefreshRows()
{
    const ValuePreviewMgr* preview = ValuePreviewMgr::get_Instance();
    for (int32_t i = 0; i < kRowCount; ++i)
    {
        const OptionRow& row = rows->At(i);
        if (Object::op_Implicit(row.root))
            row.root->SetActive((preview->GetPresentBits() & (1 << i)) != 0);
        if (Object::op_Implicit(row.text))
            row.text->set_text(preview->GetText(i));
    }
}

void OptionNoticeWindow::Close()
{
    ValuePreviewMgr::get_Instance()->ClearReady();
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->HideWindow(kWindowId, true);
}

void OptionNoticeWindow::FirstAction()
{
    if (TextSubmitMgr::HasInstance())
        TextSubmitMgr::ShowWindow93(static_cast<int32_t>(TextSubmitKind::BothTexts2));
    Close();
}

void OptionNoticeWindow::ThirdAction()
{
    TextSubmitMgr::ShowWindow93(static_cast<int32_t>(TextSubmitKind::BothTexts3));
    Close();
}

void OptionNoticeWindow::RegisterClass(Runtime::ClassBuilder<OptionNoticeWindow>& builder)
{
    builder.Field("rows", &OptionNoticeWindow::rows);
    builder.Method<&OptionNoticeWindow::Close>("Close");
    builder.Method<&OptionNoticeWindow::FirstAction>("FirstAction");
    builder.Method<&OptionNoticeWindow::ThirdAction>("ThirdAction");
}

void RegisterOptionNoticeClasses()
{
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<OptionRow>(game, "", "OptionRow");
    Runtime::RegisterClass<OptionNoticeWindow, WindowBase>(game, "", "OptionNoticeWindow");
}
