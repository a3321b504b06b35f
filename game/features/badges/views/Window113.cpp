/*
 * Drives a window of paired page objects, numbered sub tabs and three extra panels. InitWidgets
 * looks the widgets up by name and has to run before the show methods can have an effect, since
 * they skip whatever is null. OnShow resets the sub tab, then picks the page; the methods
 * registered by name switch parts afterwards. Find reaches the window through the reference cached
 * in Window113Mgr.
 */
#include "game/features/badges/views/Window113.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/framework/LocalImageCache.h"
#include "game/framework/TextUtil.h"
#include "game/features/badges/Window113Mgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Object;

namespace
{
// Turns a reference that op_Implicit refuses into a plain null, so callers can test the result
// with a simple if.
GameObject* Part113(GameObject* window, const std::string& name)
{
    GameObject* found = UIUtil::FindChildByName(window, System::String::NewUtf8(name.c_str()));
    return Object::op_Implicit(found) ? found : nullptr;
}

bool Live113(Object* object)
{
    return object != nullptr && Object::op_Implicit(object);
}

void Show113(GameObject* object, bool shown)
{
    if (Live113(object))
        object->SetActive(shown);
}

// Answers null both for an array not yet made and for an index outside it, so the show methods
// work before InitWidgets and with any page or tab number.
template <class T>
T* At113(System::ArrayOf<T*>* values, int32_t index)
{
    return values != nullptr && index >= 0 && index < values->GetLength() ? values->At(index) : nullptr;
}

// Stops without effect at the first missing link: the root, the child at path or its Text
// component.
void SetTextAt(GameObject* root, const char* path, System::String* text)
{
    if (!Live113(root))
        return;
    NuvraEngine::Transform* child = root->get_transform()->Find(System::String::NewUtf8(path));
    NuvraEngine::UI::Text* label = Live113(child) ? child->GetComponent<NuvraEngine::UI::Text>() : nullptr;
    if (Live113(label))
        label->set_text(text);
}

void LoadPictureAt(GameObject* root, const char* path, const char* name)
{
    if (!Live113(root))
        return;
    NuvraEngine::Transform* child = root->get_transform()->Find(System::String::NewUtf8(path));
    NuvraEngine::UI::RawImage* picture = Live113(child) ? child->GetComponent<NuvraEngine::UI::RawImage>() : nullptr;
    if (Live113(picture))
        LocalImageCache::LoadImage(System::String::NewUtf8(name), picture, true, nullptr);
}

// Maps a 0 to 255 level to an opaque grey: 153 becomes 0.6 and 245 about 0.96 in all three
// channels.
NuvraEngine::Color Grey(int32_t value)
{
    return NuvraEngine::Color{value / 255.0f, value / 255.0f, value / 255.0f, 1.0f};
}
} // namespace

System::String* Window113::GetWindowName()
{
    return System::String::NewUtf8("Wi113TwoPageInfo");
}

void Window113::InitWidgets()
{
    GameObject* self = get_gameObject();
    pages = System::ArrayOf<GameObject*>::New(kPageCount * 2);
    for (int32_t k = 0; k < kPageCount; ++k)
    {
        // Each page takes two neighbouring slots: page 0 has 0 and 1, page 1 has 2 and 3. The page
        // methods below rely on this layout. Page names count from 0, while sub tab names count
        // from 1.
        pages->At(2 * k) = Part113(self, "Page" + std::to_string(k) + "First");
        pages->At(2 * k + 1) = Part113(self, "Page" + std::to_string(k) + "Second");
    }
    panelA = Part113(self, "PanelA");
    panelB = Part113(self, "PanelB");
    panelC = Part113(self, "PanelC");
    subTabLabels = System::ArrayOf<NuvraEngine::UI::Graphic*>::New(kSubTabCount);
    subTabMarkers = System::ArrayOf<GameObject*>::New(kSubTabCount);
    subTabIcons = System::ArrayOf<NuvraEngine::UI::Graphic*>::New(kSubTabCount);
    subTabContents = System::ArrayOf<GameObject*>::New(kSubTabCount);
    for (int32_t i = 0; i < kSubTabCount; ++i)
    {
        const std::string n = std::to_string(i + 1);
        if (GameObject* tab = Part113(self, "SubTab" + n))
        {
            if (GameObject* label = Part113(tab, "Label"))
                subTabLabels->At(i) = label->GetComponent<NuvraEngine::UI::Graphic>();
            subTabMarkers->At(i) = Part113(tab, "Marker");
            if (GameObject* icon = Part113(tab, "Icon"))
                subTabIcons->At(i) = icon->GetComponent<NuvraEngine::UI::Graphic>();
        }
        // Searched from the window, not from the tab, so the content is found even when its tab is
        // missing.
        subTabContents->At(i) = Part113(self, "Content" + n);
    }
}

void Window113::OnShow(System::ArrayOf<int32_t>* args)
{
    subTab = 1;
    // Has to run before ShowPage: it turns on the content of sub tab 1, which ShowPage turns off
    // again when page 1 is shown.
    ShowSubTabs();
    // Without an argument the page shown before stays.
    if (args != nullptr && args->GetLength() > 0)
        page = static_cast<uint8_t>(args->At(0));
    ShowPage();
}

// Sub tabs count from 1. A value outside 1 to kSubTabCount matches none, so all markers and
// contents are hidden and the labels turn to the darker grey.
void Window113::SelectSubTab(int32_t value)
{
    subTab = value;
    ShowSubTabs();
}

void Window113::HidePanels()
{
    Show113(panelC, false);
    Show113(panelA, false);
    Show113(panelB, false);
}

// Hides the three panels as well, so a panel opened by ShowPanelC or ShowVariant does not outlive
// a change of sub tab.
void Window113::ShowSubTabs()
{
    HidePanels();
    for (int32_t i = 0; i < kSubTabCount; ++i)
    {
        const bool selected = subTab == i + 1;
        const NuvraEngine::Color colour = Grey(selected ? 245 : 153);
        if (NuvraEngine::UI::Graphic* label = At113(subTabLabels, i); Live113(label))
            label->set_color(colour);
        if (NuvraEngine::UI::Graphic* icon = At113(subTabIcons, i); Live113(icon))
            icon->set_color(colour);
        Show113(At113(subTabMarkers, i), selected);
        Show113(At113(subTabContents, i), selected);
    }
}

// Shows both halves of the current page and hides those of the others; a page number without
// objects leaves all of them hidden. Page 1 alone goes on to hide the sub tab contents and fill in
// its heading and two pictures.
void Window113::ShowPage()
{
    HidePanels();
    for (int32_t k = 0; k < kPageCount; ++k)
    {
        Show113(At113(pages, 2 * k), k == page);
        Show113(At113(pages, 2 * k + 1), k == page);
    }
    if (page != 1)
        return;
    for (int32_t i = 0; i < kSubTabCount; ++i)
        Show113(At113(subTabContents, i), false);
    // Slot 2 is the first half of page 1, which holds the heading and both pictures.
    SetTextAt(At113(pages, 2), kHeadingPath, TextUtil::GetText(kHeadingText));
    LoadPictureAt(At113(pages, 2), kPicturePathA, kPictureA);
    LoadPictureAt(At113(pages, 2), kPicturePathB, kPictureB);
}

void Window113::ShowPanelC(bool on)
{
    Show113(panelC, on);
    // The text is filled in whether the panel was just shown or hidden; only a missing panel skips
    // it.
    if (!Live113(panelC))
        return;
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = TextUtil::GetText(kPanelCArgumentText);
    SetTextAt(panelC, "Text", TextUtil::GetFormattedText(kPanelCText, args));
}

// Works on slots directly and leaves page unchanged: the first half of page 0 appears beside the
// second half of page 1. The flag picks the text and one of two panels, true giving panelB and
// false panelA. The next ShowPage undoes this mix.
void Window113::ShowVariant(bool flag)
{
    Show113(At113(pages, 0), true);
    Show113(At113(pages, 2), false);
    Show113(At113(pages, 3), true);
    SetTextAt(At113(pages, 3), kVariantTextPath, TextUtil::GetText(flag ? kVariantSetText : kVariantClearText));
    Show113(panelA, !flag);
    Show113(panelB, flag);
}

// Swaps the first half of page 0 for that of page 1. The second halves and the panels stay as they
// are.
void Window113::ShowFirstOfSecondPage()
{
    Show113(At113(pages, 0), false);
    Show113(At113(pages, 2), true);
}

void Window113::OnCloseButton()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->GoBack();
}

void Window113::RegisterClass(Runtime::ClassBuilder<Window113>& builder)
{
    builder.Field("pages", &Window113::pages);
    builder.Field("page", &Window113::page);
    builder.Field("panelA", &Window113::panelA);
    builder.Field("panelB", &Window113::panelB);
    builder.Field("panelC", &Window113::panelC);
    builder.Field("subTab", &Window113::subTab);
    builder.Field("subTabLabels", &Window113::subTabLabels);
    builder.Field("subTabMarkers", &Window113::subTabMarkers);
    builder.Field("subTabIcons", &Window113::subTabIcons);
    builder.Field("subTabContents", &Window113::subTabContents);
    builder.Method<&Window113::SelectSubTab>("SelectSubTab");
    builder.Method<&Window113::ShowPanelC>("ShowPanelC");
    builder.Method<&Window113::ShowVariant>("ShowVariant");
    builder.Method<&Window113::ShowFirstOfSecondPage>("ShowFirstOfSecondPage");
    builder.Method<&Window113::OnCloseButton>("OnCloseButton");
}

Window113* Window113::Find()
{
    // A reference to the manager's own slot, so the assignments below update the cache itself.
    WindowBase*& window = Window113Mgr::get_Instance()->CachedWindow();
    if (NuvraEngine::Object::op_Implicit(window))
        return Runtime::As<Window113>(window);
    window = nullptr;
    Window113* found = nullptr;
    UIMgr* ui = UIMgr::get_Instance();
    // A failed lookup is stored as null, so the next call searches again instead of returning an
    // old window.
    if (NuvraEngine::Object::op_Implicit(ui) && !ui->TryGetWindow(kWindowId, found))
        found = nullptr;
    window = found;
    return found;
}

void RegisterWindow113Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window113, WindowBase>(game, "", "Window113");
}
