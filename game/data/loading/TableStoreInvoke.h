// TableStore<T>::Invoke, for the sources that instantiate the loaders.
#pragma once

#include "game/data/DataMgr.h"
#include "game/data/loading/TableStore.h"

template <class T>
void TableStore<T>::Invoke(System::ArrayOf<T>* rows) const
{
    if (m_Function != nullptr)
        m_Function(m_Target, rows);
    else if (m_Member != nullptr)
        (m_Owner->*m_Member)(rows);
}
