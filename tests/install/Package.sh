#!/usr/bin/env bash
# The Debian package `cpack -G DEB` makes from the build folder: its files, its control fields
# and its programs. Exits 77 (skipped) in the sanitizer build, which is not for shipping.
#
#   tests/install/Package.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"

if [[ $(cache WALKABOUT_SANITIZE) =~ ^(ON|1|TRUE|YES)$ ]]; then
    echo "skipped: the sanitizer build is not packaged"
    exit 77
fi
for tool in dpkg-deb dpkg-shlibdeps file; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (packages dpkg-dev and file)"
done
((failures)) && finish

if ! out=$("$(cache CMAKE_CPACK_COMMAND)" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" 2>&1); then
    fail "cpack -G DEB failed:"$'\n'"$out"
    finish
fi
arch=$(dpkg --print-architecture)
deb=$work/out/walkabout_${version}_$arch.deb
if [[ ! -f $deb ]]; then
    fail "cpack made no walkabout_${version}_$arch.deb but: $(ls "$work/out")"
    finish
fi

# Files, not folders, relative to /usr; owned by root, programs executable, the rest read-only.
listing=$(dpkg-deb -c "$deb")
grep -v '^d' <<<"$listing" | awk '{print $6}' | sed 's|^\./usr/||' | LC_ALL=C sort |
    check_file_list "the package"
while read -r mode owner _ _ _ path; do
    [[ $owner == root/root ]] || fail "$path in the package belongs to $owner, not root/root"
    case $path in
    ./usr/bin/*) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
    esac
    [[ $path == */ ]] && want=drwxr-xr-x
    [[ $mode == "$want" ]] || fail "$path in the package has mode $mode, expected $want"
done <<<"$listing"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == walkabout ]] || fail "Package: is '$(field Package)', expected walkabout"
[[ $(field Version) == "$version" ]] || fail "Version: is '$(field Version)', expected $version"
[[ $(field Section) == utils ]] || fail "Section: is '$(field Section)', expected utils"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
    fail "Maintainer: '$(field Maintainer)' is not 'Name <address>'"
[[ -n $(field Description) ]] || fail "the package has no Description:"

# The names of a relation field, without versions.
names() { field "$1" | tr ',' '\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | grep -v '^$' | LC_ALL=C sort -u; }
depends=$(names Depends)
# The libraries come from dpkg-shlibdeps; the plugins Qt loads at run time are named by hand.
wanted=(libc6 libstdc++6 libmount1 libudev1)
((with_ui)) && wanted+=(libqt6widgets6 libqt6svg6 qt6-qpa-plugins)
for name in "${wanted[@]}"; do
    grep -qx "$name" <<<"$depends" || fail "Depends: lacks $name: $(field Depends)"
done
grep -q '^libsgutils2' <<<"$depends" || fail "Depends: lacks the sg3_utils library: $(field Depends)"
if ((with_ui)); then
    recommends=$(names Recommends | tr '\n' ' ')
    want="fonts-ipafont-gothic fonts-liberation2 fonts-wqy-zenhei qt6-translations-l10n qt6-wayland "
    [[ $recommends == "$want" ]] || fail "Recommends: is '$(field Recommends)', expected $want"
fi

# The programs as shipped: stripped, and still working.
dpkg-deb -x "$deb" "$work/unpacked"
for program in "$work"/unpacked/usr/bin/*; do
    name=$(basename "$program")
    file -b "$program" | grep -q ', stripped' || fail "$name in the package is not stripped"
    [[ $name == walkabout ]] && run=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM) || run=()
    got=$("${run[@]}" "$program" --version 2>&1)
    [[ $got == "$name $version" ]] ||
        fail "$name from the package printed '$got' for --version, expected '$name $version'"
done

finish
