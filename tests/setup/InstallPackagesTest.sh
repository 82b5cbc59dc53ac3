#!/usr/bin/env bash
# tools/setup/install-packages against stand-ins for dpkg-query, apt-get, id and sudo: what
# it runs, what it says and how it exits, for every way an install can go.
# usage: InstallPackagesTest.sh PATH-OF-install-packages
set -u
unset DEBIAN_FRONTEND
installer=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A folder of stand-ins and the few real tools the installer needs; nothing else on PATH.
stage() { # stage [with-sudo] [with-apt]
  rm -rf "$work/bin" && mkdir "$work/bin"
  for tool in bash grep dirname cat env; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
  cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
for p in $INSTALLED; do [ "$p" = "${@: -1}" ] && { echo -n "install ok installed"; exit 0; }; done
exit 1
STUB
  cat >"$work/bin/id" <<'STUB'
#!/usr/bin/env bash
echo "$FAKE_UID"
STUB
  if [[ " $* " == *" with-apt "* ]]; then
    cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $* as ${AS:-root}${DEBIAN_FRONTEND:+, $DEBIAN_FRONTEND}" >>"$LOG"
exit "$APT_RC"
STUB
  fi
  if [[ " $* " == *" with-sudo "* ]]; then
    cat >"$work/bin/sudo" <<'STUB'
#!/usr/bin/env bash
# as sudo does by default, the caller's environment stays behind
exec env -i PATH="$PATH" LOG="$LOG" APT_RC="$APT_RC" AS=sudo "$@"
STUB
  fi
  chmod +x "$work/bin"/*
}

# check NAME EXPECTED-EXIT EXPECTED-LOG EXPECTED-MESSAGE-PART -- installer arguments; an empty
# message part: nothing on standard error.
check() {
  local name=$1 want_rc=$2 want_log=$3 want_err=$4
  shift 5
  : >"$work/log"
  PATH="$work/bin" LOG="$work/log" "$installer" "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  local log
  log=$(cat "$work/log")
  local said_ok=1
  if [ -z "$want_err" ]; then [ -s "$work/err" ] && said_ok=0; else grep -qF -- "$want_err" "$work/err" || said_ok=0; fi
  if [ "$rc" != "$want_rc" ] || [ "$log" != "$want_log" ] || ((!said_ok)); then
    echo "FAILED: $name: exit $rc (want $want_rc)"
    echo "  ran: [$log]"
    echo "  want: [$want_log]"
    echo "  said: [$(cat "$work/err")] (want: [$want_err])"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

export APT_RC=0 FAKE_UID=0 INSTALLED="libgtest-dev libvterm-dev groff-base man-db"
stage with-apt
check "nothing missing, nothing run" 0 "" "" -- test

export INSTALLED="libgtest-dev"
check "as root, only the missing ones" 0 "apt-get update -qq as root
apt-get install -y -qq libvterm-dev groff-base man-db as root, noninteractive" "" -- test

export FAKE_UID=1000
stage with-apt with-sudo
check "not root: through sudo" 0 "apt-get update -qq as sudo
apt-get install -y -qq libvterm-dev groff-base man-db as sudo, noninteractive" "" -- test

stage with-apt
check "not root and no sudo: says so" 1 "" "need root or sudo to install: libvterm-dev groff-base man-db" -- test

export FAKE_UID=0
stage
check "no apt-get: says what to install" 1 "" "apt-get not found; install these yourself: libvterm-dev groff-base man-db" -- test

export APT_RC=100
stage with-apt
check "apt-get fails: says so" 1 "apt-get update -qq as root" "apt-get could not install: libvterm-dev groff-base man-db" -- test

check "an unknown purpose" 2 "" "no purpose 'tset'" -- tset
check "no purpose at all" 2 "" "usage: install-packages PURPOSE..." --

echo "$((8 - failures)) passed, $failures failed"
((failures == 0))
