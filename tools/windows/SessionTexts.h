// SessionWindowTextRows: the text rows the session's windows show from the demo's text table (the
// shop's single-unit purchase dialog's title, question and cost line, the shop's tab labels, the
// lost connection's message, the battle result's button and labels, the main screen's function buttons' labels, the bag's rows (BagTextRows), the dialogs' default button
// captions and the dialog prefab's left caption). The demo data writes them into its text table,
// and the tests that draw those windows load the same rows. Plain C++.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<uint32_t, std::u16string>> SessionWindowTextRows();
// Appends the rows of SessionWindowTextRows whose ids `texts` does not hold yet.
void AddSessionWindowTextRows(std::vector<std::pair<uint32_t, std::u16string>>& texts);
