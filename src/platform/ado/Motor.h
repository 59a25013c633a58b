#pragma once
// The engine a connection reaches: what a statement builder needs to know to
// write the SQL that engine reads (the embedded SQLite file, SQL Server, Oracle).

namespace vq {

enum class Motor { Sqlite, SqlServer, Oracle };

}  // namespace vq
