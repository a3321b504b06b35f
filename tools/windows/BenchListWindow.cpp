/*
 * Drives a recycling text list whose line count can be given on show, together with the component
 * that fills one line. OnInit sets font sizes and readies the list, while OnVisible and OnShow
 * both go through Refresh, which writes the title, sets the count and refreshes the items. Lines
 * are filled by index, which Fill turns into a text id.
 */
#include "tools/windows/BenchListWindow.h"

#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

void BenchListLine::Fill(int32_t index)
{
    shown = index;
    // The index is kept even when the object has no Text. Index 3 asks for text 99001 + 3 = 99004.
    if (auto* text = get_gameObject()->GetComponent<NuvraEngine::UI::Text>())
        text->set_text(TextUtil::GetText(BenchListLayout::kLineTextBase + static_cast<uint32_t>(index)));
}

void BenchListLine::RegisterClass(Runtime::ClassBuilder<BenchListLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("shown", &BenchListLine::shown);
}

System::String* BenchListWindow::GetWindowName()
{
    return System::String::NewUtf8(BenchListLayout::kWindowName);
}

void BenchListWindow::OnInit()
{
    // The sizes are set here too: a player's copy of a prefab keeps a text's own fields but not
    // its font settings.
    if (title != nullptr)
        title->set_fontSize(BenchListLayout::kTitleFontSize);
    if (list == nullptr)
        return;
    // The true argument takes in inactive children, so hidden lines get the size too.
    auto* lines = list->get_gameObject()->GetComponentsInChildren<NuvraEngine::UI::Text>(true);
    for (int32_t i = 0; i < lines->GetLength(); ++i)
        lines->At(i)->set_fontSize(BenchListLayout::kLineFontSize);
    list->EnsureInit();
}

void BenchListWindow::OnVisible(bool visible)
{
    if (visible)
        Refresh(BenchListLayout::kLineCount);
}

void BenchListWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // A null or empty array falls back to 200 lines; elements after the first are not read.
    Refresh(args != nullptr && args->GetLength() > 0 ? args->At(0) : BenchListLayout::kLineCount);
}

void BenchListWindow::Refresh(int32_t lines)
{
    if (title != nullptr)
        title->set_text(TextUtil::GetText(BenchListLayout::kTitleText));
    if (list == nullptr)
        return;
    // The count goes in before the refresh, so the items are refilled against the new length.
    list->SetLineCount(lines);
    list->RefreshItems();
}

void BenchListWindow::RegisterClass(Runtime::ClassBuilder<BenchListWindow>& builder)
{
    // The layout rows in BenchWindows.cpp bind by these two field names, so rename both sides
    // together.
    builder.Field("title", &BenchListWindow::title).Attribute(Runtime::New<NuvraEngine::SerializeField>());
    builder.Field("list", &BenchListWindow::list).Attribute(Runtime::New<NuvraEngine::SerializeField>());
}

void RegisterBenchWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a repeated call returns at once.
    s_Registered = true;
    RegisterGameUIClasses();
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BenchListLine, NuvraEngine::MonoBehaviour>(game, "Bench", "BenchListLine");
    Runtime::RegisterClass<BenchListWindow, WindowBase>(game, "Bench", "BenchListWindow");
}

