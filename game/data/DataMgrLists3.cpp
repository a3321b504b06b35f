// One group of the data manager's List instances (DataMgrCollections.h).
#include "game/data/DataMgrCollections.h"

NUVRA_DATA_MGR_LISTS_3(NUVRA_DATA_MGR_DEFINE_LIST)
