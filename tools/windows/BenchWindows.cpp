#include "tools/windows/BenchWindows.h"

#include "engine/ui/Text.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <string>


void BenchListLine::Fill(int32_t index)
{
    shown = index;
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
    if (list != nullptr)
        list->EnsureInit();
}

void BenchListWindow::OnVisible(bool visible)
{
    if (visible)
        Refresh(BenchListLayout::kLineCount);
}

void BenchListWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    Refresh(args != nullptr && args->GetLength() > 0 ? args->At(0) : BenchListLayout::kLineCount);
}

void BenchListWindow::Refresh(int32_t lines)
{
    if (title != nullptr)
        title->set_text(TextUtil::GetText(BenchListLayout::kTitleText));
    if (list == nullptr)
        return;
    list->SetLineCount(lines);
    list->RefreshItems();
}

void BenchListWindow::RegisterClass(Runtime::ClassBuilder<BenchListWindow>& builder)
{
    builder.Field("title", &BenchListWindow::title).Attribute(Runtime::New<NuvraEngine::SerializeField>());
    builder.Field("list", &BenchListWindow::list).Attribute(Runtime::New<NuvraEngine::SerializeField>());
}

void RegisterBenchWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterFixtureWindowClasses();
    RegisterLoopScrollListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BenchListLine, NuvraEngine::MonoBehaviour>(game, "Bench", "BenchListLine");
    Runtime::RegisterClass<BenchListWindow, WindowBase>(game, "Bench", "BenchListWindow");
}

WindowLayout BenchListWindowLayout()
{
    LayoutField titleRow{"title", LayoutWidget::Text, "Title", BenchListLayout::kTitleCentre, BenchListLayout::kTitleSize};
    titleRow.fontSize = 36;
    titleRow.colour = BenchListLayout::kTitleColour;
    LayoutField listRow{"list", LayoutWidget::List, "List", BenchListLayout::kListCentre, BenchListLayout::kListSize, BenchListLayout::kPanelSprite};
    listRow.fontSize = 28;
    listRow.colour = BenchListLayout::kLineColour;
    listRow.lineHeight = BenchListLayout::kLineHeight;
    listRow.poolSize = BenchListLayout::kPoolSize;
    listRow.lineItem = Runtime::ClassOf<BenchListLine>();
    return WindowLayout{BenchListLayout::kWindowName, Runtime::ClassOf<BenchListWindow>(), {titleRow, listRow}};
}

std::vector<WindowLayout> BenchWindowLayouts()
{
    return {BenchListWindowLayout()};
}

std::vector<UISpriteSpec> BenchSpriteSpecs()
{
    const Vector4f border(6, 6, 6, 6);
    return {{BenchListLayout::kPanelSprite, 24, 24, border, Vector4f(0, 0, 0, 0), BenchListLayout::kPanelFill, ColorRGBA32(120, 130, 160, 255),
             UISpriteSpec::Shape::Box}};
}

std::vector<std::pair<uint32_t, std::u16string>> BenchTextRows()
{
    std::vector<std::pair<uint32_t, std::u16string>> rows;
    rows.emplace_back(BenchListLayout::kTitleText, u"Bench List");
    for (int32_t line = 0; line < BenchListLayout::kLineCount; ++line)
    {
        const std::string text = "Line " + std::to_string(line + 1);
        rows.emplace_back(BenchListLayout::kLineTextBase + static_cast<uint32_t>(line), std::u16string(text.begin(), text.end()));
    }
    return rows;
}

std::vector<uint8_t> BuildBenchWindowBundle(const std::string& bundleName, std::string& error)
{
    return BuildWindowLayoutBundle(bundleName, BenchWindowLayouts(), BenchSpriteSpecs(), error);
}
