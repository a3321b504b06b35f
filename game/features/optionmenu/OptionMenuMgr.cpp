/*
 * Decides which options the menu may offer and opens its window. RebuildExcluded turns the
 * option-switch rows into a list of ids, and IsOptionOn answers from that list alone, so a change
 * in the rows shows only after another rebuild. The static Add helpers work on the list the caller
 * passes and touch no state of the manager.
 */
#include "game/features/optionmenu/OptionMenuMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/records/OptionSwitchRow.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ConvertUtilGeneric.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowArgs.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"

// Made here so that the rebuild and the lookup can use the list without a null test.
OptionMenuMgr::OptionMenuMgr() : ExcludedOptions(Runtime::New<System::Collections::Generic::List<uint8_t>>()) {}

void OptionMenuMgr::RebuildExcluded()
{
    // Emptied before the rows are tested, so missing rows leave every option on instead of keeping
    // the old exclusions.
    ExcludedOptions->Clear();
    System::ArrayOf<OptionSwitchRow>* rows = DataMgr::get_Instance()->GetOptionSwitchRows();
    if (rows == nullptr)
        return;
    for (int32_t i = 0; i < rows->GetLength(); ++i)
    {
        const uint8_t id = rows->Data()[i].optionId;
        // Rows naming 3, 0 and 7 give the list 3, 7. An id named twice is added twice, which does
        // not change IsOptionOn's answer.
        if (id != 0)
            ExcludedOptions->Add(id);
    }
}

bool OptionMenuMgr::IsOptionOn(int32_t optionId) const
{
    // The ids are stored as bytes but compared as int32_t, so an option id above 255 matches none
    // and counts as on.
    for (int32_t i = 0; i < ExcludedOptions->GetCount(); ++i)
        if (ExcludedOptions->Get(i) == optionId)
            return false;
    return true;
}

void OptionMenuMgr::Open(OptionMenuMode mode)
{
    UIMgr::get_Instance()->OpenWindow(kWindowId, WindowArgs({ConvertUtil::ToInt32(mode)}));
}

void OptionMenuMgr::Show(OptionMenuMode mode)
{
    UIMgr::get_Instance()->ShowWindow(kWindowId, WindowArgs({ConvertUtil::ToInt32(mode)}));
}

void OptionMenuMgr::OpenWithFlag(OptionMenuMode mode, bool flag)
{
    // Stored before the window opens, so that whatever reads the flag during opening finds the new
    // value.
    OpenFlag = flag;
    Open(mode);
}

MenuOption OptionMenuMgr::GetOption(int32_t line) const
{
    if (LineOptions == nullptr || line < 0 || line >= LineOptions->GetCount())
        return MenuOption{};
    return LineOptions->Get(line);
}

void OptionMenuMgr::AddOption(Options* options, System::String* label, MenuAction* action)
{
    options->Add(MenuOption{label, action});
}

void OptionMenuMgr::AddOptionByTextId(Options* options, uint32_t textId, MenuAction* action)
{
    options->Add(MenuOption{TextUtil::GetText(textId), action});
}

void OptionMenuMgr::AddRawOption(Options* options, MenuOption option)
{
    options->Add(option);
}

void OptionMenuMgr::AddOptions(Options* options, const Options* more)
{
    if (more == nullptr)
        return;
    // The count is fixed before the loop, so adding a list to itself stops after the original
    // entries instead of chasing its own growth.
    const int32_t count = more->GetCount();
    for (int32_t i = 0; i < count; ++i)
        options->Add(more->Get(i));
}

void MenuOption::RegisterClass(Runtime::ClassBuilder<MenuOption>& builder)
{
    builder.Field("Label", &MenuOption::Label);
    builder.Field("Action", &MenuOption::Action);
    builder.Field("Kind", &MenuOption::Kind);
    builder.Field("Value", &MenuOption::Value);
    builder.Field("Flag", &MenuOption::Flag);
}

void OptionMenuMgr::RegisterClass(Runtime::ClassBuilder<OptionMenuMgr>& builder)
{
    builder.Field("ExcludedOptions", &OptionMenuMgr::ExcludedOptions);
    builder.Field("OpenFlag", &OptionMenuMgr::OpenFlag);
    builder.Field("LineOptions", &OptionMenuMgr::LineOptions);
}

void RegisterOptionMenuClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // The guard matters because RegisterMenuListClasses also calls this function.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterEnum<OptionMenuMode>(game, "", "OptionMenuMode",
                                          {{"Plain", OptionMenuMode::Plain}, {"WithFlag", OptionMenuMode::WithFlag}});
    Runtime::RegisterClass<MenuAction, System::MulticastDelegate>(game, "", "MenuAction");
    Runtime::RegisterValueType<MenuOption>(game, "", "MenuOption");
    Runtime::RegisterClass<OptionMenuMgr, System::Object>(game, "", "OptionMenuMgr");
}
