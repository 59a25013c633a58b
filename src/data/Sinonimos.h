#pragma once
// The synonym rewrite: for a user who is not an administrator, a fixed set of
// accounting and master tables is pointed at the restricted "SS_" views; the
// administrator marker "@Admin_" is removed from every statement. Text inside
// quoted literals is never changed nor looked at.
#include <QString>

QString ReescribirSinonimos(const QString& sql, bool esAdmin, bool confidencialidad, const QString& ejecutable);
