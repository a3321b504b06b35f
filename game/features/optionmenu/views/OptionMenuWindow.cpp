/*
 * Shows a list of entries taken from one of two interchangeable sources. OnShow picks the source
 * from its first argument, opens it, and then Refresh sizes the list to the source's entry count.
 * The two sides work on each other: the window opens and closes the source, while titles and image
 * arrive through the window's setters. Each widget is tested before use, so a layout without one
 * loses just that part.
 */
#include "game/features/optionmenu/views/OptionMenuWindow.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/optionmenu/views/MenuSources.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

namespace
{
// The engine's own truth test for its objects. It is used for the widgets, while the sources,
// which are not engine objects, are compared with nullptr.
bool LiveMenuObject(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}
} // namespace

System::String* OptionMenuWindow::GetWindowName()
{
    return System::String::NewUtf8("UI126MenuList");
}

void OptionMenuWindow::SetWidgets(NuvraEngine::UI::Text* titleText, NuvraEngine::UI::Text* subtitleText,
                                  NuvraEngine::UI::RawImage* picture, LoopScrollList* entryList)
{
    title = titleText;
    subtitle = subtitleText;
    image = picture;
    list = entryList;
}

void OptionMenuWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // A null or empty array reads as -1, which matches neither branch. A window first opened with
    // {1} and then with no arguments therefore opens the value source again.
    const int32_t kind = args != nullptr && args->GetLength() > 0 ? args->At(0) : -1;
    if (kind == 0)
    {
        if (plainSource == nullptr)
            plainSource = Runtime::New<MenuSourcePlain>();
        current = plainSource;
    }
    else if (kind == 1)
    {
        if (valueSource == nullptr)
            valueSource = Runtime::New<MenuSourceWithValue>();
        current = valueSource;
    }
    // Returns before Refresh, so the list widget is left untouched when no source has been chosen
    // yet.
    if (current == nullptr)
        return;
    // Must come before Refresh, which counts the entries that opening the source builds.
    current->Open();
    Refresh();
}

void OptionMenuWindow::Refresh()
{
    if (!LiveMenuObject(list))
        return;
    // Without a source the count is 0 and the list empties. With one, its entries must already
    // exist, as they are read here without a test.
    list->SetLineCount(current == nullptr ? 0 : current->GetEntries()->GetCount());
    list->ScrollToLine(0);
    list->RefreshItems();
}

// Moves the view and refills the items but leaves the line count alone; after a change in the
// number of entries, Refresh is the one to call.
void OptionMenuWindow::ScrollTo(int32_t line)
{
    if (!LiveMenuObject(list))
        return;
    list->ScrollToLine(line);
    list->RefreshItems();
}

void OptionMenuWindow::InitList()
{
    if (LiveMenuObject(list))
        list->EnsureInit();
}

// Closes the source, not the window. current stays set, so a later show with an unknown kind opens
// this same source again.
void OptionMenuWindow::Close()
{
    if (current != nullptr)
        current->Close();
}

void OptionMenuWindow::SetTitle(uint32_t textId)
{
    if (LiveMenuObject(title))
        title->set_text(TextUtil::GetText(textId));
}

void OptionMenuWindow::SetSubtitle(uint32_t textId)
{
    if (LiveMenuObject(subtitle))
        subtitle->set_text(TextUtil::GetText(textId));
}

void OptionMenuWindow::SetImage(System::String* name)
{
    if (LiveMenuObject(image))
        LocalImageCache::LoadImage(name, image, true, nullptr);
}

void OptionMenuWindow::RegisterClass(Runtime::ClassBuilder<OptionMenuWindow>& builder)
{
    builder.Field("title", &OptionMenuWindow::title, Runtime::kFieldPublic);
    builder.Field("subtitle", &OptionMenuWindow::subtitle, Runtime::kFieldPublic);
    builder.Field("image", &OptionMenuWindow::image, Runtime::kFieldPublic);
    builder.Field("list", &OptionMenuWindow::list, Runtime::kFieldPublic);
    builder.Field("current", &OptionMenuWindow::current);
    builder.Field("plainSource", &OptionMenuWindow::plainSource);
    builder.Field("valueSource", &OptionMenuWindow::valueSource);
    builder.Method<&OptionMenuWindow::Refresh>("Refresh");
    builder.Method<&OptionMenuWindow::ScrollToTop>("ScrollToTop");
    builder.Method<&OptionMenuWindow::ScrollTo>("ScrollTo");
    builder.Method<&OptionMenuWindow::InitList>("InitList");
    builder.Method<&OptionMenuWindow::Close>("Close");
}

OptionMenuWindow* OptionMenuWindow::Find()
{
    OptionMenuWindow* window = nullptr;
    // HasInstance is asked first, so the lookup does not call for a UI manager when there is none.
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(kWindowId, window))
        return nullptr;
    return window;
}

void RegisterOptionMenuWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<OptionMenuWindow, WindowBase>(game, "", "OptionMenuWindow");
}
