/*
 * Defines the shared field list and statement list that the header declares.
 */
#include "app/ModGlobal.h"

ListaCampos gListaCampos;
QStringList gSentencias;
