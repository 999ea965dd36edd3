/*
 * Makes and removes the tests' scratch folders, reads and writes whole files, and runs an action
 * without root's power to ignore permissions. A test builds a TempFolder, lays files out with
 * WriteBytes, then hands the folder to RunWithFolderReadOnly or RunWithoutRoot. As root, these
 * fork a child that gives up root. The destructor reopens every folder so removal works whatever
 * modes the test left.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TempFolder::TempFolder() : TempFolder(std::filesystem::temp_directory_path()) {}

TempFolder::TempFolder(const std::filesystem::path& base) {
    std::string pattern = (base / "walkabout-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so pattern then holds the path of the folder it made.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Owner rights go back on each folder before removal, because a folder left at 0555 keeps
    // remove_all from deleting its entries. Every call reports errors through ec, so the
    // destructor does not throw.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

namespace {

// As root: runs `action` in a child process that has given up root, and can reach `folder`.
bool RunAsNobody(const std::filesystem::path& folder, const std::function<bool()>& action) {
    // Each enclosing scratch folder, meaning a name holding walkabout-test-, is opened to others
    // for reading and passing through, since the child is not its owner; other folders keep their
    // modes.
    for (auto p = folder.parent_path(); p != p.root_path() && !p.empty(); p = p.parent_path()) {
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0 && (st.st_mode & 0001) == 0 &&
            p.string().find("walkabout-test-") != std::string::npos)
            ::chmod(p.c_str(), st.st_mode | 0005);
    }
    pid_t child = ::fork();
    if (child == 0) {
        // The group goes first because once setuid gives up root, setgid is no longer permitted.
        // Exit code 3 marks that root could not be given up.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
        ::_exit(action() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only exit codes 0 and 1 carry the action's answer; a signal or any higher code means it
    // never ran.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        throw std::runtime_error("the child without root did not run");
    return WEXITSTATUS(status) == 1;
}

} // namespace

bool RunWithFolderReadOnly(const std::filesystem::path& folder,
                           const std::function<bool()>& action) {
    ::chmod(folder.c_str(), 0555);
    const bool result = ::geteuid() != 0 ? action() : RunAsNobody(folder, action);
    ::chmod(folder.c_str(), 0755);
    return result;
}

bool RunWithoutRoot(const std::filesystem::path& folder, const std::function<bool()>& action) {
    if (::geteuid() != 0)
        return action();
    ::chmod(folder.c_str(), 0777);
    const bool result = RunAsNobody(folder, action);
    ::chmod(folder.c_str(), 0755);
    return result;
}
