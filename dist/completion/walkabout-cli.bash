# bash completion for walkabout-cli                          -*- shell-script -*-

_walkabout_cli() {
    local cur prev words cword split
    # -s keeps "=" inside words, so "--drive E=/media/x" is one value and "--workdir=DIR" splits.
    _init_completion -s || return

    local global_opts="--workdir --data-home --drive --simulate --model --help -h --version"
    local commands="collect scan set-clock clock-check report sleep export career missions
        messages help"

    # The value of a global option, before any command.
    case $prev in
    --workdir)
        _filedir -d
        return
        ;;
    --simulate)
        _filedir
        return
        ;;
    --drive)
        if [[ $cur == ?=* ]]; then
            local letter=${cur%%=*}
            cur=${cur#?=}
            _filedir -d
            # Bash replaces only what follows the last "=" when "=" breaks words; otherwise
            # the letter must stay in front of each folder.
            if [[ $COMP_WORDBREAKS != *=* ]]; then
                COMPREPLY=("${COMPREPLY[@]/#/$letter=}")
            fi
        else
            COMPREPLY=($(compgen -W "$(printf '%s= ' {D..Z})" -- "${cur^^}"))
            compopt -o nospace
        fi
        return
        ;;
    --model)
        return
        ;;
    esac
    [[ $split == true ]] && return

    # Find the command: the first word that is neither an option nor an option's value.
    local i command="" command_at=0
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
        --workdir | --drive | --simulate | --model) ((i++)) ;;
        -*) ;;
        *)
            command=${words[i]}
            command_at=$i
            break
            ;;
        esac
    done

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "$global_opts" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    # Words after the command that are not options: the view and the date.
    local positional=0
    for ((i = command_at + 1; i < cword; i++)); do
        case ${words[i]} in
        --seed | --lang | --fine-tune | --hour-mode) ((i++)) ;;
        -*) ;;
        *) ((positional++)) ;;
        esac
    done

    local opts="" values=""
    case $command in
    collect) opts="--no --progress" ;;
    set-clock)
        case $prev in
        --hour-mode)
            COMPREPLY=($(compgen -W "12 24" -- "$cur"))
            return
            ;;
        --fine-tune) return ;;
        esac
        opts="--fine-tune --hour-mode"
        ;;
    report)
        opts="--series"
        ((positional == 0)) && values="month week day"
        ;;
    export) ((positional == 0)) && values="month day" ;;
    sleep)
        [[ $prev == --seed ]] && return
        opts="--seed"
        ;;
    career) opts="--reset" ;;
    messages)
        if [[ $prev == --lang ]]; then
            COMPREPLY=($(compgen -W "0 1 2 3 4 5 6 7" -- "$cur"))
            return
        fi
        opts="--lang"
        ;;
    help)
        ((positional == 0)) && values=${commands/help/}
        ;;
    esac
    if [[ $cur == -* ]]; then
        [[ $command != help ]] && opts+=" --help"
        COMPREPLY=($(compgen -W "$opts" -- "$cur"))
    else
        COMPREPLY=($(compgen -W "$values" -- "$cur"))
    fi
} &&
    complete -F _walkabout_cli walkabout-cli

# ex: filetype=sh
