/*
 * Reads a mountinfo file with libmount into a device number, root folder and mount point per
 * mount, in file order. The table and iterator are held by unique_ptrs with custom deleters, so
 * both are released on every return path.
 */
#include "platform/linux/MountTable.h"

#include <libmount/libmount.h>
#include <memory>

namespace {

struct TableDeleter {
    void operator()(libmnt_table* table) const { mnt_unref_table(table); }
};
struct IterDeleter {
    void operator()(libmnt_iter* iter) const { mnt_free_iter(iter); }
};

// A damaged line costs only that line, not the whole table.
int SkipBadLine(libmnt_table*, const char*, int) {
    return 1;
}

} // namespace

std::optional<std::vector<MountEntry>> ReadMountTable(const std::filesystem::path& mountInfo) {
    std::unique_ptr<libmnt_table, TableDeleter> table(mnt_new_table());
    std::unique_ptr<libmnt_iter, IterDeleter> iter(mnt_new_iter(MNT_ITER_FORWARD));
    if (!table || !iter)
        return std::nullopt;
    mnt_table_set_parser_errcb(table.get(), SkipBadLine);
    if (mnt_table_parse_file(table.get(), mountInfo.c_str()) != 0)
        return std::nullopt;

    std::vector<MountEntry> entries;
    libmnt_fs* fs = nullptr;
    // mnt_table_next_fs returns 0 while entries remain and nonzero at the end or on an error, so
    // an error ends the list with what was collected so far.
    while (mnt_table_next_fs(table.get(), iter.get(), &fs) == 0) {
        const char* target = mnt_fs_get_target(fs);
        // An entry without a target is left out.
        if (!target)
            continue;
        const char* root = mnt_fs_get_root(fs);
        // The strings belong to the table and are copied into the entry before the table is freed;
        // a missing root is taken as the whole volume, "/".
        entries.push_back({mnt_fs_get_devno(fs), root ? root : "/", target});
    }
    return entries;
}
