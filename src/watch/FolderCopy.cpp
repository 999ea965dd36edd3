#include "watch/FolderCopy.h"

#include <algorithm>
#include <optional>
#include <set>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Link chains longer than this are taken as loops.
constexpr int kMostLinkHops = 40;

struct SourceFolder {
    fs::path Source;
    fs::path Relative; // below the source folder; empty for the source folder itself
    std::vector<std::string> Files;
};

// True when `inner` is `outer` or lies below it; both are canonical.
bool IsWithin(const fs::path& outer, const fs::path& inner) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
        if (i == inner.end() || *o != *i)
            return false;
    return true;
}

// Where a write to `path` would land once every link on the way, the last one included, is
// followed; none when that cannot be told.
std::optional<fs::path> Landing(const fs::path& path) {
    std::error_code ec;
    fs::path at = fs::weakly_canonical(path, ec);
    for (int hops = 0; !ec; ++hops) {
        // A link that leads nowhere is not resolved above, yet a write would create its target.
        if (!fs::is_symlink(fs::symlink_status(at, ec)))
            return at;
        if (hops == kMostLinkHops)
            return std::nullopt;
        fs::path target = fs::read_symlink(at, ec);
        if (ec)
            return std::nullopt;
        at = fs::weakly_canonical(target.is_absolute() ? target : at.parent_path() / target, ec);
    }
    return std::nullopt;
}

std::string Quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

std::string Reason(const std::error_code& ec) {
    return ec ? ": " + ec.message() : std::string();
}

class TreeCopy {
public:
    explicit TreeCopy(const fs::path& destinationRoot) : root_(destinationRoot) {}

    FolderCopyResult Run(const fs::path& source) {
        std::error_code ec;
        canonicalRoot_ = fs::canonical(root_, ec);
        if (ec || !fs::is_directory(canonicalRoot_, ec))
            return Fail("Folder copy: the watch's disk " + Quoted(root_) + " cannot be reached" +
                        Reason(ec));
        if (!Collect(source, {}))
            return result_;
        for (const SourceFolder& folder : folders_)
            if (!CopyFolder(folder))
                return result_;
        result_.Success = true;
        return result_;
    }

private:
    FolderCopyResult Fail(std::string failure) {
        result_.Success = false;
        result_.Failure = std::move(failure);
        return result_;
    }

    // The folder, then depth first every folder below it, each level in name order. A folder
    // reached twice through links, and the watch's own disk inside the source, are left out.
    bool Collect(const fs::path& folder, const fs::path& relative) {
        std::error_code ec;
        fs::path canonical = fs::canonical(folder, ec);
        if (!ec && (!seen_.insert(canonical).second || canonical == canonicalRoot_))
            return true;
        std::vector<std::string> files, subfolders;
        fs::directory_iterator it(folder, ec);
        for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            std::string name = it->path().filename().string();
            (it->is_directory(typeError) ? subfolders : files).push_back(name);
        }
        if (ec) {
            Fail("Folder copy: the folder " + Quoted(folder) + " cannot be read" + Reason(ec));
            return false;
        }
        std::sort(files.begin(), files.end());
        std::sort(subfolders.begin(), subfolders.end());
        folders_.push_back({folder, relative, std::move(files)});
        for (const std::string& name : subfolders)
            if (!Collect(folder / name, relative / name))
                return false;
        return true;
    }

    // Refuses a destination that a name or a link would carry off the watch's disk.
    bool StaysOnWatch(const fs::path& destination) {
        std::optional<fs::path> landing = Landing(destination);
        if (landing && IsWithin(canonicalRoot_, *landing))
            return true;
        Fail("Folder copy refused: " + Quoted(destination) + " leads outside the watch's disk " +
             Quoted(root_));
        return false;
    }

    bool CopyFolder(const SourceFolder& folder) {
        fs::path destination = folder.Relative.empty() ? root_ : root_ / folder.Relative;
        if (!StaysOnWatch(destination))
            return false;
        std::error_code ec;
        if (fs::create_directories(destination, ec))
            ++result_.FoldersMade;
        if (ec || !fs::is_directory(destination, ec)) {
            Fail("Folder copy: the folder " + Quoted(destination) + " cannot be made" + Reason(ec));
            return false;
        }
        for (const std::string& name : folder.Files) {
            fs::path to = destination / name;
            if (!StaysOnWatch(to))
                return false;
            fs::copy_file(folder.Source / name, to, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                Fail("Folder copy: " + Quoted(folder.Source / name) + " cannot be copied to " +
                     Quoted(to) + Reason(ec));
                return false;
            }
            ++result_.FilesCopied;
        }
        return true;
    }

    fs::path root_;
    fs::path canonicalRoot_;
    std::set<fs::path> seen_;
    std::vector<SourceFolder> folders_;
    FolderCopyResult result_;
};

} // namespace

FolderCopyResult CopyFolderTree(const fs::path& source, const fs::path& destinationRoot) {
    return TreeCopy(destinationRoot).Run(source);
}
