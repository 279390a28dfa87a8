/*
 * Converts an ODT report to PDF by running LibreOffice headless in a temporary folder.
 * findLibreOffice picks the program from VELTAN_SOFFICE or from PATH. convertToPdf writes the ODT
 * into a fresh TemporaryFolder and runs the converter through run, which polls the child until it
 * exits or the timeout passes. It then copies the produced PDF to the target. Errors come back as
 * a message for the operator, and an empty string means success.
 */
#include "veltan/pdf_convert.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "vetra/platform/file_write.h"

extern char** environ;

namespace veltan {
namespace {

namespace fs = std::filesystem;

// A conversion of a report takes about a second; a first start of a fresh profile a few more.
constexpr auto kConversionTimeout = std::chrono::seconds(180);

// A temporary folder, removed with everything in it when it goes.
class TemporaryFolder {
public:
    // mkdtemp replaces the XXXXXX in place and creates the folder; if the temp path or creation
    // fails, path_ stays empty, and callers check for that.
    TemporaryFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "veltan-pdf-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data()))
            path_ = pattern;
    }
    // Removal errors are swallowed, because a destructor cannot report them.
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty())
            fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs `arguments` with standard output and error going to `log`; the exit status, or a negative
// value when it could not start (-1) or ran too long and was stopped (-2).
int run(const std::vector<std::string>& arguments, const fs::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets no input, so a prompt from LibreOffice cannot block it waiting on the
    // terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // stderr is pointed at the already opened log, so both streams share one file and one offset.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    // posix_spawn does no PATH search, so argv[0] must be a full path; findLibreOffice supplies
    // one.
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + kConversionTimeout;
    for (;;) {
        int status = 0;
        // Polled with WNOHANG every 20 ms, so the deadline can be checked between polls.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (done < 0)
            return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

fs::path findLibreOffice() {
    // A program named but not there counts as no LibreOffice.
    if (const char* given = std::getenv("VELTAN_SOFFICE"); given && *given)
        return ::access(given, X_OK) == 0 ? fs::path(given) : fs::path();
    // Without PATH a fixed list of usual folders is searched.
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    // Every folder is tried for "soffice" before any for "libreoffice". With PATH
    // "/opt/bin:/usr/bin" the order is /opt/bin/soffice, /usr/bin/soffice, /opt/bin/libreoffice,
    // /usr/bin/libreoffice.
    for (const char* name : {"soffice", "libreoffice"}) {
        std::string_view rest = folders;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const fs::path candidate = fs::path(rest.substr(0, colon)) / name;
            // Empty PATH segments (from "::" or a leading or trailing colon) are skipped, not read
            // as the current folder.
            if (!rest.substr(0, colon).empty() && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    return {};
}

std::string convertToPdf(std::string_view odt, const fs::path& pdf) {
    const fs::path office = findLibreOffice();
    if (office.empty())
        return "a PDF needs LibreOffice, which is not installed (Debian: apt-get install "
               "libreoffice-writer-nogui); the ODT report can be written all the same";
    TemporaryFolder work;
    if (work.path().empty())
        return "cannot create a temporary folder for the conversion";
    const fs::path out = work.path() / "out";
    const fs::path log = work.path() / "soffice.log";
    // LibreOffice names its output after the input.
    const fs::path input = work.path() / "report.odt";
    if (const std::string error = vetra::files::writeAtomically(input, odt); !error.empty())
        return error;
    std::error_code ec;
    // The user profile lives inside the work folder, so it is made fresh for each run and removed
    // with the folder afterwards.
    const int status = run({office.string(), "--headless", "--norestore", "--nologo",
                            "-env:UserInstallation=file://" + (work.path() / "profile").string(),
                            "--convert-to", "pdf", "--outdir", out.string(), input.string()},
                           log);
    const fs::path made = out / "report.pdf";
    if (status == -1)
        return "cannot start " + office.string();
    if (status == -2)
        return office.string() + " did not finish the conversion in time";
    // A zero exit is not enough; the PDF must also exist, or the log is quoted as the reason.
    if (status != 0 || !fs::is_regular_file(made, ec)) {
        std::string said = readFile(log);
        // Trailing line ends are cut so the log text fits at the end of a one-line message.
        while (!said.empty() && (said.back() == '\n' || said.back() == '\r'))
            said.pop_back();
        return office.string() + " could not convert the report (exit status " +
               std::to_string(status) + ")" + (said.empty() ? "" : ": " + said);
    }
    return vetra::files::writeAtomically(pdf, readFile(made));
}

}  // namespace veltan
