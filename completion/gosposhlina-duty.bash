# bash completion for gosposhlina-duty: its commands, options and their
# values, and the item ids of the court chosen on the line, asked of the
# program itself (--list) so that they are always its own.

_gosposhlina_duty_items() { # PROGRAM COURT
    local id _
    while IFS=$'\t' read -r id _; do
        printf '%s\n' "$id"
        [ "$id" = alimony ] && printf '%s\n' alimony:both
    done < <("$1" --list --court "$2" 2>/dev/null)
}

_gosposhlina_duty() {
    # The words are read from the line itself: bash would split «--court=x»
    # and «bankruptcy-dispute:claim» at the = and the colon.
    local line="${COMP_LINE:0:COMP_POINT}" cur="" prev="" word
    local -a words
    read -ra words <<<"$line"
    if [[ "$line" != *[[:space:]] && ${#words[@]} -gt 1 ]]; then
        cur="${words[${#words[@]}-1]}"
        unset 'words[${#words[@]}-1]'
    fi
    [ ${#words[@]} -gt 1 ] && prev="${words[${#words[@]}-1]}"
    local program="${words[0]}"
    command -v "$program" >/dev/null 2>&1 || program=gosposhlina-duty

    local mode=statement court=general given=" "
    local i
    for ((i = 1; i < ${#words[@]}; i++)); do
        word="${words[i]}"
        case "$word" in
            refund | requisites | pay | interest | housing-penalty) [ "$i" -eq 1 ] && mode="$word" ;;
            --csv) mode=csv ;;
            --list) mode=list ;;
            --court=*) court="${word#--court=}" ;;
            --court) [ $((i + 1)) -lt ${#words[@]} ] && court="${words[i + 1]}" ;;
        esac
        given+="${word%%=*} "
    done

    local -a candidates=()
    local value_of="" files=""
    if [[ "$cur" == --*=* ]]; then
        value_of="${cur%%=*}"
    elif [[ "$prev" == --* && "$cur" != -* ]]; then
        value_of="$prev"
    fi
    case "$value_of" in
        --court) candidates=(general arbitration) ;;
        --payer) candidates=(individual organisation) ;;
        --relief) candidates=(consumer disabled) ;;
        --stage) candidates=(first appeal cassation) ;;
        --csv-separator) candidates=(, ';' tab) ;;
        --csv-encoding) candidates=(utf-8 windows-1251) ;;
        --format) candidates=(csv xlsx) ;;
        --filing) candidates=(order claim) ;;
        --payee | --payer-requisites | --1c | --output) files='*' ;;
        --input) files='*.@(csv|CSV|txt|tsv|xlsx|XLSX)' ;;
        --register) files='*.pdf' ;;
        --qr-dir) compopt -o dirnames 2>/dev/null; COMPREPLY=(); return 0 ;;
        --amount-column | --purpose-template | --qr-name | --register-columns) return 0 ;;
        --qr) files='*.@(png|svg)' ;;
        --receipt) files='*.pdf' ;;
        --moratorium) [ "$mode" = interest ] && candidates=(auto off 2020) || candidates=(auto off) ;;
        --after-2026) candidates=(general special) ;;
        --rates) files='*' ;;
        --sheet) [ "$mode" = csv ] && return 0; files='*.pdf' ;;
        --payer-name | --payer-inn | --payer-address | --purpose | --number | --date) return 0 ;;
        --debt | --due | --to | --pay | --add | --charge | --penalty | --cap | --rate-on | --rate-held-to) return 0 ;;
        *) value_of="" ;;
    esac

    local -a items=()
    if [ -z "$value_of" ]; then
        local -a options=()
        case "$mode" in
            statement)
                options=(--court --payer --relief)
                if [ ${#words[@]} -eq 1 ]; then
                    candidates=(refund requisites pay interest housing-penalty --list --csv --help)
                fi
                ;;
            refund) options=(--stage) ;;
            list) options=(--court) ;;
            csv) options=(--csv-separator --csv-encoding --input --output --format --sheet --court --payer
                          --filing --amount-column --payee --purpose-template --qr-dir --qr-name
                          --payer-requisites --1c --number --register --register-columns --rates --rate-held-to) ;;
            requisites) files='*' ;;
            pay) options=(--payee --payer-name --payer-inn --payer-address --purpose --qr --receipt
                          --payer-requisites --1c --number --date) ;;
            interest) options=(--court --payer --order --debt --due --to --pay --add --penalty --cap --rate-on
                               --moratorium --rates --rate-held-to --sheet) ;;
            housing-penalty) options=(--court --payer --order --charge --pay --to --capital-repair --moratorium
                                      --after-2026 --rates --rate-held-to --sheet) ;;
        esac
        for word in "${options[@]}"; do
            # A payment, an addition and a charge may be given again and again.
            [[ "$given" == *" $word "* && "$word" != --pay && "$word" != --add && "$word" != --charge ]] ||
                candidates+=("$word")
        done
        if [ "$mode" = statement ] && [[ "$cur" != -* ]]; then
            local item
            while read -r item; do
                if [[ "$cur" == bankruptcy-dispute:* ]]; then
                    [[ "$item" == bankruptcy-dispute || "$item" == *:* ]] || items+=("bankruptcy-dispute:$item")
                else
                    items+=("$item")
                fi
            done < <(_gosposhlina_duty_items "$program" "$court")
            candidates+=("${items[@]}")
        fi
    fi

    COMPREPLY=()
    if [ -n "$files" ]; then
        compopt -o filenames 2>/dev/null
        local -a found
        local pattern="$cur"
        [ -n "$value_of" ] && [[ "$cur" == --*=* ]] && pattern="${cur#*=}"
        mapfile -t found < <(compgen -f -- "$pattern")
        local f
        for f in "${found[@]}"; do
            # shellcheck disable=SC2053
            if [ -d "$f" ] || [[ "${f##*/}" == $files ]]; then COMPREPLY+=("$f"); fi
        done
        return 0
    fi

    # Bash replaces only what follows the last word break (= or :) of the word.
    local stem="" rest="$cur"
    [ -n "$value_of" ] && [[ "$cur" == --*=* ]] && { stem="${cur%%=*}="; rest="${cur#*=}"; }
    local c cut lone_item=0
    for c in "${candidates[@]}"; do
        if [ -n "$stem" ]; then
            [[ "$c" == "$rest"* ]] || continue
            c="$stem$c"
        else
            [[ "$c" == "$cur"* ]] || continue
        fi
        [[ " ${items[*]} " == *" $c "* ]] && lone_item=1 || lone_item=0
        cut="${cur%[=:]*}"
        [ "$cut" != "$cur" ] && c="${c:${#cut}+1}"
        [[ "$c" == *[\;\&\|\<\>\(\)\ ]* ]] && c="$(printf '%q' "$c")"
        COMPREPLY+=("$c")
    done
    # A lone item may still want «=SUM» or «:ITEM» after it.
    if [ ${#COMPREPLY[@]} -eq 1 ] && [ "$lone_item" -eq 1 ]; then
        compopt -o nospace 2>/dev/null
    fi
    return 0
}

complete -F _gosposhlina_duty gosposhlina-duty
