#!/usr/bin/env bash
# validate_metadata.sh desktop|metainfo|manual FILE: the file passes its validator without a
# single warning.
set -euo pipefail
kind=$1 file=$2

status=0
case $kind in
desktop)
    # Warnings and hints leave the exit status at 0, so any output fails too.
    out=$(desktop-file-validate "$file" 2>&1) || status=$? ;;
metainfo)
    # --strict fails on every issue above the pedantic ones; the verdict is printed either way.
    out=$(appstreamcli validate --no-net --strict "$file" 2>&1) || status=$?
    [ $status -ne 0 ] || out="" ;;
manual)
    # As lintian checks a manual page: groff's warnings, the typeset page discarded.
    out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
          man --warnings -E UTF-8 -l -Tutf8 -Z "$file" 2>&1 >/dev/null) || status=$? ;;
*)
    echo "unknown kind: $kind"
    exit 2 ;;
esac
if [ $status -ne 0 ] || [ -n "$out" ]; then
    echo "$file: $kind validation failed (status $status)"
    echo "$out"
    exit 1
fi
