#!/bin/bash
# A headless run takes only a readable regular file of at most 4 MB as its key script: a device
# (/dev/zero, endless), a folder, a pipe or a larger file is refused at once with one line that
# names it and status 2, and no profile is written.
#
#   key_script_limits_test.sh QUILLBROOK
set -u
qb=$(readlink -f "$1")
work=$(mktemp -d)
# A home of its own: no run reads the developer's settings or another test's.
export HOME="$work/home" && mkdir -p "$HOME" && unset XDG_CONFIG_HOME
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
profile="$HOME/.config/quillbrook/userpro.fil"
mkdir folder
mkfifo pipe
truncate -s 5M large
failures=0
for script in /dev/zero folder pipe large missing; do
  timeout 30 "$qb" --headless --keys "$script" >out 2>err
  status=$?
  lines=$(wc -l <err)
  if [[ $status != 2 || $lines != 1 || -s out ]] || ! grep -qF "key script $script" err; then
    echo "FAIL: --keys $script: status $status, stderr:"
    cat err
    failures=$((failures + 1))
  fi
  if [[ -e $profile ]]; then
    echo "FAIL: --keys $script wrote a profile"
    rm -f "$profile"
    failures=$((failures + 1))
  fi
done
printf 'H' >quit.keys  # a good script still runs
"$qb" --headless --keys quit.keys || { echo "FAIL: a plain script did not run"; failures=$((failures + 1)); }
[[ -f $profile ]] || { echo "FAIL: a plain script wrote no profile"; failures=$((failures + 1)); }
# A snapshot that names a pipe nobody reads fails at once instead of waiting for a reader.
mkdir snaps
mkfifo snaps/menu.txt
printf '<Snap menu>H' >snap.keys
timeout 10 "$qb" --headless --keys snap.keys --snap-dir snaps >out 2>err
status=$?
if [[ $status != 1 || $(wc -l <err) != 1 ]]; then
  echo "FAIL: a snapshot to a pipe without a reader: status $status, $(cat err)"
  failures=$((failures + 1))
fi
exit $((failures > 0))
