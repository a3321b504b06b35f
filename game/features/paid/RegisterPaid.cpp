#include "game/features/paid/PaidActionMgr.h"

// The paid actions' messages.
void RegisterPaid()
{

}

// Its message handlers, stored when the network client builds its handler table.
void RegisterPaidHandlers()
{
    PaidActionMgr::RegisterHandlers();
}
