#!/usr/bin/env bash
# The fault sweep and its variants, in one fresh prefix:
#   wine-scenario --fresh bash sweep.sh BUILD_DIR BIN_DIR CASE [ARGS...]
# BUILD_DIR holds the setup folders (folders/sweep with SETUP.0, SETUP.1,
# SETUP.2 and setup.exe; folders/killable), BIN_DIR the driver
# sweep_driver.exe and the test libraries.
#
# CASE:
#   shard I S          steps I, I+S, I+2*S, ... of the run, each made to fail
#                      (cancelled at a cancel check) and answered Abort: the
#                      machine must be as before. LEX_SWEEP_ALL=1: on win7,
#                      nt40, win95 and nt351, else on win7.
#   ignore_retry       Ignore and Retry once per kind of step
#   rollback_failure   a step of the rollback fails too: exactly its item stays
#   cancel_progress    the progress window's Cancel, confirmed
#   cancel_disk        the disk prompt's Cancel, confirmed (SETUP.2 missing)
#   restart VERSION    a destination held open: replaced at the next restart,
#                      or, after a rollback, left as it was
#   kill I S           the process ended at steps I, I+S*D, I+2*S*D, ... of
#                      the run (D: LEX_SWEEP_KILL_STRIDE, default 1), then
#                      uninstalled through its entry where it exists (the
#                      machine as an ordinary install and uninstall leaves
#                      it), or else setup run again (the machine as before),
#                      the stub left out. LEX_SWEEP_ALL=1: every step, on
#                      win7, nt40, win95 and nt351, else on win7;
#                      LEX_SWEEP_KILL_VERSIONS="V ...": on those versions.
#   kill_named         the same at two steps named: the entry's values being
#                      written, and a file's data being copied
#   progman_replaced   on nt351, the tests' Program Manager holding the
#                      user's item of the killable package's icon name: a run
#                      failed, and one ended, at the first step after the
#                      icons (its own item in that place) leave the groups
#                      and the machine as before
#   quiet I S          as shard, on win7, with "/quiet /log" instead of the
#                      wizard, at steps I, I+S*D, ... (D: LEX_SWEEP_QUIET_STRIDE,
#                      default 1), its cancel checks passed over (such a
#                      run cannot be cancelled): each run ends with 1603,
#                      the machine as before, and its log names the step's
#                      operation and target and the outcome
set -euo pipefail
build=$1 bin=$2 case=$3
shift 3

driver=$bin/sweep_driver.exe
state=$(mktemp -d "$LEX_WINE_STATE/sweep.XXXXXX")
drive_c=$WINEPREFIX/drive_c
windir=$drive_c/windows
shared=$drive_c/Program\ Files/Common\ Files/Lexigage\ Sweep
version=

run() { "$LEX_WINE_RUN" "$@"; }
# The driver, its console output without carriage returns.
run_driver() { "$LEX_WINE_RUN" "$driver" "$@" | tr -d '\r'; }
winpath() {
  local path
  path=$(realpath -m "$1")
  echo "Z:${path//\//\\}"
}
fail() {
  echo "FAIL ($case${version:+ on $version}): $*" >&2
  exit 1
}

# The package a case installs: sweep (every record kind and flag) or
# killable (only what an uninstall takes back). Sets $app, $app_win, $title
# and the driver's options $common.
use_package() { # NAME
  local name=$1 title_dir=Lexigage\ Sweep
  [ "$name" = killable ] && title_dir='Lexigage Sweep Kill'
  app_win="C:\\Program Files\\$title_dir"
  app="$drive_c/Program Files/$title_dir"
  title="Sweep 1.0"
  [ "$name" = killable ] && title="Sweep Kill 1.0"
  # Left out of the snapshots: what changes by itself and is none of
  # setup's doing (Wine's bookkeeping), and, for speed, the system folders
  # and the large registry trees of the system that the packages never
  # write (they hold most of the prefix's bytes and keys).
  common=(--setup "$build/folders/$name/setup.exe" --dir "$app_win" --group "$title_dir"
    ${quiet_log:+--quiet "$quiet_log"}
    --exclude 'HKCU\Software\Wine\Temporary System Parameters'
    --exclude 'C:\windows\system32' --exclude 'C:\windows\syswow64' --exclude 'C:\windows\winsxs'
    --exclude 'HKLM\Software\Classes' --exclude 'HKLM\Software\Wow6432Node'
    --exclude 'HKLM\Software\Microsoft\Cryptography'
    --exclude 'HKLM\Software\Microsoft\Windows\CurrentVersion\Time Zones'
    --exclude 'HKLM\Software\Microsoft\Windows\CurrentVersion\Telephony'
    --exclude 'HKLM\Software\Microsoft\Windows\CurrentVersion\Explorer\FolderDescriptions'
    --attributes 'C:\Program Files\Common Files\Lexigage Sweep')
}
snapshot() { run_driver snapshot "$(winpath "$1")" "${common[@]}" > /dev/null; }
# The differences between two snapshots, as diff shows them. A shell link
# holds the times of its target and of the folders on its way, which differ
# from one installation to the next: links are compared by size.
differences() {
  local unlinked='s/^\(file .*\.lnk size=[0-9]*\) crc=[0-9a-f]*$/\1/'
  diff -a <(LC_ALL=C sed "$unlinked" "$1") <(LC_ALL=C sed "$unlinked" "$2") | grep -a '^[<>]' || true
}

# The Windows version Wine reports, taken up by a restart.
use_version() {
  version=$1
  run reg add 'HKCU\Software\Wine' /v Version /d "$version" /f > /dev/null
  run --end-processes
  run wineboot -r > /dev/null
}

# What the sweep package meets on the machine: older, equal, newer and
# read-only files, INI values and sections, registry values and keys,
# shared counts and earlier uninstall entries of the same title.
place_prestate() {
  mkdir -p "$shared"
  cp "$bin/sweep_v1.dll" "$shared/older.dll"
  cp "$bin/sweep_v3.dll" "$shared/newer.dll"
  cp "$bin/sweep_v3.dll" "$shared/newer-kept.dll"
  cp "$bin/sweep_v2.dll" "$shared/same.dll"
  touch -d '2001-02-03 04:05:06' "$shared/same.dll"
  cp "$bin/sweep_v1.dll" "$shared/counted.dll"
  printf "the user's read-only file\r\n" > "$shared/readonly.txt"
  # A run without windows answers the question over a read-only file with
  # Abort: there the file is writable, or no run would complete.
  [ -n "${quiet_log:-}" ] || chmod a-w "$shared/readonly.txt"
  printf "the user's file, overwritten only when confirmed\r\n" > "$shared/confirm.txt"
  printf "the user's file, installed only when absent\r\n" > "$shared/absent.txt"
  printf 'original bytes\r\n' > "$shared/busy.txt"
  printf '[Existing]\r\nKeep=old\r\nOther=1\r\n' > "$windir/lexsweep.ini"
  run regedit /S "$(winpath "$(dirname "$0")/prestate.reg")"
}

# What the killable package meets: a file of the user's that it replaces,
# so that the run has a backup to delete once it is complete.
kill_replaced='C:\windows\lexsweepkill.txt'
place_kill_prestate() {
  printf "the user's file, replaced by the installation\r\n" > "$windir/lexsweepkill.txt"
  touch -d '2001-02-03 04:05:06' "$windir/lexsweepkill.txt"
}

# The prefix as it is now, restored after a run whose result must not stay
# (a completed installation, a difference found). The system folders, which
# no run touches, are not copied.
server_down() {
  timeout 60 wineserver -k || true
  timeout 60 wineserver -w
}
server_up() { timeout 60 wineserver -p; }
save_prefix() {
  server_down
  rm -rf "$state/saved"
  mkdir -p "$state/saved"
  cp -a "$WINEPREFIX"/*.reg "$state/saved/"
  tar -C "$drive_c" --format=posix --exclude=./windows/system32 --exclude=./windows/syswow64 --exclude=./windows/winsxs \
    -cf "$state/saved/drive_c.tar" .
  server_up
}
restore_prefix() {
  server_down
  cp -a "$state/saved"/*.reg "$WINEPREFIX/"
  find "$drive_c" -mindepth 1 -maxdepth 1 ! -name windows -exec rm -rf {} +
  find "$windir" -mindepth 1 -maxdepth 1 ! -name system32 ! -name syswow64 ! -name winsxs -exec rm -rf {} +
  tar -C "$drive_c" -xpf "$state/saved/drive_c.tar"
  server_up
}

# What stays by design after a run taken back on the version, by its
# rollback or its uninstall, left out of the comparisons: on nt351 Wine's
# stand-in for Program Manager refuses a request for a group's own
# information, so that the emptied group stays (one whose items are not
# listed may hold the user's own), and it shows a group in an Explorer
# window, which keeps its view settings in the registry. Program Manager
# itself lists the group, and the emptied group goes.
shell_stays=()
set_shell_stays() { # VERSION
  shell_stays=()
  [ "$1" = nt351 ] || return 0
  local programs='AppData\Roaming\Microsoft\Windows\Start Menu\Programs'
  shell_stays=(--stays "folder C:\\users\\$(id -un)\\$programs\\${app_win##*\\}"
    --stays 'key HKCU\Software\Microsoft\Windows\CurrentVersion\Explorer\Advanced')
}

# A fresh machine of the version, the package's prestate, the baseline
# snapshot and the prefix saved; then one run without faults lists the
# steps ($state/list, $steps of them) and leaves the installed state in
# $state/installed; the prefix is restored to the baseline.
prepare() { # VERSION PACKAGE
  use_package "$2"
  use_version "$1"
  set_shell_stays "$1"
  [ "$2" = sweep ] && place_prestate
  [ "$2" = killable ] && place_kill_prestate
  snapshot "$state/baseline"
  save_prefix
  rm -f "$state/list"
  local out
  out=$(run_driver run "${common[@]}" --fault list --fault-list "$(winpath "$state/list")") ||
    fail "the listing run failed: $out"
  [ "$(head -n 1 <<< "$out")" = "completed 0" ] || fail "the listing run did not complete: $out"
  check_installed "the listing run"
  snapshot "$state/installed"
  restore_prefix
  touch "$state/list"
  steps=$(wc -l < "$state/list")
  [ "$steps" -gt 0 ] || fail "the run lists no steps"
}

# A completed installation: the uninstall log written, the files in place.
check_installed() { # WHAT
  local file
  for file in "$app/UNINST1.000" "$app/main.txt" "$app/Data/big.bin" "$app/server.dll"; do
    [ -f "$file" ] || fail "$1 completed, but ${file#"$drive_c"/} is missing"
  done
}

step_line() { sed -n "${1}p" "$state/list"; }

# Steps whose failure the run tolerates by design, so that the installation
# completes: making an icon (its folder, the link, the notification, or on
# the old shell a command to Program Manager), where the error is shown and
# the run goes on without the remaining icons; on the 95 family, deleting
# the older contents of a file written whole (UNINST1.~~0), which the next
# restart deletes then; once the run is complete, deleting a file moved
# aside or the journal, which the end of setup deletes then; and every step
# after the journal is gone, the log's last save, which leaves the log
# saved before should it fail. Everything else that completes after its
# failure was not reported.
tolerated_step() { # STEP
  case $(step_line "$1") in
    *'\Start Menu\'* | *$'\tDdeExecute\t'*) return 0 ;;
    *$'\tDeleteFile\t'*.~~?) return 0 ;;
    *$'\tDeleteFile\t'*'\is-'*.tmp | *$'\tDeleteFile\t'*'\is-'*.jnl) return 0 ;;
  esac
  local journal_gone
  journal_gone=$(awk -F'\t' '$2 == "DeleteFile" && $3 ~ /\\is-[^\\]*\.jnl$/ { print $1; exit }' "$state/list")
  [ -n "$journal_gone" ] && [ "$1" -gt "$journal_gone" ]
}

# The run's last step whose failure ends it: no cancel check, and none the
# run tolerates.
last_ending_step() {
  local number operation target found=
  while IFS=$'\t' read -r number operation target; do
    [ "$operation" = CheckCancel ] || tolerated_step "$number" || found=$number
  done < "$state/list"
  [ -n "$found" ] || fail "no step of the run ends it"
  echo "$found"
}

failures=()
record_failure() { # STEP RESULT DETAIL [REFERENCE]
  local line reference=${4:-$state/baseline} from=before
  [ "$reference" = "$state/baseline" ] || from='what an ordinary uninstall leaves'
  line=$(step_line "$1")
  local message="step $1${version:+ on $version} (${line#*$'\t'}): $2"
  [ -n "$3" ] && message+=$'\n'"    boxes: $3"
  if [ -f "$state/snapshot-$1.txt" ]; then
    message+=$'\n'"    left different from $from:"$'\n'$(differences "$reference" "$state/snapshot-$1.txt" |
      head -n 40 | sed 's/^/      /')
  fi
  failures+=("$message")
}

# A shard stops after this many failing steps: a fault in the run tends to
# show at every later step, and each costs a restore of the prefix.
max_failures=${LEX_SWEEP_MAX_FAILURES:-10}

# Steps FROM, FROM+BY, ... up to TO, each stopped in turn. A run that
# completes is stopped again with error 1117 (5, access denied, can lead a step to another path
# by design, such as a replacement at the next restart); completing again,
# the step must be one the run tolerates.
sweep_range() { # FROM TO BY
  local k=$1 to=$2 by=$3 error=5 code result detail plan
  local report=$state/report
  while [ "$k" -le "$to" ] && [ "$k" -le "$steps" ]; do
    if [ ${#failures[@]} -ge "$max_failures" ]; then
      failures+=("stopped at step $k after $max_failures failing steps (LEX_SWEEP_MAX_FAILURES)")
      return
    fi
    local last=$to
    [ "$error" = 5 ] || last=$k
    code=0
    run_driver sweep "${common[@]}" --list "$(winpath "$state/list")" --baseline "$(winpath "$state/baseline")" \
      --from "$k" --to "$last" --stride "$by" --error "$error" --report "$(winpath "$report")" \
      --work "$(winpath "$state")" "${shell_stays[@]}" || code=$?
    if [ "$code" = 0 ]; then
      [ "$error" = 5 ] && break
      k=$((k + by)) error=5
      continue
    fi
    [ "$code" = 10 ] || fail "the sweep driver failed at step $k (exit code $code)"
    IFS=$'\t' read -r k result plan detail < <(tail -n 1 "$report")
    case $result in
      completed)
        check_installed "step $k's run"
        restore_prefix
        if [ "$error" = 5 ] && [ "${plan#fail}" != "$plan" ]; then
          error=1117
          continue
        fi
        tolerated_step "$k" || record_failure "$k" "$plan did not stop the run: the installation completed" \
          "$detail"
        ;;
      *)
        record_failure "$k" "$result after $plan" "$detail"
        restore_prefix
        ;;
    esac
    k=$((k + by)) error=5
  done
}

report_failures() {
  [ ${#failures[@]} -eq 0 ] && return 0
  printf '%s\n' "${failures[@]}" >&2
  fail "${#failures[@]} step(s) left the machine different or went unreported"
}

# The shards interleave the steps: the costly ones (a step whose failure the
# run tolerates costs two runs and two restores of the prefix) lie together
# in the run, and so spread over all shards, whatever the run comes to hold.
case_shard() { # I S
  local shard=$1 shards=$2 versions=(win7)
  [ "${LEX_SWEEP_ALL:-}" = 1 ] && versions=(win7 nt40 win95 nt351)
  for v in "${versions[@]}"; do
    prepare "$v" sweep
    sweep_range "$shard" "$steps" "$shards"
    echo "ok ($v): every ${shards}th step from step $shard of $steps"
  done
  report_failures
}

# Runs without windows: every run of the driver, the listing run included,
# with "/quiet /log", the log kept beside the state.
case_quiet() { # I S
  local shard=$1 by=$(($2 * ${LEX_SWEEP_QUIET_STRIDE:-1}))
  quiet_log=$(winpath "$state/quiet.log")
  prepare win7 sweep
  sweep_range "$shard" "$steps" "$by"
  echo "ok (win7, quiet): every ${by}th step from step $shard of $steps"
  report_failures
}

# The first step of the list after AFTER whose operation and target match
# the shell patterns, written with / for \; fails naming WHAT when there is
# none.
find_step() { # LIST OPERATION TARGET WHAT [AFTER]
  local number operation target
  while IFS=$'\t' read -r number operation target; do
    [ "$number" -gt "${5:-0}" ] || continue
    # shellcheck disable=SC2053
    [[ "$operation" == $2 && "${target//\\//}" == $3 ]] && { echo "$number"; return 0; }
  done < "$1"
  fail "no step $4 in the list"
}

# The last step of the list whose operation and target match.
last_step() { # LIST OPERATION TARGET WHAT
  local number operation target found=
  while IFS=$'\t' read -r number operation target; do
    # shellcheck disable=SC2053
    [[ "$operation" == $2 && "${target//\\//}" == $3 ]] && found=$number
  done < "$1"
  [ -n "$found" ] || fail "no step $4 in the list"
  echo "$found"
}

# One run of the driver with extra options; its output in $out.
drive() {
  out=$(run_driver run "${common[@]}" "$@") || fail "the driver failed: $out"
}
expect_ended() { # WHAT
  [ "${out%%$'\n'*}" != "completed 0" ] || fail "$1: the installation completed: $out"
}
expect_same() { # SNAPSHOT REFERENCE WHAT
  local diffs
  diffs=$(differences "$2" "$1")
  [ -z "$diffs" ] || fail "$3: the machine differs:"$'\n'"$(head -n 40 <<< "$diffs")"
}
expect_box() { # KIND WHAT
  grep -aq "^box $1 " <<< "$out" || fail "$2: no $1 box: $out"
}

# Ignore and Retry at one step of each kind: a file put in place, an INI
# value, a registry value, a self-registration. Retry installs all there
# is; Ignore leaves out exactly the item (and the uninstall log lacks its
# record).
case_ignore_retry() {
  prepare win7 sweep
  local row kind operation target item k
  for row in \
    "file|WriteFileData|*/main.txt|main.txt" \
    "INI|*|*lexsweep.ini*|lexsweep.ini" \
    "registry|*|*Lexigage Sweep*Count*|Count" \
    "self-registration|*egister*|*/server.dll|Lexigage Sweep Server"; do
    IFS='|' read -r kind operation target item <<< "$row"
    k=$(find_step "$state/list" "$operation" "$target" "of the $kind kind")
    drive --fault "fail:$k:5" --answer retry --snapshot "$(winpath "$state/retry-$k")"
    expect_box ItemError "Retry at $kind step $k"
    expect_same "$state/retry-$k" "$state/installed" "Retry at $kind step $k"
    restore_prefix
    drive --fault "fail:$k:5" --answer ignore --snapshot "$(winpath "$state/ignore-$k")"
    expect_box ItemError "Ignore at $kind step $k"
    local diffs others
    diffs=$(differences "$state/installed" "$state/ignore-$k")
    grep -aqF "$item" <<< "$diffs" || fail "Ignore at $kind step $k: $item is installed all the same"
    others=$(grep -avF "$item" <<< "$diffs" | grep -av 'UNINST1\.000' || true)
    [ -z "$others" ] || fail "Ignore at $kind step $k: more than $item differs:"$'\n'"$others"
    restore_prefix
    echo "ok: Retry and Ignore at $kind step $k"
  done
}

# The run fails at its last step that is no cancel check; in its rollback
# the deletion of fresh.txt fails too. Only that file stays, with the
# folder that holds it.
case_rollback_failure() {
  prepare win7 sweep
  local first second
  first=$(last_ending_step)
  drive --fault "fail:$first:5" --fault-list "$(winpath "$state/rollback-list")"
  expect_ended "failing step $first"
  restore_prefix
  second=$(find_step "$state/rollback-list" DeleteFile '*/Sub/fresh.txt' "deleting fresh.txt in the rollback" "$first")
  drive --fault "fail:$first:5,fail:$second:5" --snapshot "$(winpath "$state/rollback-failed")"
  expect_ended "failing steps $first and $second"
  local diffs sub='C:\Program Files\Common Files\Lexigage Sweep\Sub'
  diffs=$(differences "$state/baseline" "$state/rollback-failed")
  grep -aqF "> file $sub\fresh.txt " <<< "$diffs" && [ -z "$(grep -avF "$sub" <<< "$diffs")" ] ||
    fail "a failed rollback step $second should leave fresh.txt alone, but left:"$'\n'"$diffs"
  echo "ok: rollback step $second failed, only fresh.txt stays"
}

# Cancel pressed in the progress window while the run is inside the
# self-registration of server.dll, and the exit question answered Yes.
case_cancel_progress() {
  prepare win7 sweep
  drive --cancel-progress --snapshot "$(winpath "$state/cancelled")"
  expect_ended "Cancel in the progress window"
  expect_box ExitQuestion "Cancel in the progress window"
  expect_same "$state/cancelled" "$state/baseline" "Cancel in the progress window"
  echo "ok: cancelled in the progress window"
}

# SETUP.2 missing: the disk prompt's Cancel, and Yes to the exit question.
case_cancel_disk() {
  prepare win7 sweep
  local folder=$state/no-second-disk
  mkdir -p "$folder"
  cp "$build/folders/sweep/SETUP.0" "$build/folders/sweep/SETUP.1" "$build/folders/sweep/setup.exe" "$folder/"
  drive --setup "$folder/setup.exe" --cancel-disk --snapshot "$(winpath "$state/cancelled")"
  expect_ended "Cancel at the disk prompt"
  expect_box ExitQuestion "Cancel at the disk prompt"
  expect_same "$state/cancelled" "$state/baseline" "Cancel at the disk prompt"
  echo "ok: cancelled at the disk prompt"
}

# busy.txt held open while setup runs: its replacement waits for the
# restart. After a completed installation the restart brings the new bytes;
# after a rollback it brings nothing and the machine is as before.
case_restart() { # VERSION
  prepare "$1" sweep
  local busy_win='C:\Program Files\Common Files\Lexigage Sweep\busy.txt'
  drive --lock "$busy_win"
  # Completed, and the restart it needs not made (3010).
  [ "${out%%$'\n'*}" = "completed 3010" ] || fail "the installation with busy.txt held did not complete: $out"
  [ "$(cat "$shared/busy.txt")" = $'original bytes\r' ] || fail "busy.txt was replaced while held"
  run --end-processes
  run wineboot -r > /dev/null
  [ "$(cat "$shared/busy.txt")" = $'new bytes\r' ] ||
    fail "after the restart busy.txt holds '$(cat "$shared/busy.txt")', not the new bytes"
  restore_prefix
  local last
  last=$(last_ending_step)
  drive --lock "$busy_win" --fault "fail:$last:5"
  expect_ended "failing step $last with busy.txt held"
  run --end-processes
  run wineboot -r > /dev/null
  [ "$(cat "$shared/busy.txt")" = $'original bytes\r' ] ||
    fail "after the rollback and a restart busy.txt holds '$(cat "$shared/busy.txt")'"
  snapshot "$state/after-restart"
  expect_same "$state/after-restart" "$state/baseline" "rollback with busy.txt held, then a restart"
  echo "ok ($1): replaced at the restart; after a rollback left as it was"
}

# What an ordinary installation of the killable package and its uninstall
# leave, the stub left out, in $state/uninstalled; the prefix restored. It
# must be the baseline but for the user's file that the installation
# replaced, which its uninstall deletes as it does every installed file (the
# uninstall of a run ended before it replaced the file leaves it as it was:
# the baseline's line $kill_unreplaced), and where the version keeps
# something by design: below Windows 4 a shared file gets no count and no
# uninstall record, so the uninstall keeps shared.dll and its folder.
take_uninstalled() { # VERSION
  run_driver uninstalled "$(winpath "$state/uninstalled")" "${common[@]}" --key "${title}_is1" \
    --stub 'C:\windows\REMOVE32.EXE' > /dev/null || fail "the ordinary install and uninstall failed"
  restore_prefix
  local diffs line kept=nothing
  diffs=$(differences "$state/baseline" "$state/uninstalled")
  for line in "${shell_stays[@]}"; do
    [ "$line" = --stays ] || diffs=$(grep -avxF "> $line" <<< "$diffs" || true)
  done
  [ "$1" = nt351 ] && kept='C:\Program Files\Common Files\Lexigage Sweep Kill'
  kill_unreplaced=$(grep -aF "file $kill_replaced " "$state/baseline") || fail "the baseline lacks $kill_replaced"
  grep -aqxF "< $kill_unreplaced" <<< "$diffs" || fail "an ordinary install and uninstall leave $kill_replaced"
  # Where that file is all the difference, putting it back makes the
  # machine the baseline again, at a fraction of a restore's cost.
  kill_put_back=
  [ "$diffs" = "< $kill_unreplaced" ] && kill_put_back=1
  [ -z "$(grep -avF "> file $kept\shared.dll " <<< "$diffs" | grep -avxF "> folder $kept" |
    grep -avF "< file $kill_replaced " || true)" ] ||
    fail "an ordinary install and uninstall leave the machine different:"$'\n'"$(head -n 40 <<< "$diffs")"
}

# The process ended at steps FIRST, FIRST+BY, ... of the killable package's
# run; each taken back through its uninstall entry, or by setup run again,
# and the machine compared with what an ordinary uninstall leaves, or with
# the baseline, the stub REMOVE32.EXE left out (it stays by design). A step
# that leaves a difference is recorded; after it, and after one that leaves
# what an ordinary uninstall keeps, the prefix is restored (or, where that is
# only the user's file deleted, the file put back) and the steps go on.
kill_range() { # FIRST BY [LAST]
  local k=$1 by=$2 to=${3:-$steps} code result plan detail reference
  local report=$state/report
  while [ "$k" -le "$to" ]; do
    if [ ${#failures[@]} -ge "$max_failures" ]; then
      failures+=("stopped at step $k after $max_failures failing steps (LEX_SWEEP_MAX_FAILURES)")
      return
    fi
    code=0
    run_driver kill "${common[@]}" --list "$(winpath "$state/list")" --baseline "$(winpath "$state/baseline")" \
      --from "$k" --to "$to" --stride "$by" --key "${title}_is1" --stub 'C:\windows\REMOVE32.EXE' \
      "${shell_stays[@]}" --uninstalled "$(winpath "$state/uninstalled")" --may-stay "$kill_unreplaced" \
      --report "$(winpath "$report")" --work "$(winpath "$state")" || code=$?
    [ "$code" = 0 ] && break
    [ "$code" = 10 ] || fail "the sweep driver failed at step $k (exit code $code)"
    IFS=$'\t' read -r k result plan detail < <(tail -n 1 "$report")
    if [ "$result" = kept ]; then
      if [ -n "$kill_put_back" ]; then place_kill_prestate; else restore_prefix; fi
      k=$((k + by))
      continue
    fi
    reference=$state/baseline
    [ "${detail#uninstalled: }" = "$detail" ] || reference=$state/uninstalled
    record_failure "$k" "$result after $plan, then taken back" "$detail" "$reference"
    restore_prefix
    k=$((k + by))
  done
}

case_kill() { # I S
  local shard=$1 shards=$2 stride=${LEX_SWEEP_KILL_STRIDE:-1} versions=(win7)
  [ "${LEX_SWEEP_ALL:-}" = 1 ] && versions=(win7 nt40 win95 nt351) stride=1
  [ -n "${LEX_SWEEP_KILL_VERSIONS:-}" ] && read -ra versions <<< "$LEX_SWEEP_KILL_VERSIONS"
  for v in "${versions[@]}"; do
    prepare "$v" killable
    take_uninstalled "$v"
    local before=${#failures[@]}
    kill_range "$shard" $((shards * stride))
    if [ ${#failures[@]} = "$before" ]; then
      echo "ok ($v): every $((shards * stride))th step from step $shard of $steps ended, then taken back"
    fi
  done
  report_failures
}

# Two places where a run once left what its uninstall could not take back:
# the entry's values being written (the entry named a log not yet written),
# and a file's data being copied (its is-*.tmp stayed, and the folder).
case_kill_named() {
  prepare win7 killable
  take_uninstalled win7
  local entry data k
  entry=$(find_step "$state/list" RegSetValueEx "*/Uninstall/${title}_is1/*" "writing the entry's values")
  data=$(find_step "$state/list" WriteFileData '*/Data/big.bin' "copying big.bin's data")
  for k in "$entry" "$data"; do
    local before=${#failures[@]}
    kill_range "$k" 1 "$k"
    if [ ${#failures[@]} = "$before" ]; then
      echo "ok: ended at step $k ($(step_line "$k" | cut -f 2,3)), then taken back"
    fi
  done
  report_failures
}

# The old shell's Program Manager is the tests' own server, under a service
# only the test build asks for (LEX_FAULT_PROGMAN): Wine's desktop registers
# a "PROGMAN" of its own, and which of two servers of one name answers is
# not fixed. Its group already holds the user's item named as the package's
# icon, with every field set, beside another item.
progman_service=LexProgmanTest
progman_seed='[CreateGroup("Lexigage Sweep Kill")]'\
'[AddItem("C:\users\Public\notes.txt","Main","C:\windows\system32\shell32.dll",3,40,50,"C:\users\Public",1601,1)]'\
'[AddItem(notepad.exe,"Other",,,120,50)]'

# The server from the seed again; it writes its groups to $state/progman-groups.
start_progman() {
  rm -f "$state/progman-groups"
  "$LEX_WINE_RUN" "$bin/progman_test_server.exe" "$progman_service" "$(winpath "$state/progman-seed")" \
    "$(winpath "$state/progman-groups")" > "$state/progman.out" 2>&1 &
  for _ in $(seq 1 600); do
    [ -e "$state/progman-groups" ] && return 0
    sleep 0.1
  done
  fail "the tests' Program Manager does not serve: $(cat "$state/progman.out")"
}

expect_groups_as_before() { # WHAT
  cmp -s "$state/progman-before" "$state/progman-groups" ||
    fail "$1: the groups differ from before:"$'\n'"$(diff -a "$state/progman-before" "$state/progman-groups")"
}

case_progman_replaced() {
  use_package killable
  use_version nt351
  export LEX_FAULT_PROGMAN=$progman_service
  printf '%s' "$progman_seed" > "$state/progman-seed"
  snapshot "$state/baseline"
  save_prefix
  start_progman
  cp "$state/progman-groups" "$state/progman-before"
  drive --fault list --fault-list "$(winpath "$state/list")"
  [ "${out%%$'\n'*}" = "completed 0" ] || fail "the listing run did not complete: $out"
  grep -aqF '"Main","C:\Program Files\Lexigage Sweep Kill\main.txt"' "$state/progman-groups" ||
    fail "the run's own Main is not in the group:"$'\n'"$(cat "$state/progman-groups")"
  restore_prefix
  local added k how code
  added=$(find_step "$state/list" DdeExecute '*AddItem(*,"Main",*' "adding the run's own Main")
  # The first step after the icons, whose failures the run tolerates.
  k=$(awk -F '\t' -v after="$added" '$1 > after && $2 != "DdeExecute" && $2 != "CheckCancel" { print $1; exit }' \
    "$state/list")
  [ -n "$k" ] || fail "no step after the icons in the list"
  for how in sweep kill; do
    start_progman
    code=0
    local options=("${common[@]}" --list "$(winpath "$state/list")" --baseline "$(winpath "$state/baseline")"
      --from "$k" --to "$k" --report "$(winpath "$state/report")" --work "$(winpath "$state")")
    if [ "$how" = sweep ]; then
      run_driver sweep "${options[@]}" --error 5 || code=$?
    else
      run_driver kill "${options[@]}" --key "${title}_is1" --stub 'C:\windows\REMOVE32.EXE' || code=$?
    fi
    if [ "$code" != 0 ]; then
      record_failure "$k" "$(tail -n 1 "$state/report" | cut -f 2,3)" "$(tail -n 1 "$state/report" | cut -f 4)"
      report_failures
    fi
    expect_groups_as_before "$how at step $k ($(step_line "$k" | cut -f 2))"
    restore_prefix
    echo "ok: $how at step $k, after the run's own Main took the user's place: the groups and the machine as before"
  done
}

"case_$case" "$@"
