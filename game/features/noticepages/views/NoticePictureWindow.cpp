/*
 * Shows one page of the notice walk and leaves the walk itself to NoticePageMgr, which holds the
 * textures, the mark-as-seen flag and the position. InitWidgets has to find the widgets before
 * OnShow can use them; the button and toggle callbacks then feed the manager.
 */
#include "game/features/noticepages/views/NoticePictureWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"
#include "game/features/noticepages/NoticePageMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::GameObject;
using NuvraEngine::Object;

System::String* NoticePictureWindow::GetWindowName()
{
    return System::String::NewUtf8("Wi117NoticePicture");
}

void NoticePictureWindow::InitWidgets()
{
    GameObject* self = get_gameObject();
    // A part that is not found leaves its field null, and the methods below test for that before
    // using it.
    if (GameObject* part = UIUtil::FindChildByName(self, System::String::NewUtf8(kPictureName)); Object::op_Implicit(part))
        picture = part->GetComponent<NuvraEngine::UI::RawImage>();
    if (GameObject* part = UIUtil::FindChildByName(self, System::String::NewUtf8(kToggleName)); Object::op_Implicit(part))
        toggle = part->GetComponent<NuvraEngine::UI::Toggle>();
}

void NoticePictureWindow::OnShow(System::ArrayOf<int32_t>* args)
{
    // The null test comes first, so a window shown without an argument array also moves the walk
    // on.
    if (args != nullptr && args->GetLength() == 1)
        ShowPicture(args->At(0));
    else
        NoticePageMgr::get_Instance()->Next();
}

void NoticePictureWindow::ShowPicture(int32_t index)
{
    NoticePageMgr* mgr = NoticePageMgr::get_Instance();
    // Without the picture widget no page can be displayed, so the walk moves on instead of
    // stopping at a window with nothing in it.
    if (picture == nullptr || !Object::op_Implicit(picture))
    {
        mgr->Next();
        return;
    }
    // OnNextButton deactivates this object, so it has to be activated again for each page.
    picture->get_gameObject()->SetActive(true);
    if (toggle != nullptr && Object::op_Implicit(toggle))
        toggle->set_isOn(mgr->GetMarkSeen());
    NuvraEngine::Texture2D* texture = mgr->GetTexture(index);
    // Assigned even when null, so the previous page's picture does not stay on the widget.
    picture->set_sourceTexture(texture);
    if (texture == nullptr || !Object::op_Implicit(texture))
        mgr->Next();
}

void NoticePictureWindow::OnNextButton()
{
    // Hidden before Next is called: should Next show a page at once, ShowPicture activates the
    // picture, and hiding it afterwards would hide the new page.
    if (picture != nullptr && Object::op_Implicit(picture))
        picture->get_gameObject()->SetActive(false);
    NoticePageMgr::get_Instance()->Next();
}

void NoticePictureWindow::OnToggleChanged(bool on)
{
    NoticePageMgr::get_Instance()->SetMarkSeen(on);
}

void NoticePictureWindow::RegisterClass(Runtime::ClassBuilder<NoticePictureWindow>& builder)
{
    builder.Field("picture", &NoticePictureWindow::picture);
    builder.Field("toggle", &NoticePictureWindow::toggle);
    builder.Method<&NoticePictureWindow::OnNextButton>("OnNextButton");
    builder.Method<&NoticePictureWindow::OnToggleChanged>("OnToggleChanged");
}

void RegisterNoticePictureWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<NoticePictureWindow, WindowBase>(game, "", "NoticePictureWindow");
}
