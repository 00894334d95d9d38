#!/usr/bin/env bash
# Runs one key script headless and compares every snapshot it writes (and the profile it leaves,
# when the golden folder holds one) with the golden files of the case.
#   run_case.sh QUILLBROOK CASE_DIR NAME
# Beside NAME.keys a case may have NAME.args (extra options, one line) and NAME.profile (the
# profile the run starts with in its folder: userpro.fil, or userpro-XX.fil when the args name
# --edition XX); without one the run keeps its profile in its home's settings folder.
# QB_UPDATE_GOLDEN=1 rewrites the golden files instead.
set -u
bin="$1" cases="$2" name="$3"
golden="$(dirname "$cases")/golden/$name"
work="$(mktemp -d)"
# A home of its own: no run reads the developer's settings or another test's.
export HOME="$work/home" && mkdir -p "$HOME" && unset XDG_CONFIG_HOME
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/snaps"
args=()
[[ -f "$cases/$name.args" ]] && read -r -a args < "$cases/$name.args"
profile=userpro.fil
for ((i = 0; i + 1 < ${#args[@]}; ++i)); do
  [[ "${args[i]}" == --edition && "${args[i + 1]}" != vt ]] && profile="userpro-${args[i + 1]}.fil"
done
[[ -f "$cases/$name.profile" ]] && cp "$cases/$name.profile" "$work/$profile"
(cd "$work" && TZ=EST5EDT "$bin" --headless --keys "$cases/$name.keys" --snap-dir "$work/snaps" \
   --clock 763750800 "${args[@]}" > "$work/stdout" 2> "$work/stderr")
status=$?
echo "$status" > "$work/snaps/exit-status"
cp "$work/stdout" "$work/snaps/stdout"
for written in "$work"/userpro*.fil "$HOME"/.config/quillbrook/userpro*.fil; do
  [[ -f "$written" ]] && cp "$written" "$work/snaps/"
done

if [[ "${QB_UPDATE_GOLDEN:-}" == 1 ]]; then
  rm -rf "$golden" && mkdir -p "$golden" && cp "$work/snaps/"* "$golden/"
  echo "updated $golden"
  exit 0
fi
if [[ ! -d "$golden" ]]; then
  echo "no golden files for $name (run with QB_UPDATE_GOLDEN=1 to create them)"
  cat "$work/stderr"
  exit 1
fi
failed=0
for want in "$golden"/*; do
  file="$(basename "$want")"
  [[ "$file" == *.actual ]] && continue  # left by an earlier failed run, not a golden file
  got="$work/snaps/$file"
  if [[ ! -f "$got" ]]; then
    echo "$name: $file was not written"; failed=1
  elif ! cmp -s "$want" "$got"; then
    echo "$name: $file differs from its golden file"; failed=1
    case "$file" in
      *.png) ;;
      *) diff "$want" "$got" | head -40 ;;
    esac
    cp "$got" "$golden/$file.actual" 2>/dev/null
  fi
done
for got in "$work/snaps"/*; do
  [[ -f "$golden/$(basename "$got")" ]] || { echo "$name: unexpected output $(basename "$got")"; failed=1; }
done
[[ $failed == 0 ]] || cat "$work/stderr"
exit $failed
