// Reading calibration gas mixtures from the host database (tables `mixture` and `mixturecomp`).
#pragma once

#include <cstdint>
#include <string>

namespace vetra {

class MixtureList;
namespace DataBase {
class Connection;
}

// Loads the mixture named `name` with its components into `list` through `connection` (the
// components through a second connection on the same location). Returns the index of the mixture
// of the last matching row, or -1 when the database has none; a mixture already listed is not
// read again. Throws DataBase::SqlException.
int32_t loadMixtureByName(DataBase::Connection& connection, MixtureList& list,
                          const std::string& name);

}  // namespace vetra
