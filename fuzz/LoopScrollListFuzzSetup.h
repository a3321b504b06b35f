// Process set-up of the recycling list harness and its seed writer: the UI harnesses' engine with
// the script-field reads a clone needs, the list's classes and the tweening kit, a line item that
// remembers the line it shows (with its script, so that the pool's clones keep it), and the scroll
// view the list scrolls in. The harness's input:
//
//   u16 record size | the list's record (the UI writer's layout and field bytes) |
//   u8 flags (bit 0: horizontal) | u8 cell size | steps of 3 bytes: u8 kind, i16 argument
//
// Runs once, on the fuzzing thread.
#pragma once

#include "UIFuzzSetup.h"

#include "engine/scripting/MonoScript.h"
#include "engine/scripting/fields/ScriptFieldsRemap.h"
#include "engine/scripting/fields/ScriptFieldsStreamedRead.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/IListItem.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/LoopScrollSource.h"
#include "game/ui/TweenDriver.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"

#include <cstdint>

// The line item of the harness: the line it was last asked to show.
class FuzzListLine : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t index) override { shown = index; }
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    int32_t shown = -1000000;

    static void RegisterClass(Runtime::ClassBuilder<FuzzListLine>& builder)
    {
        builder.Implements<IListItem>();
        builder.Field("shown", &FuzzListLine::shown);
    }
};

// The canvas the scroll views go under.
inline NuvraEngine::GameObject* InitializeLoopScrollListFuzz()
{
    NuvraEngine::GameObject* canvas = InitializeUIFuzz();
    RegisterLoopScrollListClasses();
    RegisterTweenDriverClasses();
    Runtime::RegisterClass<FuzzListLine, NuvraEngine::MonoBehaviour>(Runtime::MetadataRegistry::CreateImage("FuzzLines.dll"),
                                                                     "Fuzz", "FuzzListLine");
    RegisterStreamedReadScriptFieldOperations();
    RegisterRemapScriptFieldOperations();
    ScriptingManager& manager = GetScriptingManager();
    manager.RebuildClassTables();
    std::vector<ScriptingImagePtr> images;
    for (int32_t i = 0; i < Runtime::MetadataRegistry::GetImageCount(); ++i)
        images.push_back(Runtime::MetadataRegistry::GetImageAt(i));
    InstallScriptFieldClassTable(manager.GetCommonClasses(), images);
    // The line item's script, kept for the process.
    Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<FuzzListLine>());
    return canvas;
}

struct FuzzScrollView
{
    NuvraEngine::GameObject* view = nullptr;
    NuvraEngine::UI::ScrollRect* scroll = nullptr;
    NuvraEngine::GameObject* content = nullptr;
    NuvraEngine::GameObject* line = nullptr;
    LoopScrollList* list = nullptr;
};

inline NuvraEngine::GameObject* MakeFuzzListElement(const char* name, NuvraEngine::GameObject* parent,
                                                    NuvraEngine::Vector2 size)
{
    auto* element = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name));
    element->get_transform()->SetParent(parent->get_transform(), false);
    element->AddComponent<NuvraEngine::RectTransform>()->set_sizeDelta(size);
    return element;
}

// A 400 x 400 scroll view whose content (inactive, so that the list wakes only when it is shown)
// carries the source and the list; the line template is a cell long along the axis.
inline FuzzScrollView MakeFuzzScrollView(NuvraEngine::GameObject* canvas, bool horizontal, float cell)
{
    FuzzScrollView made;
    made.view = MakeFuzzListElement("View", canvas, NuvraEngine::Vector2{400.0f, 400.0f});
    made.scroll = made.view->AddComponent<NuvraEngine::UI::ScrollRect>();
    made.scroll->set_horizontal(horizontal);
    made.scroll->set_vertical(!horizontal);
    made.content = MakeFuzzListElement("Content", made.view, NuvraEngine::Vector2{400.0f, 400.0f});
    made.content->SetActive(false);
    made.line = MakeFuzzListElement("Line", made.content,
                                    horizontal ? NuvraEngine::Vector2{cell, 400.0f} : NuvraEngine::Vector2{400.0f, cell});
    made.line->AddComponent<FuzzListLine>();
    made.content->AddComponent<LoopScrollSource>();
    made.list = made.content->AddComponent<LoopScrollList>();
    return made;
}
