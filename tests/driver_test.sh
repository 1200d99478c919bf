#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The headless driver: its output lines, Backspace and paste, its errors, strict locale names,
# failed writes, and a long run through standard input.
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

csv=/tmp/driver_csv.$$
LC_ALL=it_IT.UTF-8 "$keys" --final --time 2026-12-13T10:15:30+01:00 --csv "$csv" 1 . 5 + >/dev/null
check "the CSV in the system region's language" $'\xEF\xBB\xBFRiga;Data e ora;Passo;Operatore;Importo;Valuta;Convertito;Valuta convertita;Cambio;Cambio della valuta convertita;Euro intermedi;Avviso\r
1;2026-12-13T10:15:30+01:00;Operando;Più;1,5;;;;;;;\r' "$(cat "$csv")"
"$keys" --locale en_US --currency DEM --time 2026-12-13T10:15:30+01:00 --csv "$csv" 1 0 0 To:FRF >/dev/null
check "the CSV of a conversion between two currencies" $'1,2026-12-13T10:15:30+01:00,Conversion,,100,DEM,335.39,FRF,1.95583,6.55957,51.1291881196218,\r' \
    "$(sed -n 2p "$csv")"
rm -f "$csv"
for time in 2026-02-30T10:00:00+01:00 2026-12-13T10:15:30 2026-12-13T10:15:30+1:00 \
    2026-12-13T24:00:00+00:00 1969-12-31T23:59:59+00:00 2026-12-13T10:15:30+19:00; do
    "$keys" --time "$time" 1 >/dev/null 2>&1
    check "bad time $time: status" 2 "$?"
done

out=$("$keys" --locale en_US 1 Q 2 2>/tmp/driver_err.$$); status=$?
check "unknown key: status" 2 "$status"
check "unknown key: lines before it" "Load${tab}0.${tab}0.
1${tab}1.${tab}0." "$out"
check "unknown key: message" "tarvenzo-keys: unknown key 'Q'; keys are: 0 1 2 3 4 5 6 7 8 9 / + X - = . % CE C Euro Lire BS Paste:TEXT To:CODE" "$(cat /tmp/driver_err.$$)"

# Other currencies: the second key converts to the chosen one, To:CODE between two of them.
check "a currency chosen, its own unit" "#${tab}Tape${tab}€ 1.00 → Δρχ. 341 (340.750)
Lire${tab}1.00${tab}Δρχ. 341" "$("$keys" --locale en_US --currency GRD --final --tape 1 Lire)"
check "between two currencies through the euro" "#${tab}Tape${tab}DM 100,00 → € 51,1291881196218 → F 335,39 (1,95583; 6,55957)
To:FRF${tab}100,00${tab}F 335,39" "$("$keys" --locale it_IT --currency=DEM --final --tape 1 0 0 To:FRF)"
valid="ATS BEF BGN CYP DEM EEK ESP FIM FRF GRD HRK IEP ITL LTL LUF LVL MTL NLG PTE SIT SKK"
for args in "--currency EUR 1" "--currency dem 1" "--currency" "1 To:XYZ" "1 To:"; do
    # shellcheck disable=SC2086
    "$keys" --locale en_US $args >/dev/null 2>/tmp/driver_err.$$; status=$?
    check "bad currency in '$args': status" 2 "$status"
    grep -q "currencies are: $valid\$" /tmp/driver_err.$$ ||
        check "bad currency in '$args': message" "currencies are: $valid" "$(cat /tmp/driver_err.$$)"
done
"$keys" --help | grep -q "^  GRD  340.750  1     Greek drachma$" ||
    check "--help lists the currencies" "  GRD  340.750  1     Greek drachma" "$("$keys" --help | grep GRD)"

check "the tape, marked apart from the displays" "#${tab}Tape${tab}12 +
#${tab}Tape${tab}3 =
#${tab}Tape${tab}= 15
#${tab}Tape${tab}L. 15 → € 0.01 (1,936.27)
Euro${tab}15${tab}€ 0.01" "$("$keys" --locale en_US --final --tape 1 2 + 3 = Euro)"

check "backspace" "Load${tab}0.${tab}0.
1${tab}1.${tab}0.
2${tab}12.${tab}0.
BS${tab}1.${tab}0." "$("$keys" --locale en_US 1 2 BS)"

check "paste accepted, and refused before its line" "Load${tab}0,${tab}0.
Paste:1.234,5${tab}1234,5${tab}0.
!${tab}Paste${tab}refused
Paste:1,2,3${tab}1234,5${tab}0.
+${tab}1234,5${tab}0.
Paste:€12,50${tab}12,50${tab}0.
=${tab}1247${tab}0." "$("$keys" --locale it_IT Paste:1.234,5 Paste:1,2,3 + Paste:€12,50 =)"

check "paste with a narrow no-break space from standard input" "$(printf 'Paste:1\u202F234,5')${tab}1234,5${tab}0." \
    "$(printf 'Paste:1\u202F234,5\n' | "$keys" --locale fr_FR.UTF-8 --final)"

check "byte-order mark skipped" "=${tab}3${tab}0." "$(printf '\xEF\xBB\xBF1 + 2 =' | "$keys" --locale en_US --final)"

for name in C POSIX C.UTF-8; do
    check "locale $name writes no groups" "Euro${tab}1234567${tab}€ 637.60" \
        "$("$keys" --locale "$name" --final 1 2 3 4 5 6 7 Euro)"
done
check "system region C writes no groups" "Euro${tab}1234567${tab}€ 637.60" \
    "$(LC_ALL=C.UTF-8 "$keys" --final 1 2 3 4 5 6 7 Euro)"

for name in it_IT.UTF-8 C.UTF-8 POSIX de-CH sr_Latn_RS de_DE@euro; do
    "$keys" --locale "$name" 1 >/dev/null 2>&1; status=$?
    check "locale $name accepted" 0 "$status"
done
for name in 'it_IT;rm -rf /' it_ZZ it_ 'it_IT../../etc' it $'it_IT\nX'; do
    "$keys" --locale "$name" 1 >/dev/null 2>/tmp/driver_err.$$; status=$?
    check "locale $(printf %q "$name") refused" 2 "$status"
done
check "a bad word is printed escaped" "tarvenzo-keys: unknown locale 'it_IT\nX'" "$(cut -d';' -f1 /tmp/driver_err.$$)"
"$keys" --locale en_US "$(head -c 300 /dev/zero | tr '\0' 'Q')" >/dev/null 2>/tmp/driver_err.$$
check "a long bad word is cut" "tarvenzo-keys: unknown key '$(head -c 40 /dev/zero | tr '\0' 'Q')...'" "$(cut -d';' -f1 /tmp/driver_err.$$)"

"$keys" --locale en_US 1 2 3 >/dev/full 2>/dev/null; status=$?
check "a full disk is a failure" 1 "$status"
status=$( { "$keys" --locale en_US $(seq 1 20000 | sed 's/.*/7/') 2>/dev/null; echo $? >&3; } 3>&1 1> >(head -c 1 >/dev/null) )
check "a closed pipe is a failure" 1 "$status"

"$keys" --locale xx_YY 1 >/dev/null 2>/tmp/driver_err.$$; status=$?
check "unknown locale: status" 2 "$status"
grep -q "unknown locale 'xx_YY'; known locales: .*it_IT" /tmp/driver_err.$$ || check "unknown locale: message" "names it_IT" "$(cut -c1-200 /tmp/driver_err.$$)"
rm -f /tmp/driver_err.$$

digits=$(head -c 1100 /dev/zero | tr '\0' '7')
long=$(printf '%s7' "$digits" | sed 's/./& /g' | "$keys" --locale en_US --final)
check "1,100 digits and no more" "!${tab}Digit${tab}refused
7${tab}${digits}.${tab}0." "$long"

"$keys" </ >/dev/null 2>/tmp/driver_err.$$; status=$?
check "a folder as input: status" 1 "$status"
check "a folder as input: message" "tarvenzo-keys: cannot read the keys from standard input: Is a directory" "$(cat /tmp/driver_err.$$)"
"$keys" <&- >/dev/null 2>/dev/null; status=$?
check "a closed input is a read error" 1 "$status"

check "a key word cannot forge a line" "!${tab}Paste${tab}refused
Paste:x\\nEuro\\t15\\t€\\x1B[2J${tab}0.${tab}0." \
    "$("$keys" --locale en_US --final "$(printf 'Paste:x\nEuro\t15\t€\e[2J')")"
check "invalid UTF-8 and C1 controls are escaped" "Paste:\\xFF\\u009B${tab}0.${tab}0." \
    "$(printf 'Paste:\xff\xc2\x9b' | "$keys" --locale en_US --final 2>&1 | tail -1)"
"$keys" --locale en_US "$(printf '€%.0s' $(seq 50))" >/dev/null 2>/tmp/driver_err.$$
check "a cut keeps whole characters" "tarvenzo-keys: unknown key '$(printf '€%.0s' $(seq 40))...'" "$(cut -d';' -f1 /tmp/driver_err.$$)"
rm -f /tmp/driver_err.$$

# The kept tape through the driver: two drivers writing at once lose no line; a torn
# last line is cut off, a bad one set aside and told; no folder is told, the status unchanged.
kept=$(mktemp -d)
for writer in 1 2; do
    for i in $(seq 200); do echo "$writer + $i ="; done | sed 's/[0-9]/& /g' |
        XDG_DATA_HOME=$kept "$keys" --keep --tape --final >"$kept/printed$writer" &
done
wait
check "two drivers keep every line" "$(cat "$kept"/printed* | grep -c "^#")" \
    "$(grep -c . "$kept/tarvenzo/tape.txt")"
truncate -s -5 "$kept/tarvenzo/tape.txt"
echo "not a line" >>"$kept/tarvenzo/tape.txt"
told=$(XDG_DATA_HOME=$kept "$keys" --keep --final --locale en_US 7 =)
check "a bad line is set aside and told" "!${tab}Tape${tab}1 unreadable line set aside in $kept/tarvenzo/tape-damaged-" \
    "$(head -n 1 <<<"$told" | sed 's/tape-damaged-.*/tape-damaged-/')"
check "the lines after it are kept" "$(($(cat "$kept"/printed* | grep -c "^#") + 1))" \
    "$(grep -c . "$kept/tarvenzo/tape.txt")"
rm -rf "$kept"
# A tape that cannot be written: told once, and at the end how many lines were lost (as
# another user when root, who writes anywhere).
kept=$(mktemp -d)
XDG_DATA_HOME=$kept "$keys" --keep --final 1 + >/dev/null
chmod 444 "$kept/tarvenzo/tape.txt"
chmod -R a+rX "$kept"
as=()
[ "$(id -u)" -eq 0 ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
told=$(XDG_DATA_HOME=$kept "${as[@]}" "$keys" --keep --final --locale en_US 5 + 6 =)
check "lines that cannot be kept are told, and counted at the end" \
    "!${tab}Tape${tab}cannot keep the tape in $kept/tarvenzo: Permission denied; its lines wait for the next key|!${tab}Tape${tab}3 lines not kept" \
    "$(grep '^!' <<<"$told" | paste -sd'|')"
rm -rf "$kept"
# A tape already at the file-size limit: as a full disk, told and counted, not the end of the
# program (the signal's default).
kept=$(mktemp -d)
XDG_DATA_HOME=$kept "$keys" --keep --final 1 + >/dev/null
told=$(XDG_DATA_HOME=$kept prlimit --fsize="$(stat -c %s "$kept/tarvenzo/tape.txt")" \
    "$keys" --keep --final --locale en_US 5 +)
check "a tape at the file-size limit: told, status 0" \
    "!${tab}Tape${tab}1 line not kept 0" "$(grep '^!' <<<"$told" | tail -n 1) $?"
check "and the tape is as it was" 1 "$(grep -c . "$kept/tarvenzo/tape.txt")"
rm -rf "$kept"
told=$(env -u HOME XDG_DATA_HOME=relative "$keys" --keep --final --locale en_US 1)
check "no folder: told, status 0" "!${tab}Tape${tab}no folder for the user's data; not kept 0" "$(head -n 1 <<<"$told") $?"

"$keys" --help >/dev/null; check "--help exits 0" 0 "$?"
"$keys" --version | grep -Eqx 'tarvenzo-keys [0-9]+\.[0-9]+\.[0-9]+' || check "--version" "tarvenzo-keys X.Y.Z" "$("$keys" --version)"

if [ "$failures" -eq 0 ]; then echo "driver: all checks passed"; fi
exit "$failures"
