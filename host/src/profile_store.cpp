#include "veltan/profile_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>

#include "vetra/sqlite/database.h"

namespace veltan {
namespace {

// Long enough for another program's write (a dialog stores its values in a few milliseconds),
// short enough that a store held by a hung program is reported rather than waited on for ever.
constexpr int kBusyTimeoutMs = 5000;

using vetra::DataBase::Row;
using vetra::DataBase::Statement;

struct SplitPath {
    std::string key;
    std::string name;
};

// "a\b/c" -> key "a\b", name "c". A path without "/" names no value.
std::optional<SplitPath> splitValuePath(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos || slash + 1 == path.size())
        return std::nullopt;
    return SplitPath{path.substr(0, slash), path.substr(slash + 1)};
}

ProfileStore::Entry readEntry(const Row& row) {
    ProfileStore::Entry e;
    e.path = row.text(0) + "/" + row.text(1);
    e.kind = row.int32(2) == 0 ? ProfileStore::Kind::Int : ProfileStore::Kind::Text;
    e.intValue = row.int32(3);
    e.textValue = row.text(4);
    return e;
}

}  // namespace

ProfileStore::ProfileStore(const std::string& file) {
    std::error_code ec;
    const bool created = !std::filesystem::exists(file, ec);
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!created && (::access(file.c_str(), W_OK) != 0 ||
                     ::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0)) {
        // A store this program may not write (nor the folder its journal lives in) is read as
        // it stands.
        db_ = std::make_unique<vetra::DataBase::Connection>(
            file, vetra::DataBase::Connection::ReadOnly{true});
        db_->setBusyTimeout(kBusyTimeoutMs);
        return;
    }
    try {
        db_ = std::make_unique<vetra::DataBase::Connection>(file);
        // Several programs use one store (the host window, scripts running veltan): a statement
        // waits for another one's lock instead of failing at once.
        db_->setBusyTimeout(kBusyTimeoutMs);
        if (created) {
            // Each write is its own transaction and stays all-or-nothing after a crash. With a
            // write-ahead log a write costs one sync at checkpoints instead of several per write,
            // which a dialog that stores thirty values on closing notices; a power cut may lose
            // the newest writes, never half of one. The mode stays with the file, so it is set
            // once, when the store is made: setting it needs the database to itself.
            db_->execute("PRAGMA journal_mode=WAL;");
        }
        db_->execute("PRAGMA synchronous=NORMAL;");
        if (!db_->readOnly()) {
            db_->execute(
                "CREATE TABLE IF NOT EXISTS profile ("
                " key TEXT NOT NULL, name TEXT NOT NULL, kind INTEGER NOT NULL,"
                " ivalue INTEGER, tvalue TEXT, PRIMARY KEY (key, name));");
        }
    } catch (const vetra::DataBase::SqlException&) {
        if (created)
            throw;
        // A store that cannot be written (a write-protected file or folder) can still be read.
        db_ = std::make_unique<vetra::DataBase::Connection>(
            file, vetra::DataBase::Connection::ReadOnly{true});
        db_->setBusyTimeout(kBusyTimeoutMs);
    }
}

bool ProfileStore::readOnly() const {
    return db_->readOnly();
}

ProfileStore::~ProfileStore() = default;

std::optional<ProfileStore::Entry> ProfileStore::get(const std::string& path) const {
    const auto split = splitValuePath(path);
    if (!split)
        return std::nullopt;
    Statement st(*db_,
                 "SELECT key, name, kind, ivalue, tvalue FROM profile WHERE key = ? AND name = ?;");
    st.bindText(1, split->key);
    st.bindText(2, split->name);
    std::optional<Entry> found;
    st.stepAll([&](const Row& row) { found = readEntry(row); });
    return found;
}

std::optional<int32_t> ProfileStore::getInt(const std::string& path) const {
    const auto e = get(path);
    if (!e || e->kind != Kind::Int)
        return std::nullopt;
    return e->intValue;
}

std::optional<std::string> ProfileStore::getString(const std::string& path) const {
    const auto e = get(path);
    if (!e || e->kind != Kind::Text)
        return std::nullopt;
    return e->textValue;
}

bool ProfileStore::setInt(const std::string& path, int32_t value) {
    const auto split = splitValuePath(path);
    if (!split)
        return false;
    Statement st(*db_,
                 "INSERT OR REPLACE INTO profile (key, name, kind, ivalue, tvalue) "
                 "VALUES (?, ?, 0, ?, NULL);");
    st.bindText(1, split->key);
    st.bindText(2, split->name);
    st.bindInt64(3, value);
    st.stepAll();
    return true;
}

bool ProfileStore::setString(const std::string& path, const std::string& value) {
    const auto split = splitValuePath(path);
    if (!split)
        return false;
    Statement st(*db_,
                 "INSERT OR REPLACE INTO profile (key, name, kind, ivalue, tvalue) "
                 "VALUES (?, ?, 1, NULL, ?);");
    st.bindText(1, split->key);
    st.bindText(2, split->name);
    st.bindText(3, value);
    st.stepAll();
    return true;
}

bool ProfileStore::remove(const std::string& path) {
    // The path is a key (its values and every key below it go) or a value; both are tried, in one
    // statement, so the removal is atomic.
    const auto split = splitValuePath(path);
    Statement st(*db_,
                 "DELETE FROM profile WHERE key = ?1 OR substr(key, 1, length(?1) + 1) = ?1 || '\\'"
                 " OR (key = ?2 AND name = ?3);");
    st.bindText(1, path);
    if (split) {
        st.bindText(2, split->key);
        st.bindText(3, split->name);
    } else {
        st.bindNull(2);
        st.bindNull(3);
    }
    st.stepAll();
    return sqlite3_changes(db_->handle()) > 0;
}

std::vector<ProfileStore::Entry> ProfileStore::list(const std::string& prefix) const {
    Statement st(*db_,
                 "SELECT key, name, kind, ivalue, tvalue FROM profile "
                 "WHERE substr(key || '/' || name, 1, length(?1)) = ?1 ORDER BY key, name;");
    st.bindText(1, prefix);
    std::vector<Entry> out;
    st.stepAll([&](const Row& row) { out.push_back(readEntry(row)); });
    return out;
}

}  // namespace veltan
