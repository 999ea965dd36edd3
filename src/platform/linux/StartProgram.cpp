#include "platform/StartProgram.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

bool StartProgramDirectly(const std::filesystem::path& program) {
    if (program.empty())
        return false;
    std::string path = program.string();
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return false;
    // Started from a short-lived child so that the program is nobody's child to wait for; the
    // pipe closes on a successful exec and carries the error of a failed one.
    pid_t child = ::fork();
    if (child == 0) {
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            char* argv[] = {path.data(), nullptr};
            ::execv(path.c_str(), argv);
            int error = errno;
            (void)!::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    int error = 0;
    bool failed = child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
                  ::read(report[0], &error, sizeof error) > 0;
    ::close(report[0]);
    return !failed;
}
