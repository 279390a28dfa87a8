// "Did you mean": the closest known subcommand or option to a word the command line did not know.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace veltan::cli {

// The subcommand or option name of `app` (at any depth) closest to `word` by edit distance, when
// it is close enough to be a slip of the keyboard (at most two edits, and fewer than half the
// word); nothing for a word that is known or too far from every name.
std::optional<std::string> closestName(const CLI::App& app, const std::string& word);

}  // namespace veltan::cli
