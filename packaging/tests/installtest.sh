#!/usr/bin/env bash
# The installed copy, checked as a user meets it: `cmake --install` into a private DESTDIR, then the programs
# run from there with HOME and the XDG directories pointed into the test's own directory.
#
#   installtest.sh CHECK BUILD_DIR WORK_DIR SOURCE_DIR
#
# CHECK "install" makes the tree (the fixture of the others), which every other check but "package" reads. Exit 77 = skipped
# (a tool the check needs is not installed).
set -euo pipefail

check=$1 build=$2 work=$3 source=$4
root=$work/root/usr
programs=$root/lib/vez
expected=$source/packaging/tests/installedfiles.txt

fail() { echo "FAIL: $*" >&2; exit 1; }
need() { command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed"; exit 77; }; }

# The environment of a user of HOME, as a command prefix: own home, config, cache and runtime directories, no
# display; XDG_DATA_HOME inside the home, or unset when the second argument is "no-xdg-data".
user_environment() {
    local home=$1 data=XDG_DATA_HOME=$1/.local/share
    [ "${2:-}" = no-xdg-data ] && data=
    mkdir -p "$home" "$home/runtime"
    chmod 700 "$home/runtime"
    echo env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME="$home" $data \
        XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" \
        QT_QPA_PLATFORM=offscreen VEZ_MESSAGEBOX=ok
}

# The files (and links) of the installed tree, relative to the prefix, sorted.
installed_files() {
    (cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
}

case $check in
install)
    rm -rf "$work"
    mkdir -p "$work"
    DESTDIR=$work/root cmake --install "$build" --prefix /usr >"$work/install.log" || {
        cat "$work/install.log"
        fail "cmake --install"
    }
    ;;

layout)
    # Exactly the expected files: no tests, benchmarks, build-time painters, `portable` marker or data file.
    diff -u "$expected" <(installed_files) || fail "the installed tree differs from installedfiles.txt"
    for program in varnolet Dallowen Kestrune speaker vezcal vezdata; do
        [ -x "$programs/$program" ] || fail "$program is not executable"
    done
    for file in Resources.rcc gong.wav pic.gif varnolet.html; do
        [ "$(stat -c %a "$programs/$file")" = 644 ] || fail "$file is not mode 644"
    done
    ;;

starters)
    # Each starter is a relative link to its program; the program, started through it, finds its own
    # directory (/proc/self/exe resolves the link) and with it the resource bundle.
    for pair in varnolet:varnolet dallowen:Dallowen vezcal:vezcal vezdata:vezdata; do
        starter=${pair%%:*} program=${pair##*:}
        [ -L "$root/bin/$starter" ] || fail "bin/$starter is not a link"
        [ "$(readlink "$root/bin/$starter")" = "../lib/vez/$program" ] || fail "bin/$starter points elsewhere"
        [ "$(readlink -f "$root/bin/$starter")" = "$(readlink -f "$programs/$program")" ] ||
            fail "bin/$starter does not reach lib/vez/$program"
    done
    $(user_environment "$work/starters") "$root/bin/vezdata" --help >/dev/null || fail "vezdata --help"
    $(user_environment "$work/starters") "$root/bin/vezcal" --help >/dev/null || fail "vezcal --help"

    # The organizer started by its starter comes up (it creates its data file) instead of ending with the
    # missing bundle's message, which it would give if it looked for its files in bin/.
    home=$work/starters
    rm -rf "$home"
    $(user_environment "$home") "$root/bin/varnolet" >"$home/varnolet.out" 2>"$home/varnolet.err" </dev/null &
    pid=$!
    for _ in $(seq 600); do
        # find fails when a file it listed is gone before it looks at it (a save's temporary file renamed
        # meanwhile); under errexit that would end the check without a word, so its status is not used.
        data=$(find "$home" -name PersonalData.dat 2>/dev/null | head -1 || true)
        [ -n "$data" ] && break
        kill -0 $pid 2>/dev/null || break
        sleep 0.05
    done
    running=no
    kill -0 $pid 2>/dev/null && running=yes
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    cat "$home/varnolet.err" >&2
    grep -q "资源文件丢失" "$home/varnolet.err" && fail "varnolet through its starter did not find Resources.rcc"
    [ $running = yes ] || fail "varnolet through its starter ended"
    [ -n "$data" ] || fail "varnolet through its starter created no data file"
    ;;

vezcal)
    # February 2024: the year 甲辰, the solar term 立春 on the 4th.
    out=$($(user_environment "$work/vezcal") "$root/bin/vezcal" 2024 2) || fail "vezcal 2024 2"
    echo "$out"
    grep -q "2024" <<<"$out" || fail "vezcal printed no year"
    grep -q "立春" <<<"$out" || fail "vezcal printed no 立春 (2024-02-04)"
    grep -q "甲辰" <<<"$out" || fail "vezcal printed no 甲辰 for the year 2024"
    [ "$(grep -c . <<<"$out")" -ge 6 ] || fail "vezcal printed no month grid"
    ;;

desktop)
    need desktop-file-validate
    for entry in varnolet dallowen; do
        file=$root/share/applications/$entry.desktop
        desktop-file-validate "$file" || fail "$entry.desktop does not validate"
        exec=$(sed -n 's/^Exec=//p' "$file")
        [ -L "$root/bin/${exec%% *}" ] || fail "$entry.desktop starts $exec, which is no starter"
        icon=$(sed -n 's/^Icon=//p' "$file")
        for size in 16 22 24 32 48 64 128 256; do
            png=$root/share/icons/hicolor/${size}x$size/apps/$icon.png
            [ "$(file -b "$png" | grep -o "$size x $size")" = "$size x $size" ] || fail "$png is not $size px"
        done
    done
    ;;

manpages)
    need groff
    for page in vezcal vezdata; do
        warnings=$(zcat "$root/share/man/man1/$page.1.gz" | groff -k -man -Tutf8 -ww -z 2>&1)
        [ -z "$warnings" ] || fail "$page.1: $warnings"
        zcat "$root/share/man/man1/$page.1.gz" | groff -k -man -Tutf8 -P-cbou 2>/dev/null | grep -q "SYNOPSIS" ||
            fail "$page.1 renders no SYNOPSIS"
    done
    ;;

rpath)
    # No program or library of the installed tree looks for libraries in the build tree, and every library
    # they need is found on the system.
    need readelf
    for elf in "$programs"/*; do
        file -b "$elf" | grep -q ELF || continue
        if readelf -d "$elf" | grep -E "RPATH|RUNPATH" | grep -qF "$build"; then
            fail "$(basename "$elf") keeps a path into the build tree: $(readelf -d "$elf" | grep -E "RPATH|RUNPATH")"
        fi
        if ldd "$elf" | grep -q "not found"; then
            fail "$(basename "$elf") misses libraries: $(ldd "$elf" | grep "not found")"
        fi
    done
    ;;

userdata)
    # Each user's data is theirs: the organizer of the installed copy keeps it in the user's data directory,
    # never in the program directory, and a second user (another HOME) gets a file of their own.
    first=$work/user1 second=$work/user2
    rm -rf "$first" "$second"
    data=$first/.local/share/vez
    $(user_environment "$first") "$root/bin/vezdata" sample --years 1 --contacts 5 || fail "vezdata sample"
    cp "$data/PersonalData.dat" "$work/sample.dat"

    # wait_for_organizer HOME CHECK [no-xdg-data]: starts the organizer through its starter as the user of HOME,
    # waits until the command CHECK holds (or the organizer ends), ends the organizer, and fails unless CHECK
    # holds. (The organizer writes its files while it runs: a file may exist before it is whole.)
    wait_for_organizer() {
        local home=$1 check=$2 pid
        $(user_environment "$home" "${3:-}") "$root/bin/varnolet" >"$home/varnolet.out" 2>"$home/varnolet.err" </dev/null &
        pid=$!
        for _ in $(seq 600); do
            $check && break
            kill -0 $pid 2>/dev/null || break
            sleep 0.05
        done
        kill $pid 2>/dev/null || true
        wait $pid 2>/dev/null || true
        cat "$home/varnolet.err" >&2
        $check || fail "the organizer of $home: $check does not hold"
    }
    first_backed_up() { cmp -s "$work/sample.dat" "$data/PersonalData.bk1"; }
    wait_for_organizer "$first" first_backed_up
    [ "$(stat -c %a "$data")" = 700 ] || fail "$data is not owner-only"

    # The second user has no XDG_DATA_HOME: ~/.local/share/vez, made at the organizer's start, is theirs.
    second_backed_up() { [ -s "$second/.local/share/vez/PersonalData.bk1" ]; }
    wait_for_organizer "$second" second_backed_up no-xdg-data
    [ "$(stat -c %a "$second/.local/share/vez")" = 700 ] || fail "the second user's data directory is not owner-only"
    cmp -s "$work/sample.dat" "$second/.local/share/vez/PersonalData.dat" && fail "the second user got the first's data"
    cmp -s "$work/sample.dat" "$data/PersonalData.dat" || fail "the second user's organizer changed the first's data"

    diff -u "$expected" <(installed_files) || fail "the organizer wrote into the installed program directory"
    ;;

vezdata-userdata)
    # vezdata without a path works on the user's own data file, the one the organizer uses: "sample" makes it
    # in the user's data directory, "stats" finds it there.
    home=$work/vezdata-user
    rm -rf "$home"
    $(user_environment "$home") "$root/bin/vezdata" sample --years 1 --contacts 5 || fail "vezdata sample"
    [ -f "$home/.local/share/vez/PersonalData.dat" ] || fail "vezdata sample wrote no ~/.local/share/vez/PersonalData.dat"
    stats=$($(user_environment "$home") "$root/bin/vezdata" stats) || fail "vezdata stats without a path"
    echo "$stats"
    grep -qE "contacts: 5$" <<<"$stats" || fail "vezdata stats without a path read another file"
    diff -u "$expected" <(installed_files) || fail "vezdata wrote into the installed program directory"
    ;;

package)
    # The Debian package of this build: exactly the installed files, and the libraries and the font declared.
    need dpkg-deb
    need dpkg-shlibdeps
    rm -rf "$work"
    mkdir -p "$work"
    (cd "$build" && cpack -G DEB -B "$work/package" >"$work/package.log") || {
        cat "$work/package.log"
        fail "cpack -G DEB"
    }
    deb=$(find "$work/package" -maxdepth 1 -name 'vez_*_amd64.deb')
    [ -n "$deb" ] || fail "cpack made no vez_<version>_amd64.deb"
    diff -u "$expected" <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | LC_ALL=C sort) ||
        fail "the package's files differ from installedfiles.txt"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for package in fonts-wqy-zenhei libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6multimedia6 libnettle8 libical3; do
        grep -qE "(^|, )$package( |,|$)" <<<"$depends" || fail "the package does not depend on $package"
    done
    ;;

*)
    fail "unknown check $check"
    ;;
esac
