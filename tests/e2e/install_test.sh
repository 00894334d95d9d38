#!/usr/bin/env bash
# Installs the build into a staging folder, as `cmake --install` and the Debian package do, and
# runs what was installed: the program, its manual page, desktop entry, icon and completion.
#   install_test.sh BUILD_DIR
set -u
build="$1"
work="$(mktemp -d)"
# A home of its own: no run reads the developer's settings or another test's.
export HOME="$work/home" && mkdir -p "$HOME" && unset XDG_CONFIG_HOME
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

stage="$work/stage"
cmake --install "$build" --prefix "$stage" > "$work/install.log" || { cat "$work/install.log"; exit 1; }
bin="$stage/bin/quillbrook"
[[ -x "$bin" ]] || { echo "FAIL: no $bin"; exit 1; }

# The installed program runs from anywhere, with nothing of the build tree.
cd "$work" || exit 1
"$bin" --version | grep -q '^quillbrook ' || fail "--version"
got="$(TZ=EST5EDT "$bin" events --place Montpelier --date 1994-01-01)"
[[ "$got" == 1994-01-01$'\t'* ]] || fail "events: $got"
[[ $("$bin" printers | wc -l) == 124 ]] || fail "printers"
if grep -q quillbrook-window "$work/install.log"; then
  [[ -x "$stage/bin/quillbrook-window" ]] || fail "quillbrook-window is not beside quillbrook"
fi

# A manual page, compressed, for every program.
for program in quillbrook quillbrook-window quillbrook-serve; do
  man="$stage/share/man/man1/$program.1.gz"
  page="$(MANWIDTH=80 man -l "$man" 2> "$work/man.err")"
  grep -q '^NAME' <<< "$page" && grep -q "^ *$program " <<< "$page" ||
    fail "man -l does not render $program's page"
  warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$man" 2>&1 > /dev/null)"
  [[ -z "$warnings" ]] || fail "the manual page of $program has warnings: $warnings"
done
grep -q 'QUILLBROOK_LPT1' <<< "$(MANWIDTH=80 man -l "$stage/share/man/man1/quillbrook.1.gz")" ||
  fail "the manual page does not tell of the port variables"
for doc in copyright changelog.gz LICENSE NOTICE; do
  [[ -s "$stage/share/doc/quillbrook/$doc" ]] || fail "no $doc in share/doc/quillbrook"
done
grep -q 'MIT License' "$stage/share/doc/quillbrook/copyright" || fail "the copyright names no licence"

desktop="$stage/share/applications/quillbrook.desktop"
grep -q '^Exec=quillbrook --window$' "$desktop" || fail "the desktop entry does not start --window"
icon="$(sed -n 's/^Icon=//p' "$desktop")"
[[ -f "$stage/share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "no icon named $icon"
if command -v desktop-file-validate > /dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi

completion="$stage/share/bash-completion/completions/quillbrook"
complete_words() {  # the completions of the words given, the last one being completed
  PATH="$stage/bin:$PATH" bash -c 'source "$1"; shift; COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _quillbrook; echo "${COMPREPLY[*]}"' _ "$completion" "$@"
}
[[ "$(complete_words quillbrook ev)" == events ]] || fail "completion of a command"
[[ "$(complete_words quillbrook events --t)" == "--to --times" ]] || fail "completion of options"
[[ "$(complete_words quillbrook print --printer 12)" == "12 120 121 122 123" ]] ||
  fail "completion of printer numbers: $(complete_words quillbrook print --printer 12)"
# Place names after --place, the edition's as the line names it, escaped for the shell.
[[ "$(complete_words quillbrook events --place "Mill V")" == 'Mill\ Village' ]] ||
  fail "completion of a place name: $(complete_words quillbrook events --place "Mill V")"
# After an open quote the name as it is: bash closes the quote, and a backslash there would stay.
[[ "$(complete_words quillbrook events --place '"Mill V')" == 'Mill Village' ]] ||
  fail "completion inside a quote: $(complete_words quillbrook events --place '"Mill V')"
[[ "$(complete_words quillbrook events --place "'mill v")" == 'Mill Village' ]] ||
  fail "completion inside single quotes: $(complete_words quillbrook events --place "'mill v")"
# The abbreviations either way, as --place takes them.
[[ "$(complete_words quillbrook events --place "St Al")" == 'Saint\ Albans Saint\ Albans\ Bay' ]] ||
  fail "completion of an abbreviation: $(complete_words quillbrook events --place "St Al")"
[[ "$(complete_words quillbrook events --place "Saint Johnsbury C")" == 'St\ Johnsbury\ Center' ]] ||
  fail "completion of a full word: $(complete_words quillbrook events --place "Saint Johnsbury C")"
[[ "$(complete_words quillbrook --edition ri best --place tiv)" == 'Tiverton Tiverton\ Four\ Cors' ]] ||
  fail "completion of another edition's place: $(complete_words quillbrook --edition ri best --place tiv)"
[[ "$(complete_words quillbrook chart --h)" == "--hide-legend --help" ]] ||
  fail "completion of a command's options from its help: $(complete_words quillbrook chart --h)"

# The Debian package holds the same tree under /usr and names the libraries it needs.
if command -v dpkg-deb > /dev/null && command -v dpkg-shlibdeps > /dev/null; then
  (cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package" > cpack.log 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack"; }
  deb="$(ls "$work"/package/quillbrook_*.deb 2> /dev/null | head -n 1)"
  if [[ -n "$deb" ]]; then
    dpkg-deb --field "$deb" Depends | grep -q libc6 || fail "the package names no dependencies"
    dpkg-deb -x "$deb" "$work/root"
    [[ -f "$work/root/usr/share/man/man1/quillbrook.1.gz" ]] || fail "the package has no manual page"
    "$work/root/usr/bin/quillbrook" printers > /dev/null || fail "the packaged program does not run"
    # Debian's own checks of the package find nothing to say: no error, no warning.
    if command -v lintian > /dev/null; then
      found="$(lintian --allow-root "$deb" 2>&1 | grep -E '^[EW]: ')"
      [[ -z "$found" ]] || fail "lintian: $found"
    fi
  else
    fail "cpack made no .deb"
  fi
fi
exit $failed
