# bash completion for velvoxctl. Parameter names come from `velvoxctl list`, which needs no box.
# Plain bash: it needs nothing of the bash-completion package.
_velvoxctl_names()
{
    velvoxctl list 2>/dev/null | awk -F'\t' '!/^#/ { print $1 }'
}

# The IDs of the snapshots velvox keeps at each connect (no box needed).
_velvoxctl_snapshots()
{
    velvoxctl snapshots 2>/dev/null | awk -F'\t' '{ print $1 }'
}

# The room names of velvox's config.ini: the values of its [Rooms] section.
_velvoxctl_rooms()
{
    [[ -r $1 ]] || return
    awk -F'=' '
        /^[ \t]*\[/ { rooms = ($0 ~ /^[ \t]*\[Rooms\][ \t\r]*$/) ; next }
        rooms && NF > 1 { sub(/^[^=]*=[ \t]*/, ""); sub(/[ \t\r]*$/, ""); if ($0 != "") print }
    ' "$1"
}

_velvoxctl()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local words=("${COMP_WORDS[@]}") cword=$COMP_CWORD

    local options="--usb --wifi --address --simulated-box --timeout --room --all --expect --json --no-verify --help"
    local commands="list get set dump save load diff snapshots mode peq wifi lock volume-limit rooms"
    local channels="music-l music-r mic-a mic-b echo reverb main-l main-r center sub sur-l sur-r"

    case $prev in
        --simulated-box | save | load)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur"))
            return
            ;;
        import)
            # The file, or the command's options once a dash is typed.
            if [[ $cur != -* ]]; then
                compopt -o filenames 2>/dev/null
                COMPREPLY=($(compgen -f -- "$cur"))
                return
            fi
            ;;
        --address | --timeout | --ip | --port | --expect)
            return
            ;;
        --room)
            # The room names of velvox's config.ini [Rooms] (address = name); an address is typed.
            local config=${XDG_DATA_HOME:-$HOME/.local/share}/NYVelvox/config.ini
            local IFS=$'\n'
            COMPREPLY=($(compgen -W "$(_velvoxctl_rooms "$config")" -- "$cur" | while read -r room; do printf '%q\n' "$room"; done))
            return
            ;;
        --scene)
            COMPREPLY=($(compgen -W "sing disco" -- "$cur"))
            return
            ;;
        --channel)
            COMPREPLY=($(compgen -W "$channels" -- "$cur"))
            return
            ;;
    esac

    # The command is the first word that is no option and no option's value.
    local i command="" sub=""
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            --address | --simulated-box | --timeout | --channel | --scene | --room | --expect) ((i++)) ;;
            -*) ;;
            *)
                if [[ -z $command ]]; then
                    command=${words[i]}
                elif [[ -z $sub ]]; then
                    sub=${words[i]}
                fi
                ;;
        esac
    done

    # A command's own options, offered with the tool's.
    local own=""
    case $command/$sub in
        peq/import) own="--channel --apply" ;;
        peq/export) own="--channel" ;;
        dump/*) own="--scene" ;;
    esac

    if [[ $cur == -* || -z $command ]]; then
        COMPREPLY=($(compgen -W "$own $options $([[ -z $command ]] && echo "$commands")" -- "$cur"))
        [[ -z $command && $cur != -* ]] && COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        return
    fi

    case $command in
        get)
            COMPREPLY=($(compgen -W "$(_velvoxctl_names)" -- "$cur"))
            ;;
        set)
            compopt -o nospace 2>/dev/null
            COMPREPLY=($(compgen -W "$(_velvoxctl_names | sed 's/$/=/')" -- "$cur"))
            ;;
        volume-limit)
            compopt -o nospace 2>/dev/null
            COMPREPLY=($(compgen -W "music-start= music-limit= mic-start= mic-limit= effect-start= effect-limit=" -- "$cur"))
            ;;
        dump)
            COMPREPLY=($(compgen -W "--scene" -- "$cur"))
            ;;
        mode)
            [[ -z $sub ]] && COMPREPLY=($(compgen -W "list recall save" -- "$cur"))
            ;;
        peq)
            if [[ -z $sub ]]; then
                COMPREPLY=($(compgen -W "import export" -- "$cur"))
            elif [[ $sub == import ]]; then
                compopt -o filenames 2>/dev/null
                COMPREPLY=($(compgen -f -- "$cur"))
            fi
            ;;
        wifi)
            [[ -z $sub ]] && COMPREPLY=($(compgen -W "show ap sta" -- "$cur"))
            ;;
        lock)
            COMPREPLY=($(compgen -W "on off" -- "$cur"))
            ;;
        diff)
            # With ':' among the word breaks (bash's default) "snapshot:" and the ID are two words.
            if [[ $cur == : && $prev == snapshot ]]; then
                COMPREPLY=($(_velvoxctl_snapshots))
            elif [[ $prev == : && ${words[cword - 2]} == snapshot ]]; then
                COMPREPLY=($(compgen -W "$(_velvoxctl_snapshots)" -- "$cur"))
            elif [[ $cur == snapshot:* ]]; then
                COMPREPLY=($(compgen -W "$(_velvoxctl_snapshots | sed 's/^/snapshot:/')" -- "$cur"))
            else
                compopt -o filenames 2>/dev/null
                COMPREPLY=($(compgen -W "box slot: snapshot:" -- "$cur") $(compgen -f -X '!*.vxm' -- "$cur"))
            fi
            ;;
    esac
} && complete -F _velvoxctl velvoxctl
