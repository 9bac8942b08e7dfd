# bash completion for keldrim: its options, and the drawings (.TFX and .tfx files) and folders
# for the names. Installed as share/bash-completion/completions/keldrim, where bash-completion
# finds it the first time keldrim is completed; it uses bash-completion's functions.

_keldrim()
{
    local cur prev words cword split
    _init_completion -s || return

    case $prev in
        --count | --icons | --velocity)
            # A number: there is nothing to offer.
            return
            ;;
        -h | --help | --version)
            return
            ;;
    esac
    # An option that takes no value was given one after "=".
    $split && return

    # After "--", every argument is a name, even one that begins with "-".
    local i options=true preview=false names=0
    for ((i = 1; i < cword; i++)); do
        if $options && [[ ${words[i]} == -- ]]; then
            options=false
        elif $options && [[ ${words[i]} == --@(count|icons|velocity) ]]; then
            ((i++))
        elif $options && [[ ${words[i]} == -?* ]]; then
            [[ ${words[i]} == --preview ]] && preview=true
        else
            ((names++))
        fi
    done

    if $options && [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--count --icons --quiet --velocity --preview --help
            --version' -- "$cur"))
        return
    fi
    # The second name of a preview is its page.
    if $preview && ((names == 1)); then
        _filedir html
        return
    fi
    _filedir '@(tfx|TFX)'
} &&
    complete -F _keldrim keldrim

# ex: filetype=sh
