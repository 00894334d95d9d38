#!/usr/bin/env bash
# Links that another user planted in a sticky world-writable folder (as /tmp is) never aim what
# the program writes at the running user's own files: the profile, a --png picture and a --out
# job each refuse such a link in one line naming the path, and the file behind it stays as it
# was. A loop of links is refused too and stays a link. Needs root, to plant links as another
# user; skipped otherwise.
#   shared_folder_links_test.sh QUILLBROOK
set -u
[[ $(id -u) == 0 ]] || { echo "skipped: needs root"; exit 77; }
qb=$(readlink -f "$1")
work=$(mktemp -d)
# A home of its own (beside the folder, whose files are counted): no run reads the developer's
# settings or another test's.
export HOME="$work.home" && mkdir -p "$HOME" && unset XDG_CONFIG_HOME
trap 'rm -rf "$work" "$HOME"' EXIT
cd "$work" || exit 1
failed=0
fail() { echo "FAIL: $*"; failed=1; }

intruder=4242  # any user but the one running: the rule compares owners only
mkdir shared && chmod 1777 shared
echo "my notes" > notes.txt
for name in userpro.fil picture.png job.prn; do
  ln -s ../notes.txt "shared/$name" && chown -h "$intruder:$intruder" "shared/$name"
done
ln -s loop loop
printf 'FBB' > keys  # a new printer: a profile that would be written at the end

# refused WHAT STATUS OUT ERR PATH: the run ended with status 1 and said why in one line naming
# the path (the profile's message adds a hint on a line of its own).
refused() {
  local what="$1" status="$2"
  [[ $status == 1 && $(cat "$3" "$4" | grep -cF "$5") == 1 ]] &&
    grep -F "$5" "$3" "$4" | grep -qE "another user's link in a shared folder|symbolic links" ||
    fail "$what: status $status, $(cat "$3" "$4")"
}
(cd shared && "$qb" --headless --keys ../keys > ../out 2> ../err)
refused "the profile in the shared folder" $? out err "shared/userpro.fil"
"$qb" --headless --keys keys --profile shared/userpro.fil > out 2> err
refused "--profile through the link" $? out err "shared/userpro.fil"
common=(--place Montpelier --date 1994-05-21)
"$qb" chart "${common[@]}" --png shared/picture.png > out 2> err
refused "chart --png" $? out err "shared/picture.png"
"$qb" print "${common[@]}" --printer 56 --out shared/job.prn > out 2> err
refused "print --out" $? out err "shared/job.prn"
"$qb" chart "${common[@]}" --png loop > out 2> err
refused "chart --png into a loop of links" $? out err "loop"
[[ -L loop ]] || fail "the loop of links was replaced"

[[ $(cat notes.txt) == "my notes" ]] || fail "the file behind the links was replaced"
for name in userpro.fil picture.png job.prn; do
  [[ -L shared/$name ]] || fail "shared/$name is no longer the link"
done
[[ $(ls -A shared | wc -l) == 3 && $(ls -A | wc -l) == 6 ]] || fail "files were left: $(ls -A . shared)"
exit $failed
