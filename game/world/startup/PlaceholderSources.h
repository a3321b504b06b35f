// The sources of the placeholder kinds whose values live above the data layer
// (PlaceholderValues::kSourcedKinds): the main actor's name (101), the main unit's star rank text
// (104), the guild's name, the player's role in it and its rank (105 to 107), the sound kind
// (110), the progress values (202) and the kind texts (301), with the placeholder values as the
// texts' value resolver (PlaceholderValues::Install). RegisterGameFeatures installs them; calling
// it again installs the same functions. Main thread.
#pragma once

void InstallPlaceholderSources();
