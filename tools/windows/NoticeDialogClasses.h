// The classes of the notices and dialogs the demo's window bundle ships (NoticeDialogLayouts.h):
// windows 61, 62, 65, 85, 86, 89, 92, 93, 107, 114-118 and 126 with their parts. The window-bundle
// writer, the window table and the demo's script assembly register them; each registration takes
// once. Main thread.
#pragma once

void RegisterNoticeDialogLayoutClasses();
