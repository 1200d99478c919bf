#!/usr/bin/env bash
# The headless driver: its output lines, its errors and a long run through standard input.
set -u
keys=$1
failures=0
check() { # name, expected, actual
    if [ "$2" != "$3" ]; then
        printf 'FAIL %s\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$3"
        failures=$((failures + 1))
    fi
}
tab=$'\t'

check "typical road" "Load${tab}0.${tab}0.
1${tab}1.${tab}0.
2${tab}12.${tab}0.
+${tab}12.${tab}0.
3${tab}3.${tab}0.
=${tab}15${tab}0.
Euro${tab}15${tab}€ 0.01" "$("$keys" --locale en_US 1 2 + 3 = Euro)"

check "keys from standard input, message before its key" "!${tab}Calculator${tab}Can't divide by zero
=${tab}5,${tab}0." "$(printf '5 /\n 0\t=\n' | "$keys" --locale=it_IT --final)"

check "system region from the environment" "Load${tab}0,${tab}0." "$(LC_ALL=it_IT.UTF-8 "$keys" </dev/null)"

out=$("$keys" --locale en_US 1 Q 2 2>/tmp/driver_err.$$); status=$?
check "unknown key: status" 2 "$status"
check "unknown key: lines before it" "Load${tab}0.${tab}0.
1${tab}1.${tab}0." "$out"
check "unknown key: message" "tarvenzo-keys: unknown key 'Q'; keys are: 0 1 2 3 4 5 6 7 8 9 / + X - = . % CE C Euro Lire" "$(cat /tmp/driver_err.$$)"

"$keys" --locale xx_YY 1 >/dev/null 2>/tmp/driver_err.$$; status=$?
check "unknown locale: status" 2 "$status"
grep -q "unknown locale 'xx_YY'; known locales: .*it_IT" /tmp/driver_err.$$ || check "unknown locale: message" "names it_IT" "$(cut -c1-200 /tmp/driver_err.$$)"
rm -f /tmp/driver_err.$$

long=$(head -c 100000 /dev/zero | tr '\0' '7' | sed 's/./& /g' | "$keys" --locale en_US --final)
check "100,000 digits" "7${tab}$(head -c 100000 /dev/zero | tr '\0' '7').${tab}0." "$long"

if [ "$failures" -eq 0 ]; then echo "driver: all checks passed"; fi
exit "$failures"
