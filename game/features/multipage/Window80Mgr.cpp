/*
 * Opens window 80 with a plain list of integers, answers questions about its pages and keeps its
 * latest notice line. The typed templates of the header reduce their enumeration values to
 * integers and end in the functions here. Opening goes through Open to the UI manager, while
 * queries go to the function pointers in s_PageSource, which SetPageSource has to fill before
 * pages have entries.
 */
#include "game/features/multipage/Window80Mgr.h"

#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
// Kept outside the manager object, so it can be installed before the singleton exists. Both
// pointers start as null and are tested separately before use.
Window80PageSource s_PageSource;

// Does nothing when there is no UI manager; the caller is not told.
void Open(System::ArrayOf<int32_t>* args)
{
    UIMgr* ui = UIMgr::get_Instance();
    if (NuvraEngine::Object::op_Implicit(ui))
        ui->OpenWindow(Window80Mgr::kWindowId, args);
}
} // namespace

// Group, sub-page and extra take the same first three places as in SelectionArgs, so both lists
// can be read alike up to there.
System::ArrayOf<int32_t>* Window80Mgr::PageArgs(int32_t group, int32_t sub, int32_t extra)
{
    auto* args = System::ArrayOf<int32_t>::New(3);
    args->At(0) = group;
    args->At(1) = sub;
    args->At(2) = extra;
    return args;
}

// Group 2, sub-page 5, extra 0 and a pending selection 7 give (2, 5, 0, 1, 7, 5). The sub-page
// stands at places 1 and 5, and both must stay equal.
System::ArrayOf<int32_t>* Window80Mgr::SelectionArgs(int32_t group, int32_t sub, int32_t extra, bool pending,
                                                     int32_t selection)
{
    auto* args = System::ArrayOf<int32_t>::New(6);
    args->At(0) = group;
    args->At(1) = sub;
    args->At(2) = extra;
    args->At(3) = pending ? 1 : 0;
    args->At(4) = selection;
    args->At(5) = sub;
    return args;
}

void Window80Mgr::OpenPageWith(int32_t group, int32_t sub, int32_t extra)
{
    Open(PageArgs(group, sub, extra));
}

// The selection is the second parameter here but the last one of SelectionArgs. All are int32_t,
// so the compiler does not notice a swap.
void Window80Mgr::OpenPageSelecting(int32_t group, int32_t selection, int32_t sub, int32_t extra)
{
    // Set before opening, so that it already holds while the window opens; it also makes the
    // list's fourth element 1. OpenPageWith leaves it as it is.
    pendingSelection = true;
    Open(SelectionArgs(group, sub, extra, pendingSelection, selection));
}

// Copies the pointers and replaces the earlier source whole; a default-made source takes the
// answers away again.
void Window80Mgr::SetPageSource(const Window80PageSource& source)
{
    s_PageSource = source;
}

// Callers use the list without a null test, so an installed source must return a list, empty if
// need be.
Window80PageEntries* Window80Mgr::QueryEntries(int32_t sub, int32_t extra, bool withState)
{
    if (s_PageSource.queryEntries == nullptr)
        return Runtime::New<Window80PageEntries>();
    return s_PageSource.queryEntries(sub, extra, withState);
}

bool Window80Mgr::IsEntryAvailable(const Window80PageEntry& entry)
{
    return s_PageSource.isEntryAvailable != nullptr && s_PageSource.isEntryAvailable(entry);
}

// The first entry with the id decides alone. For ids 4, 9, 9 and a search for 9, the second entry
// is tested and the third is not looked at, even if the second is unavailable.
bool Window80Mgr::IsFirstMatchAvailableOf(int32_t extra, int32_t id, int32_t sub)
{
    Window80PageEntries* entries = QueryEntries(sub, extra, false);
    for (int32_t i = 0; i < entries->GetCount(); ++i)
        if (static_cast<int32_t>(entries->Get(i).id) == id)
            return IsEntryAvailable(entries->Get(i));
    return false;
}

// Shares one field with NotifyRemoved, so each notice replaces the last. The text is looked up and
// formatted now, not when it is shown.
void Window80Mgr::NotifyAdded(System::String* name)
{
    notice = System::StringFormatter::Format(TextUtil::GetText(kAddedText), {name});
}

void Window80Mgr::NotifyRemoved(System::String* name)
{
    notice = System::StringFormatter::Format(TextUtil::GetText(kRemovedText), {name});
}

void Window80Mgr::RegisterClass(Runtime::ClassBuilder<Window80Mgr>& builder)
{
    builder.Field("pendingSelection", &Window80Mgr::pendingSelection, Runtime::kFieldPublic);
    builder.Field("notice", &Window80Mgr::notice);
}

void RegisterWindow80Classes()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Names and values repeat the header's enumeration by hand; a group added there needs its line
    // here too.
    Runtime::RegisterEnum<Window80PageGroup>(game, "", "Window80PageGroup",
                                             {{"Group1", Window80PageGroup::Group1},
                                              {"Group2", Window80PageGroup::Group2},
                                              {"Group3", Window80PageGroup::Group3},
                                              {"Group4", Window80PageGroup::Group4},
                                              {"Group5", Window80PageGroup::Group5},
                                              {"Group6", Window80PageGroup::Group6},
                                              {"Group7", Window80PageGroup::Group7},
                                              {"Group8", Window80PageGroup::Group8},
                                              {"Group9", Window80PageGroup::Group9},
                                              {"Group10", Window80PageGroup::Group10},
                                              {"Group255", Window80PageGroup::Group255}});
    Runtime::RegisterClass<Window80Mgr, System::Object>(game, "", "Window80Mgr");
}
