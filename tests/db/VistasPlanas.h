#pragma once
// The stock views and tables as plain groupings of the movement table, the
// reference the maintained ones must return row for row: the temporary views
// of db/revisar_stock.sql (the administrator's check runs the same), which
// live only on the connection that creates them.
#include "common/BaseDemo.h"

inline QString VistasPlanas() { return BaseDemo::Script(QStringLiteral("revisar_stock.sql")); }
