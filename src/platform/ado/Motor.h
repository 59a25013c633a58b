#pragma once
// The engine a connection reaches: what a statement builder needs to know to
// write the SQL that engine reads (the embedded SQLite file, SQL Server, Oracle).

namespace vq {

enum class Motor { Sqlite, SqlServer, Oracle };

// The engine assumed until a connection's destination says otherwise, and
// for a destination no provider names (an ODBC data source): the program's
// statements are written for it, and the embedded engine reads them too.
inline constexpr Motor kMotorPorDefecto = Motor::SqlServer;

}  // namespace vq
