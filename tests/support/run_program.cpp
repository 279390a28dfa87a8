#include "run_program.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "temp_folder.h"

namespace vetra::testing {
namespace {

std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

ProgramResult runVeltan(const std::vector<std::string>& args, const std::string& home,
                        const std::string& input) {
    TempFolder io("veltan-run");
    writeBytes(io / "in", input);
    // The program finds its PUBLIC folder below its own home, whatever an in-process host of
    // this test program has set (and since removed).
    std::string command = "env -u PUBLIC ";
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on " " + std::string.
    if (!home.empty())
        command.append("VELTAN_HOME=").append(quoted(home)).append(" ");
    command.append(quoted(VELTAN_EXE_PATH));
    for (const std::string& a : args)
        command.append(" ").append(quoted(a));
    command.append(" >").append(quoted((io / "out").string()));
    command.append(" 2>").append(quoted((io / "err").string()));
    command.append(" <").append(quoted((io / "in").string()));
    const int raw = std::system(command.c_str());
    ProgramResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readBytes(io / "out");
    r.err = readBytes(io / "err");
    return r;
}

ProgramResult setProfileValue(const std::string& path, const std::string& kindAndValue,
                              const std::string& home) {
    const auto space = kindAndValue.find(' ');
    return runVeltan(
        {"profile", "set", kindAndValue.substr(0, space), path, kindAndValue.substr(space + 1)},
        home);
}

}  // namespace vetra::testing
