// The data files of this run that failed to open or load (serialized files, bundles, the
// built-in resources): each one is logged once as an error naming the file and the reason, and
// kept, so that the host can say at the end which files failed and not end as if the run were
// clean. Any thread.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Logs "Data file '<path>' failed to load: <reason>" the first time a path is reported (the
// path made absolute).
void ReportDataFileFailure(const std::string& path, const std::string& reason);
// The same for a caller whose own error line has named the file and the reason: kept for the
// end of the run, not logged again.
void KeepDataFileFailure(const std::string& path, const std::string& reason);
// The failed files in the order they were first reported, with their reasons.
std::vector<std::pair<std::string, std::string>> GetDataFileFailures();
// Forgets every failure (tests).
void ClearDataFileFailures();
