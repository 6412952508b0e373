# Sourced by the scripts that run Windows programs: a private X display (Xvfb) and
# a private Wine prefix, made here and removed by wine_env_stop, so nothing touches
# the user's own display or Wine. Needs host_arch_choose (scripts/host-arch.sh)
# to have run: the prefix is made by the loader the host can run.

wine_env_start() {
  WINE_ENV_DIR=$(mktemp -d "${TMPDIR:-/tmp}/trawlex-wine.XXXXXX")
  export WINEPREFIX="$WINE_ENV_DIR/prefix"
  # A 64-bit prefix: it runs 64-bit programs, and 32-bit ones through WoW64 where
  # the host runs 32-bit code, as 64-bit Windows does.
  export WINEARCH=win64
  export WINEDEBUG=-all
  # No Mono or Gecko install dialogs on a fresh prefix.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  local boot_loader
  boot_loader=$(wine_boot_loader)
  # Wine starts further programs through WINELOADER; where the 32-bit loader can't
  # run, that must be the 64-bit one.
  [ "$boot_loader" = wine ] || export WINELOADER=$boot_loader

  # Xvfb picks a free display itself and tells it through the file descriptor.
  Xvfb -displayfd 3 -screen 0 "${WINE_ENV_SCREEN:-1024x768x24}" -nolisten tcp \
    3>"$WINE_ENV_DIR/display" >"$WINE_ENV_DIR/xvfb.log" 2>&1 &
  WINE_ENV_XVFB_PID=$!
  local i
  for i in $(seq 1 100); do
    [ -s "$WINE_ENV_DIR/display" ] && break
    kill -0 "$WINE_ENV_XVFB_PID" 2>/dev/null || { cat "$WINE_ENV_DIR/xvfb.log" >&2; return 1; }
    sleep 0.1
  done
  [ -s "$WINE_ENV_DIR/display" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$WINE_ENV_DIR/display")"

  echo "Preparing a private Wine prefix on display $DISPLAY ($boot_loader) ..."
  # One wineserver that stays for all tests, so each program starts quickly; it
  # must exist before wineboot, which would otherwise start a passing one.
  mkdir -p "$WINEPREFIX"
  wineserver -p || { echo "wineserver did not start" >&2; return 1; }
  timeout 600 "$boot_loader" wineboot -i >"$WINE_ENV_DIR/wineboot.log" 2>&1 || {
    echo "wineboot failed:" >&2
    cat "$WINE_ENV_DIR/wineboot.log" >&2
    return 1
  }
  export TRAWLEX_WINE_ENV=1
}

wine_env_stop() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "${WINEPREFIX}" ]; then
    wineserver -k 2>/dev/null || true
    timeout 30 wineserver -w 2>/dev/null || true
  fi
  if [ -n "${WINE_ENV_XVFB_PID:-}" ]; then
    kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
  fi
  [ -n "${WINE_ENV_DIR:-}" ] && rm -rf "$WINE_ENV_DIR"
  unset TRAWLEX_WINE_ENV WINE_ENV_XVFB_PID WINE_ENV_DIR
}
