# Shared by cmake/wine-run and cmake/wine-scenario; sourced, not run.
#
# Every wait is bounded and says what it was waiting for when it gives up.
# Nothing started here writes into our own stdout/stderr: the caller (CTest, a
# command substitution) may be reading them through a pipe, and a process left
# behind inside Wine would hold that pipe open for ever. Output goes to files.

LEX_WINE_TIMEOUT=${LEX_WINE_TIMEOUT:-300}
LEX_WINE_LOCK_FD=9
# Bump when the way the prefix is prepared changes: older prefixes are redone.
LEX_WINE_RECIPE=5

lex_wine_die() {
  echo "wine-run: $*" >&2
  exit 125
}

# lex_wine_bounded SECONDS WHAT COMMAND...: runs COMMAND with a time limit.
# stdio of COMMAND are whatever the caller redirected; the prefix lock fd is
# closed so that no long-lived process (wineserver) inherits the lock.
lex_wine_bounded() {
  local seconds=$1 what=$2 status
  shift 2
  timeout --kill-after=10 "$seconds" "$@" {LEX_WINE_LOCK_FD}>&-
  status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "wine-run: timed out after $seconds s waiting for $what" >&2
  fi
  return "$status"
}

# The build tree: the nearest ancestor of $1 (or of the working directory)
# holding a CMakeCache.txt.
lex_wine_build_tree() {
  local dir
  for dir in "$(dirname "$(realpath -m "${1:-.}")")" "$(pwd -P)"; do
    while [ "$dir" != / ]; do
      if [ -f "$dir/CMakeCache.txt" ]; then
        echo "$dir"
        return 0
      fi
      dir=$(dirname "$dir")
    done
  done
  return 1
}

# Sets LEX_WINE_PREFIX (shared prepared prefix) and LEX_WINE_STATE (a work
# directory beside it for locks, logs and fresh copies).
lex_wine_locate_prefix() {
  local hint=$1 tree
  if [ -z "${LEX_WINE_PREFIX:-}" ]; then
    tree=$(lex_wine_build_tree "$hint") ||
      lex_wine_die "cannot find the build tree (no CMakeCache.txt above '$hint' or '$(pwd)'); set LEX_WINE_PREFIX"
    LEX_WINE_PREFIX=$tree/wine/prefix
  fi
  LEX_WINE_PREFIX=$(realpath -m "$LEX_WINE_PREFIX")
  LEX_WINE_STATE=$(dirname "$LEX_WINE_PREFIX")
  LEX_WINE_SHARED_STATE=$LEX_WINE_STATE
  mkdir -p "$LEX_WINE_STATE"
}

lex_wine_export_env() {
  export WINEPREFIX=$1
  # Wine's error lines only: lex_wine_run_captured keeps them apart.
  export WINEDEBUG=-all,err+all
  export LEX_WINE_ERRORS_LOG=${LEX_WINE_ERRORS_LOG:-$LEX_WINE_SHARED_STATE/wine-errors.log}
  export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  if [ -d "$LEX_WINE_SHARED_STATE/locale" ]; then
    export LOCPATH=$LEX_WINE_SHARED_STATE/locale
  fi
  unset LC_ALL LC_CTYPE LC_MESSAGES
  # Wine takes each process's ANSI code page from its locale: 936 by default,
  # another through LEX_WINE_LANG (en_US.UTF-8 gives 1252).
  export LANG=${LEX_WINE_LANG:-zh_CN.UTF-8}
}

# Wine takes its code page from the C library's locale, so zh_CN.UTF-8 must
# exist or Wine falls back to code page 1252. Where the system has not
# generated it, compile it into the state directory once (needs the lock).
# The scenarios that run the programs under other code pages set LANG for a
# step: C.UTF-8 gives 1252, zh_TW.UTF-8 950, and hi_IN.UTF-8, whose Windows
# locale has no ANSI code page, makes Wine take UTF-8 (65001); the last two
# are compiled alike.
lex_wine_prepare_locale() {
  local name missing=0
  for name in zh_CN zh_TW hi_IN; do
    locale -a 2>/dev/null | grep -qix "$name.utf-\?8" || missing=1
  done
  [ "$missing" = 1 ] || return 0
  # LOCPATH, once the folder exists, hides the system's own locales: all
  # three go there.
  for name in zh_CN zh_TW hi_IN; do
    lex_wine_compile_locale "$name"
  done
}

lex_wine_compile_locale() {
  local dir=$LEX_WINE_STATE/locale name=$1
  [ -d "$dir/$name.UTF-8" ] && return 0
  mkdir -p "$dir" "$dir.tmp"
  lex_wine_bounded 120 "localedef to compile the $name.UTF-8 locale" \
    localedef -i "$name" -f UTF-8 "$dir.tmp/$name.UTF-8" </dev/null >"$LEX_WINE_STATE/localedef.log" 2>&1 ||
    { cat "$LEX_WINE_STATE/localedef.log" >&2; lex_wine_die "could not compile the $name.UTF-8 locale"; }
  mv "$dir.tmp/$name.UTF-8" "$dir/"
  rmdir "$dir.tmp"
}

# Takes the prefix lock for the rest of this shell's life: one run at a time
# may use the shared prefix, since ending its processes ends everyone's.
lex_wine_lock_prefix() {
  eval "exec $LEX_WINE_LOCK_FD>\"\$LEX_WINE_STATE/prefix.lock\""
  flock -w "$LEX_WINE_TIMEOUT" "$LEX_WINE_LOCK_FD" ||
    lex_wine_die "timed out after $LEX_WINE_TIMEOUT s waiting for the lock $LEX_WINE_STATE/prefix.lock (another run is using the prefix)"
}

# Ends every process of the current WINEPREFIX and waits for its server to go,
# so that the registry is written back and the prefix can be copied or reused.
lex_wine_end_prefix_processes() {
  [ -d "$WINEPREFIX" ] || return 0
  lex_wine_bounded 30 "wineserver -k to end the processes of $WINEPREFIX" wineserver -k </dev/null >/dev/null
  lex_wine_bounded 30 "the wineserver of $WINEPREFIX to exit" wineserver -w </dev/null >/dev/null
  return 0
}

# Creates the shared prefix once (needs the lock held and a display).
lex_wine_prepare_prefix() {
  local ready=$LEX_WINE_STATE/prefix.ready log=$LEX_WINE_STATE/prepare.log
  lex_wine_prepare_locale
  if [ -d "$LEX_WINE_PREFIX" ] && [ "$(cat "$ready" 2>/dev/null)" = "$LEX_WINE_RECIPE" ]; then
    return 0
  fi
  rm -rf "$LEX_WINE_PREFIX" "$ready"
  lex_wine_export_env "$LEX_WINE_PREFIX"
  if ! lex_wine_bounded "$LEX_WINE_TIMEOUT" "wineboot -i to create the Wine prefix $LEX_WINE_PREFIX" \
      wineboot -i </dev/null >"$log" 2>&1; then
    cat "$log" >&2
    lex_wine_end_prefix_processes
    lex_wine_die "could not create the Wine prefix $LEX_WINE_PREFIX"
  fi
  # A virtual desktop of the display's size: Wine then draws title bars and
  # frames itself, as Windows does, so screenshots show them.
  lex_wine_bounded 60 "wine reg add to set up the virtual desktop" \
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f </dev/null >>"$log" 2>&1 &&
    lex_wine_bounded 60 "wine reg add to size the virtual desktop" \
      wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f </dev/null >>"$log" 2>&1 &&
    # A program that crashes has its backtrace printed and ends, rather than
    # waiting out the time limit behind a crash dialog nobody can answer.
    lex_wine_bounded 60 "wine reg add to turn off the crash dialog" \
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >>"$log" 2>&1 ||
    { cat "$log" >&2; lex_wine_end_prefix_processes; lex_wine_die "could not set up the Wine prefix $LEX_WINE_PREFIX"; }
  # Wine's own fonts (Debian fonts-wine), Marlett above all: without it the
  # title bar buttons show letters. This Wine build does not look for them
  # where Debian puts them, but it loads whatever is in the Fonts folder.
  local font
  for font in /usr/share/wine/fonts/*.ttf; do
    [ -f "$font" ] && cp "$font" "$LEX_WINE_PREFIX/drive_c/windows/Fonts/"
  done
  lex_wine_end_prefix_processes
  echo "$LEX_WINE_RECIPE" >"$ready"
}

# Starts Xvfb on a free display when there is none, and exports DISPLAY.
# LEX_WINE_DEPTH: its bits a pixel (default 24; 8 gives a display of 256
# colours with a system palette).
# Sets LEX_WINE_XVFB_PID when it started one (ended by lex_wine_stop_display).
lex_wine_start_display() {
  LEX_WINE_XVFB_PID=
  [ -n "${DISPLAY:-}" ] && return 0
  local numfile log waited=0
  numfile=$(mktemp "$LEX_WINE_STATE/xvfb-display.XXXXXX")
  log=$(mktemp "$LEX_WINE_STATE/xvfb-log.XXXXXX")
  # -displayfd: Xvfb picks a free display itself and writes its number.
  Xvfb -displayfd 3 -screen 0 "1024x768x${LEX_WINE_DEPTH:-24}" -nolisten tcp 3>"$numfile" </dev/null >/dev/null 2>"$log" \
    {LEX_WINE_LOCK_FD}>&- &
  LEX_WINE_XVFB_PID=$!
  while ! grep -q '[0-9]' "$numfile" 2>/dev/null; do
    if ! kill -0 "$LEX_WINE_XVFB_PID" 2>/dev/null; then
      cat "$log" >&2
      rm -f "$numfile"
      lex_wine_die "Xvfb failed to start"
    fi
    if [ "$waited" -ge 300 ]; then
      rm -f "$numfile"
      lex_wine_stop_display
      lex_wine_die "timed out after 30 s waiting for Xvfb to open a display"
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  export DISPLAY=:$(tr -dc 0-9 <"$numfile")
  rm -f "$numfile" "$log"
}

lex_wine_stop_display() {
  [ -n "${LEX_WINE_XVFB_PID:-}" ] || return 0
  kill "$LEX_WINE_XVFB_PID" 2>/dev/null
  wait "$LEX_WINE_XVFB_PID" 2>/dev/null
  LEX_WINE_XVFB_PID=
}

# Copies the prepared prefix to a new directory for a run that must start
# clean, beside a work directory of the run's own; prints the directory that
# holds both ("prefix" and "state"). Needs the lock held.
lex_wine_fresh_copy() {
  local dest
  dest=$(mktemp -d "$LEX_WINE_STATE/fresh.XXXXXX")
  mkdir "$dest/prefix" "$dest/state"
  cp -a "$LEX_WINE_PREFIX/." "$dest/prefix/" || lex_wine_die "could not copy $LEX_WINE_PREFIX to $dest/prefix"
  echo "$dest"
}

# Prints a file to the given fd, then removes it.
lex_wine_flush() {
  local file=$1 fd=$2
  [ -f "$file" ] || return 0
  cat "$file" >&"$fd"
  rm -f "$file"
}

# Everything a run needs around it: a display, the prefix (locked, prepared,
# copied fresh when LEX_WINE_FRESH=1), the environment. Sets WINEPREFIX.
# lex_wine_close_session undoes it; callers trap EXIT to it.
lex_wine_open_session() {
  LEX_WINE_FRESH_COPY=
  lex_wine_locate_prefix "$1"
  lex_wine_start_display
  lex_wine_lock_prefix
  lex_wine_prepare_prefix
  local prefix=$LEX_WINE_PREFIX
  if [ "${LEX_WINE_FRESH:-}" = 1 ]; then
    LEX_WINE_FRESH_COPY=$(lex_wine_fresh_copy) || exit 125
    prefix=$LEX_WINE_FRESH_COPY/prefix
    # The copy and its work directory are this run's alone: other runs may
    # go on beside it, each with its own display and server.
    LEX_WINE_STATE=$LEX_WINE_FRESH_COPY/state
    eval "exec $LEX_WINE_LOCK_FD>&-"
  fi
  lex_wine_export_env "$prefix"
  LEX_WINE_SESSION_OPEN=1
  lex_wine_start_server
}

# A persistent server keeps the prefix's own services running between the
# programs of a session: each later start then costs about 1 s, not 5.
lex_wine_start_server() {
  lex_wine_bounded 30 "wineserver -p to start" wineserver -p </dev/null >/dev/null 2>&1
}

lex_wine_close_session() {
  [ -n "${LEX_WINE_SESSION_OPEN:-}" ] && lex_wine_end_prefix_processes
  LEX_WINE_SESSION_OPEN=
  [ -n "${LEX_WINE_FRESH_COPY:-}" ] && rm -rf "$LEX_WINE_FRESH_COPY"
  LEX_WINE_FRESH_COPY=
  lex_wine_stop_display
}

# lex_wine_run_captured WHAT COMMAND...: runs COMMAND within the time limit with
# its output in files, then prints them; returns COMMAND's status. Wine's own
# error lines are taken out of the output, which callers read as it is. For
# a program that failed without a word of its own they are kept in
# $LEX_WINE_ERRORS_LOG, as what may tell why; a caller's probe may fail so
# by design, so they are not printed.
lex_wine_run_captured() {
  local what=$1 out status
  shift
  out=$(mktemp -d "${LEX_WINE_STATE:-${TMPDIR:-/tmp}}/run.XXXXXX")
  lex_wine_bounded "$LEX_WINE_TIMEOUT" "$what" "$@" </dev/null >"$out/stdout" 2>"$out/all-stderr"
  status=$?
  local wine_error='^[0-9a-f]{4}:err:'
  grep -avE "$wine_error" "$out/all-stderr" >"$out/stderr"
  if [ "$status" != 0 ] && [ ! -s "$out/stdout" ] && [ ! -s "$out/stderr" ] && [ -n "${LEX_WINE_ERRORS_LOG:-}" ]; then
    {
      echo "$(date -u +%FT%TZ) status $status and not a word: $what"
      grep -aE "$wine_error" "$out/all-stderr" || echo "(no error lines)"
    } >>"$LEX_WINE_ERRORS_LOG"
  fi
  lex_wine_flush "$out/stdout" 1
  lex_wine_flush "$out/stderr" 2
  rm -rf "$out"
  return "$status"
}
