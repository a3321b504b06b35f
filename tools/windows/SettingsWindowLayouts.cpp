#include "tools/windows/SettingsWindowLayouts.h"

#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "game/features/settings/views/SettingsWindow.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/WindowLayouts.h"

UIPrefabSpec SettingsWindowPrefab()
{
    using L = SettingsLayout;
    LayoutField button{nullptr, LayoutWidget::Button, L::kContactButton, NuvraEngine::Vector2{0.0f, 0.0f}, L::kButtonSize};
    button.tint = ColorRGBA32(70, 90, 150, 255);
    button.fontSize = 30;
    button.captionText = SettingsWindow::kContactTitleText;
    UIPrefabSpec prefab = WindowLayoutPrefab(WindowLayout{L::kWindowName, Runtime::ClassOf<SettingsWindow>(), {button}});
    for (UINodeSpec& node : prefab.nodes)
    {
        if (node.name != L::kContactButton)
            continue;
        for (UIComponentSpec& component : node.components)
        {
            if (component.klass != Runtime::ClassOf<NuvraEngine::UI::Button>())
                continue;
            const auto laid = component.setup;
            component.setup = [laid](System::Object* object, const UIPrefabParts& parts) {
                if (laid)
                    laid(object, parts);
                auto* pressed = dynamic_cast<NuvraEngine::UI::Button*>(object);
                SettingsWindow* window = parts.Get<SettingsWindow>(0);
                if (pressed == nullptr || window == nullptr)
                    return;
                // The entry's persistent call, as the game's prefab holds it.
                auto* call = Runtime::New<NuvraEngine::Events::PersistentListener>();
                call->Set(window, System::String::NewUtf8("OnMenuEntry"),
                          NuvraEngine::Events::ListenerArgumentMode::IntArgument);
                call->get_arguments()->set_intArgument(L::kContactEntry);
                pressed->get_onClick()->GetPersistentListeners()->AddListener(call);
                pressed->get_onClick()->OnAfterDeserialize();
            };
        }
    }
    return prefab;
}

std::vector<std::pair<uint32_t, std::u16string>> SettingsTextRows()
{
    return {{SettingsWindow::kContactTitleText, u"Help & support"},
            {SettingsWindow::kContactReportText, u"{0}|{1}|{2}|{3}|{4}|{5}"}};
}
