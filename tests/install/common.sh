# Shared by the install tests: the build folder's settings, the files an install must hold, and
# failures that are all reported before the test ends.

# A pipeline's last command runs in this shell, so that failures it counts are kept.
shopt -s lastpipe

app_id=io.github.walkabout.Walkabout
icon_sizes=(16 24 32 48 64 128 256)

build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd) || exit 1
[[ -f $build/CMakeCache.txt ]] || {
    echo "$build is not a configured build folder" >&2
    exit 1
}

# The value of a variable in the build folder's cache.
cache() {
    sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"
}

version=$(cache CMAKE_PROJECT_VERSION)
source_dir=$(cache CMAKE_HOME_DIRECTORY)
with_ui=$(cache WALKABOUT_WITH_UI)
[[ $with_ui =~ ^(ON|1|TRUE|YES)$ ]] && with_ui=1 || with_ui=0

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
finish() {
    if ((failures)); then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

# Every file an install puts under its prefix, sorted, relative to the prefix.
expected_files() {
    {
        echo bin/walkabout-cli
        echo lib/modules-load.d/walkabout.conf
        echo lib/udev/rules.d/70-walkabout.rules
        echo share/bash-completion/completions/walkabout-cli
        echo share/man/man1/walkabout-cli.1.gz
        if ((with_ui)); then
            echo bin/walkabout
            echo share/applications/$app_id.desktop
            echo share/metainfo/$app_id.metainfo.xml
            echo share/man/man1/walkabout.1.gz
            echo share/icons/hicolor/scalable/apps/$app_id.svg
            for side in "${icon_sizes[@]}"; do
                echo "share/icons/hicolor/${side}x$side/apps/$app_id.png"
            done
        fi
    } | LC_ALL=C sort
}

# Compares a sorted list of files (on standard input) with expected_files; `what` names the list.
check_file_list() {
    local what=$1 actual missing unexpected
    actual=$(grep -v '^$')
    missing=$(LC_ALL=C comm -23 <(expected_files) <(echo "$actual" | grep -v '^$'))
    unexpected=$(LC_ALL=C comm -13 <(expected_files) <(echo "$actual" | grep -v '^$'))
    [[ -z $missing ]] || fail "$what lacks:"$'\n'"$missing"
    [[ -z $unexpected ]] || fail "$what holds files that should not be installed:"$'\n'"$unexpected"
}
