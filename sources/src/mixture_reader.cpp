#include "vetra/sources/mixture_reader.h"

#include "vetra/sources/mixture.h"
#include "vetra/sqlite/database.h"

namespace vetra {
namespace {

constexpr const char* kMixtureQuery =
    "SELECT id, name, ballon, release, expiry FROM [mixture] WHERE name = ?;";
constexpr const char* kComponentQuery =
    "SELECT nameid, name, concentration, deviation FROM [mixturecomp] WHERE mixtureid = ?;";

// Column defaults for SQL NULL: an identifier reads -1, a date 0 (seconds since 1970).
constexpr int64_t kNullId = -1;
constexpr int64_t kNullDate = 0;

}  // namespace

int32_t loadMixtureByName(DataBase::Connection& connection, MixtureList& list,
                          const std::string& name) {
    int32_t result = -1;
    DataBase::Statement mixtures(connection, kMixtureQuery);
    mixtures.bindText(1, name);
    mixtures.stepAll([&](const DataBase::Row& row) {
        // Identifiers are 32-bit in the list; a listed mixture is matched on that value, so no
        // two entries ever share an id.
        const auto id = static_cast<int32_t>(row.int64(0, kNullId));
        const int32_t listed = list.indexOfId(id);
        if (listed >= 0) {
            result = listed;
            return;
        }
        Mixture mixture;
        mixture.id = id;
        mixture.name = row.text(1);
        mixture.ballon = row.text(2);
        mixture.release = row.int64(3, kNullDate);
        mixture.expiry = row.int64(4, kNullDate);
        Mixture& added = list.add(std::move(mixture));

        // The components come through a second connection on the same location while the first
        // one is still stepping; every row is taken as it is, in the database's order.
        DataBase::Connection second = connection.sibling();
        DataBase::Statement components(second, kComponentQuery);
        components.bindId(1, added.id);
        components.stepAll([&](const DataBase::Row& c) {
            added.components.push_back(
                MixtureComponent{c.text(0), c.text(1), c.real(2), c.real(3)});
        });
        result = static_cast<int32_t>(list.size()) - 1;
    });
    return result;
}

}  // namespace vetra
