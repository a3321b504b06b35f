// The text lookup of the data tables: the TextSource over the data manager's text and voice
// tables that TextUtil reads. RegisterGameDataClasses installs it. Main thread.
#pragma once

class TextSource;

// The data manager's text source (one for the process).
TextSource* GetDataTextSource();
