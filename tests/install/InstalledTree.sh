#!/usr/bin/env bash
# The tree `cmake --install` lays out, checked as a distribution and a user meet it: the
# programs start from it, the freedesktop validators accept its desktop files, the icons, manual
# pages and completion match the programs, and the udev rule opens only the watch's SCSI
# generic node.
#
#   tests/install/InstalledTree.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"

cmake=$(cache CMAKE_COMMAND)
usr=$work/root/usr
if ! out=$(DESTDIR=$work/root "$cmake" --install "$build" --prefix /usr 2>&1); then
    fail "cmake --install --prefix /usr with DESTDIR failed:"$'\n'"$out"
    finish
fi
(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) |
    check_file_list "the tree installed under /usr"

# --- The programs -------------------------------------------------------------------------

check_version() {
    local name=$1 got
    shift
    got=$("$@" 2>&1)
    [[ $got == "$name $version" ]] || fail "$name --version printed '$got', expected '$name $version'"
}
check_version walkabout-cli "$usr/bin/walkabout-cli" --version
if ((with_ui)); then
    # No display at all: the version must not wait for the toolkit.
    check_version walkabout env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        "$usr/bin/walkabout" --version
fi
for program in "$usr"/bin/*; do
    if path=$(readelf -d "$program" 2>/dev/null | grep -E '\((RPATH|RUNPATH)\)'); then
        fail "$program carries a library search path into the build: $path"
    fi
done

# The options and commands the programs themselves list; the documentation must keep up.
help_options() {
    "$@" --help | sed -n 's/^  \(-[^ ].*\)$/\1/p' | sed 's/   .*//' | tr ',' '\n' |
        awk '{print $1}'
}
cli_options=$(help_options "$usr/bin/walkabout-cli")
cli_commands=$("$usr/bin/walkabout-cli" --help | sed -n '/^commands:/,/^$/s/^  \([a-z][a-z-]*\).*/\1/p')
[[ -n $cli_options && -n $cli_commands ]] ||
    fail "walkabout-cli --help lists no options or no commands; the checks below need them"
command_usage() {
    "$usr/bin/walkabout-cli" help "$1" | sed -n '1s/^usage: walkabout-cli \[OPTIONS\] //p'
}
command_options() {
    command_usage "$1" | grep -oE -- '--[a-z-]+'
}

# --- Desktop entry and AppStream data -------------------------------------------------------

if ((with_ui)); then
    desktop=$usr/share/applications/$app_id.desktop
    out=$(desktop-file-validate "$desktop" 2>&1)
    rc=$?
    ((rc == 0)) && [[ -z $out ]] || fail "desktop-file-validate $desktop (exit $rc):"$'\n'"$out"

    key() { sed -n "s/^$1=//p" "$desktop"; }
    [[ $(key Icon) == "$app_id" ]] || fail "the desktop entry's Icon= is '$(key Icon)', expected $app_id"
    exec_line=$(key Exec)
    read -r -a exec_words <<<"$exec_line"
    if [[ ! -x $usr/bin/${exec_words[0]:-} ]]; then
        fail "the desktop entry's Exec= '$exec_line' starts no installed program"
    else
        # A start from the menu, as a launcher does it: the working folder must be made under
        # XDG_DATA_HOME, nothing may land in the folder it was started from, and the window
        # must stay open.
        mkdir -p "$work/menu/cwd" "$work/menu/home"
        (cd "$work/menu/cwd" && env -i PATH="$usr/bin:/usr/bin:/bin" HOME="$work/menu/home" \
            XDG_DATA_HOME="$work/menu/data" QT_QPA_PLATFORM=offscreen \
            timeout 8 "${exec_words[@]}" >"$work/menu/out" 2>&1)
        rc=$?
        ((rc == 124)) || fail "the desktop entry's command '$exec_line' ended at once (exit $rc):"$'\n'"$(cat "$work/menu/out")"
        [[ -d $work/menu/data/walkabout ]] ||
            fail "the desktop entry's command '$exec_line' did not make \$XDG_DATA_HOME/walkabout"
        [[ -z $(ls -A "$work/menu/cwd") ]] ||
            fail "the desktop entry's command wrote into the folder it was started in: $(ls -A "$work/menu/cwd")"
    fi

    metainfo=$usr/share/metainfo/$app_id.metainfo.xml
    out=$(appstreamcli validate --no-net "$metainfo" 2>&1)
    rc=$?
    ((rc == 0)) && ! grep -qE '^[EWI]: ' <<<"$out" ||
        fail "appstreamcli validate --no-net $metainfo (exit $rc):"$'\n'"$out"
    element() { sed -n "s:.*<$1[^>]*>\(.*\)</$1>.*:\1:p" "$metainfo"; }
    [[ $(element id) == "$app_id" ]] || fail "the AppStream id is '$(element id)', expected $app_id"
    [[ $(element launchable) == "$app_id.desktop" ]] ||
        fail "the AppStream launchable is '$(element launchable)', not the installed $app_id.desktop"
    release=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | head -n 1 | sed 's/.*version="//; s/"//')
    [[ $release == "$version" ]] ||
        fail "the newest release in the AppStream data is '$release', but the programs are $version"
    provided=$(element binary | LC_ALL=C sort)
    installed=$(ls "$usr/bin" | LC_ALL=C sort)
    [[ $provided == "$installed" ]] ||
        fail "the AppStream data provides '$(echo $provided)', but bin holds '$(echo $installed)'"

    # --- Icons --------------------------------------------------------------------------------
    for side in "${icon_sizes[@]}"; do
        png=$usr/share/icons/hicolor/${side}x$side/apps/$app_id.png
        [[ -f $png ]] || continue # already reported by the file list
        header=$(od -An -tx1 -N26 "$png" | tr -d ' \n')
        if [[ ${header:0:16} != 89504e470d0a1a0a || ${header:24:8} != 49484452 ]]; then
            fail "$png is not a PNG picture"
            continue
        fi
        width=$((16#${header:32:8}))
        height=$((16#${header:40:8}))
        ((width == side && height == side)) || fail "$png is $width x $height, expected $side x $side"
        # Colour type 6: red, green, blue and alpha, so the corners stay see-through.
        [[ ${header:50:2} == 06 ]] || fail "$png has no alpha channel (colour type ${header:50:2})"
    done
    cmp -s "$usr/share/icons/hicolor/scalable/apps/$app_id.svg" "$source_dir/resources/walkabout.svg" ||
        fail "the installed scalable icon is not resources/walkabout.svg"
fi

# --- Manual pages ---------------------------------------------------------------------------

pages=(walkabout-cli)
((with_ui)) && pages+=(walkabout)
for page in "${pages[@]}"; do
    file=$usr/share/man/man1/$page.1.gz
    [[ -f $file ]] || continue
    gzip -dc "$file" | grep -q "^\.TH \"$page\" \"1\"" || fail "$file has no .TH line for $page(1)"
    if ! command -v man >/dev/null; then
        fail "man is not installed, so $page(1) cannot be rendered"
        continue
    fi
    # Wide lines, so that no option is broken across two.
    text=$(MANWIDTH=1000 man --warnings -l "$file" 2>"$work/man.err" | sed 's/.\x08//g')
    [[ -n $text && ! -s $work/man.err ]] ||
        fail "man -l $file rendered nothing or warned:"$'\n'"$(cat "$work/man.err")"
    sections=(NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" FILES ENVIRONMENT NOTES "SEE ALSO")
    [[ $page == walkabout-cli ]] && sections+=(COMMANDS)
    for section in "${sections[@]}"; do
        grep -qx "$section" <<<"$text" || fail "$page(1) has no $section section"
    done
    if [[ $page == walkabout-cli ]]; then
        options=$cli_options
        # Each command is headed by its usage exactly as the program's own help gives it.
        headings=$(sed 's/^ *//; s/ *$//' <<<"$text")
        for command in $cli_commands; do
            usage=$(command_usage "$command")
            grep -qxF -- "$usage" <<<"$headings" ||
                fail "$page(1) has no heading '$usage' for the command $command"
        done
    else
        options=$(help_options "$usr/bin/walkabout")
    fi
    for option in $options; do
        grep -qF -- "$option" <<<"$text" || fail "$page(1) does not describe the option $option"
    done
done

# --- Shell completion -----------------------------------------------------------------------

completion=$usr/share/bash-completion/completions/walkabout-cli
if [[ -f $completion ]]; then
    bash -n "$completion" || fail "$completion is not valid bash"
    if [[ ! -f /usr/share/bash-completion/bash_completion ]]; then
        fail "bash-completion is not installed, so the completion cannot be tried"
    else
        complete_words() {
            bash "$here/complete-words.sh" "$completion" "walkabout-cli $1" | tr '\n' ' ' |
                sed 's/ $//'
        }
        sorted() { tr ' ' '\n' <<<"$*" | grep -v '^$' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//'; }

        fx=$work/fixture
        mkdir -p "$fx/media/watch" "$fx/media/wide"
        touch "$fx/mfile" "$fx/scenario.txt"
        # line after "walkabout-cli " | what Tab offers
        cases=(
            "report |day month week"
            "export |day month"
            "report month 2026-01-01 |"
            "set-clock --hour-mode |12 24"
            "messages --lang |0 1 2 3 4 5 6 7"
            "collect |"
            "--workdir $fx/m|$fx/media"
            "--workdir=$fx/m|$fx/media"
            "--simulate $fx/s|$fx/scenario.txt"
            "--drive e|E="
            "--drive E=$fx/media/w|$fx/media/watch $fx/media/wide"
            "--drive=E=$fx/media/w|$fx/media/watch $fx/media/wide"
            "--workdir $fx report m|month"
            "--drive E=$fx/media report m|month"
            "--model RT7 ex|export"
            "|$(sorted $cli_commands help)"
            "help |$(sorted $cli_commands)"
        )
        for command in $cli_commands; do
            cases+=("$command -|$(sorted $(command_options "$command") --help)")
        done
        for case in "${cases[@]}"; do
            line=${case%%|*}
            want=${case#*|}
            got=$(complete_words "$line")
            [[ $got == "$want" ]] || fail "completing 'walkabout-cli $line' offers '$got', expected '$want'"
        done
        got=" $(complete_words -) "
        for option in $cli_options; do
            [[ $got == *" $option "* ]] || fail "completing 'walkabout-cli -' does not offer $option"
        done
    fi
fi

# --- Access to the watch --------------------------------------------------------------------

rules=$usr/lib/udev/rules.d/70-walkabout.rules
if [[ -f $rules ]]; then
    rule_lines=$(grep -vE '^[[:space:]]*(#|$)' "$rules")
    [[ $(wc -l <<<"$rule_lines") -eq 2 ]] ||
        fail "$rules should hold two rules (vendor, model), it holds:"$'\n'"$rule_lines"
    # Every key of a rule: NAME or NAME{attribute}, an operator and a quoted value.
    while IFS= read -r rule; do
        IFS=, read -r -a keys <<<"$rule"
        for k in "${keys[@]}"; do
            [[ $k =~ ^[[:space:]]*[A-Z_]+(\{[a-z_]+\})?(==|!=|=|\+=|:=)\"[^\"]*\"[[:space:]]*$ ]] ||
                fail "$rules: '$k' is not a udev key"
        done
    done <<<"$rule_lines"
    for attribute in vendor model; do
        rule=$(grep -F "ATTRS{$attribute}==\"*Watch*\"" <<<"$rule_lines")
        if [[ -z $rule ]]; then
            fail "$rules has no rule for a SCSI $attribute containing Watch"
            continue
        fi
        for k in 'SUBSYSTEM=="scsi_generic"' 'TAG+="uaccess"' 'GROUP="plugdev"' 'MODE="0660"'; do
            grep -qF "$k" <<<"$rule" || fail "$rules: the $attribute rule lacks $k"
        done
    done
    ! grep -qE 'SUBSYSTEM=="block"|KERNEL=="sd' <<<"$rule_lines" ||
        fail "$rules opens the block node; only the SCSI generic node may be opened"
fi
modules=$usr/lib/modules-load.d/walkabout.conf
if [[ -f $modules ]]; then
    loaded=$(grep -vE '^[[:space:]]*([#;]|$)' "$modules")
    [[ $loaded == sg ]] || fail "$modules loads '$loaded', expected sg"
fi

# --- Any prefix -----------------------------------------------------------------------------

prefix=$work/prefix
if out=$(env -u DESTDIR "$cmake" --install "$build" --prefix "$prefix" 2>&1); then
    (cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) |
        check_file_list "the tree installed under the prefix $prefix"
    check_version walkabout-cli "$prefix/bin/walkabout-cli" --version
else
    fail "cmake --install --prefix $prefix failed:"$'\n'"$out"
fi

finish
