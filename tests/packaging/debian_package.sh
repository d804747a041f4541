#!/usr/bin/env bash
# debian_package.sh BUILD_DIR FILE_LIST VERSION
# Builds the Debian package as `make package` does, into a temporary folder, and checks its
# control fields, that it holds exactly the files of FILE_LIST under /usr, that its program
# runs, and that lintian finds no error. Lintian's whole report is printed.
set -euo pipefail
build=$(realpath "$1") file_list=$2 version=$3

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; fail "cpack"; }
arch=$(dpkg --print-architecture)
deb=$out/simple-beam_${version}_$arch.deb
[ -f "$deb" ] || fail "no $(basename "$deb") among: $(cd "$out" && echo *.deb)"

field() { dpkg-deb --field "$deb" "$1"; }
expect_field() {
    local name=$1 pattern=$2 value
    value=$(field "$name")
    grep -qE "$pattern" <<<"$value" || fail "$name: '$value' does not match /$pattern/"
}
expect_field Package '^simple-beam$'
expect_field Version "^${version//./\\.}\$"
expect_field Architecture "^$arch\$"
expect_field Section '^science$'
expect_field Maintainer '^[^<>]+ <[^<>@ ]+@[^<> ]+>$'
# Worked out from the program's libraries, and the ones it needs beyond them.
expect_field Depends '(^|, )libc6 \(>= '
expect_field Depends '(^|, )libqt6widgets6 \(>= '
# The spreadsheets read and written by the batch.
expect_field Depends '(^|, )libzip4 \(>= '
expect_field Depends '(^|, )libxlsxwriter4 \(>= '
expect_field Depends '(^|, )qt6-qpa-plugins(,|$)'
expect_field Depends '(^|, )qt6-translations-l10n(,|$)'
expect_field Depends '(^|, )fonts-ipafont-gothic( \||,|$)'
# A synopsis, then at least one line of long text.
description=$(field Description)
[ "$(sed -n 1p <<<"$description" | wc -c)" -gt 10 ] || fail "no synopsis: $description"
sed -n '2,$p' <<<"$description" | grep -q '^ [^ .]' || fail "no long text: $description"

# Exactly the listed files under /usr: none missing, none stray.
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' |
    LC_ALL=C sort >"$out/found"
LC_ALL=C sort "$file_list" >"$out/expected"
diff -u "$out/expected" "$out/found" || fail "the package's files differ from $file_list"

# The packaged (stripped) program still runs.
dpkg-deb --extract "$deb" "$out/root"
got=$(env -i PATH=/usr/bin:/bin "$out/root/usr/bin/simple-beam" --version) ||
    fail "the packaged program exited with $?"
[ "$got" = "simple-beam $version" ] || fail "--version printed '$got'"

# Errors fail; warnings and infos stay in the log. Status 2 is errors found, 1 that lintian
# could not do its work.
status=0
lintian --fail-on error --display-info --tag-display-limit 0 "$deb" >"$out/lintian" 2>&1 ||
    status=$?
cat "$out/lintian"
[ $status -ne 1 ] || fail "lintian could not check the package"
if [ $status -ne 0 ] || grep -q '^E: ' "$out/lintian"; then
    fail "lintian reports errors"
fi
