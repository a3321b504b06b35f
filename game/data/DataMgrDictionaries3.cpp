// One group of the data manager's Dictionary instances (DataMgrCollections.h).
#include "game/data/DataMgrCollections.h"

NUVRA_DATA_MGR_DICTIONARIES_3(NUVRA_DATA_MGR_DEFINE_DICTIONARY)
