#!/usr/bin/env bash
# install_tree.sh BUILD_DIR SOURCE_DIR FILE_LIST VERSION
# Installs the build into a temporary DESTDIR and checks what a user would get: exactly the
# files of FILE_LIST under the prefix, icons of their named sizes, a desktop entry and metadata
# that agree, and a program that runs with neither the build nor the source folder in reach.
set -euo pipefail
build=$(realpath "$1") source=$(realpath "$2") file_list=$3 version=$4
prefix=/usr/local

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
root=$stage/root
fail() {
    echo "FAIL: $*"
    exit 1
}

DESTDIR=$root cmake --install "$build" --prefix "$prefix" >/dev/null
installed=$root$prefix

# Exactly the listed files: none missing, none stray.
(cd "$installed" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$stage/found"
LC_ALL=C sort "$file_list" >"$stage/expected"
diff -u "$stage/expected" "$stage/found" || fail "the installed files differ from $file_list"

for png in "$installed"/share/icons/hicolor/*x*/apps/*.png; do
    size=${png%/apps/*}
    size=${size##*/}
    file -b "$png" | grep -q "^PNG image data, ${size%x*} x ${size#*x}," ||
        fail "$png is not a PNG of $size: $(file -b "$png")"
done

# The metadata's launchable names the installed desktop entry.
appstreamcli validate-tree --no-net --strict "$installed" >"$stage/tree" 2>&1 ||
    { cat "$stage/tree"; fail "appstreamcli validate-tree"; }

# The program finds its libraries on the system alone.
program=$installed/bin/simple-beam
if readelf -d "$program" | grep -E 'RPATH|RUNPATH'; then
    fail "the installed program carries a library search path"
fi
env -i PATH=/usr/bin:/bin ldd "$program" >"$stage/ldd"
if grep -F -e "not found" -e "$build" -e "$source" "$stage/ldd"; then
    fail "the installed program misses a library or takes one from the build"
fi
# A small table, and the row the README shows for it.
mkdir "$stage/work"
cat >"$stage/work/beams.csv" <<'CSV'
name,span,support,I,E,type1,a1,b1,w1,type2,a2,b2,w2
B1 居間,3640,pin,43740000,90000,uniform,,,150,point,1820,,300
CSV
expected_row='B1 居間,423.00,-423.00,423.00,0.0,-423.00,3640.0,0.00,0.00,521.43,1820.0,16.37,1820.0,222,'

# Run from another folder with an empty environment (no display, no library path) and, where
# a mount namespace can be had, with an empty tmpfs laid over the build and source folders.
hide_and_run='
    mount -t tmpfs none "$1" && mount -t tmpfs none "$2" || exit 1
    test ! -e "$3/CMakeCache.txt" || { echo "the build folder is still there"; exit 1; }
    cd "$4" && program=$5 && shift 5 && exec env -i PATH=/usr/bin:/bin "$program" "$@"'
# The deeper folder first, so that the other does not cover its mount point.
case $build/ in
"$source"/*) folders=("$build" "$source") ;;
*) folders=("$source" "$build") ;;
esac
run_installed() {
    local unshare
    for unshare in "unshare --mount" "unshare --user --map-root-user --mount"; do
        if $unshare true 2>/dev/null; then
            $unshare sh -c "$hide_and_run" sh "${folders[@]}" "$build" "$stage/work" "$program" "$@"
            return
        fi
    done
    echo "note: no mount namespace to be had; the build folder stays in reach" >&2
    (cd "$stage/work" && exec env -i PATH=/usr/bin:/bin "$program" "$@")
}

out=$(run_installed --version) || fail "--version exited with $?"
[ "$out" = "simple-beam $version" ] || fail "--version printed '$out'"

run_installed --batch beams.csv -o results.csv || fail "--batch exited with $?"
# Rows end in CR LF, as RFC 4180 has them.
sed -n '2s/\r$//p' "$stage/work/results.csv" | grep -qxF "$expected_row" ||
    { cat "$stage/work/results.csv"; fail "--batch did not compute the row as the README shows"; }
