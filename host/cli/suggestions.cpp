/*
 * Offers a "did you mean" name for an unknown word. Every subcommand name and long option of the
 * command tree is gathered, and the one nearest by edit distance is returned when it is close
 * enough.
 */
#include "suggestions.h"

#include <algorithm>
#include <vector>

namespace veltan::cli {
namespace {

// Computes Levenshtein distance using a single row, where diagonal holds the previous row's value
// at j-1. A swap counts as two edits, so "lsit" to "list" is 2.
std::size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

void collectNames(const CLI::App& app, std::vector<std::string>& names) {
    for (const CLI::Option* option : app.get_options()) {
        for (const std::string& n : option->get_lnames())
            names.push_back("--" + n);
    }
    for (const CLI::App* sub : app.get_subcommands({})) {
        names.push_back(sub->get_name());
        collectNames(*sub, names);
    }
}

}  // namespace

std::optional<std::string> closestName(const CLI::App& app, const std::string& word) {
    std::vector<std::string> names;
    collectNames(app, names);
    if (std::find(names.begin(), names.end(), word) != names.end())
        return std::nullopt;
    std::optional<std::string> best;
    std::size_t bestDistance = 3;
    for (const std::string& name : names) {
        const std::size_t d = editDistance(word, name);
        // The strict < keeps the first name found at the best distance. For "sta" a distance of 1
        // passes (2 < 3), but a two-letter word never does, since a distance of 1 gives 2 < 2.
        if (d < bestDistance && 2 * d < word.size()) {
            bestDistance = d;
            best = name;
        }
    }
    return best;
}

}  // namespace veltan::cli
