#!/usr/bin/env bash
# Prints, one per line and sorted, what the installed completion offers when Tab is pressed at
# the end of LINE: the words are split as bash splits them, at blanks and around "=".
#
#   complete-words.sh COMPLETION_FILE LINE
source /usr/share/bash-completion/bash_completion
source "$1"
# Only allowed inside a completion that bash itself started; what it would change is display.
compopt() { :; }

line=$2
words=()
read -r -a parts <<<"$line"
for part in "${parts[@]}"; do
    while [[ $part == *=* ]]; do
        [[ -n ${part%%=*} ]] && words+=("${part%%=*}")
        words+=("=")
        part=${part#*=}
    done
    [[ -n $part ]] && words+=("$part")
done
[[ $line == *' ' || $line == *= ]] && words+=("")

function=$(complete -p walkabout-cli 2>/dev/null | sed -n 's/.*-F \([^ ]*\).*/\1/p')
if [[ -z $function ]]; then
    echo "no completion is registered for walkabout-cli" >&2
    exit 1
fi
COMP_WORDS=("${words[@]}")
COMP_CWORD=$((${#words[@]} - 1))
COMP_LINE=$line
COMP_POINT=${#line}
COMPREPLY=()
"$function" walkabout-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
exit 0
