/*
 * Passes the line's widgets to the mail window and publishes its fields to the runtime.
 */
#include "game/features/profile/views/Window104Line.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/features/profile/views/MailWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"

void Window104Line::Fill(int32_t index)
{
    MailWindow* window = nullptr;
    // Without a UIMgr the test stops before get_Instance; a failed window lookup also returns, so
    // window is not used while null.
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(MailWindow::kWindowId, window))
        return;
    // The row view is initialised by position, so its order must stay in step with MailRowView's
    // members.
    window->FillItem(index, MailRowView{root, title, time, iconButton, highlight, marker, toggle});
}

void Window104Line::RegisterClass(Runtime::ClassBuilder<Window104Line>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("root", &Window104Line::root, Runtime::kFieldPublic);
    builder.Field("title", &Window104Line::title, Runtime::kFieldPublic);
    builder.Field("time", &Window104Line::time, Runtime::kFieldPublic);
    builder.Field("iconButton", &Window104Line::iconButton, Runtime::kFieldPublic);
    builder.Field("highlight", &Window104Line::highlight, Runtime::kFieldPublic);
    builder.Field("marker", &Window104Line::marker, Runtime::kFieldPublic);
    builder.Field("toggle", &Window104Line::toggle, Runtime::kFieldPublic);
}
