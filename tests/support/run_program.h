// Runs the veltan program as an operator would, capturing its output and exit status.
#pragma once

#include <string>
#include <vector>

namespace vetra::testing {

struct ProgramResult {
    int status = -1;  // exit status
    std::string out;
    std::string err;
};

// Runs the built `veltan` with these arguments; `home` becomes VELTAN_HOME when not empty. The
// program reads `input` on its standard input (a file, not a terminal).
ProgramResult runVeltan(const std::vector<std::string>& args, const std::string& home = {},
                        const std::string& input = {});

// `veltan profile set` of one value: `kindAndValue` is "--int 5" or "--text 17-Б".
ProgramResult setProfileValue(const std::string& path, const std::string& kindAndValue,
                              const std::string& home);

}  // namespace vetra::testing
