# Sourced by the scripts that run Windows programs: private X displays (Xvfb) and
# private Wine prefixes, made here and removed by wine_env_stop, so nothing touches
# the user's own display or Wine. Needs host_arch_choose (scripts/host-arch.sh)
# to have run: the prefixes are made by the loader the host can run.
#
# The environment has lanes (TRAWLEX_WINE_LANES, default 2): each its own display
# and prefix with its own wineserver, so each has its own screen, cursor, keyboard
# focus and windows, and two Windows tests can run side by side without meeting.
# CTest hands each test one lane through the "wine" resource (ctest
# --resource-spec-file "$TRAWLEX_WINE_RESOURCES"); scripts/wine-run.sh enters it.
# Outside CTest, DISPLAY and WINEPREFIX name lane 1.

wine_env_start() {
  local lanes=${TRAWLEX_WINE_LANES:-2}
  WINE_ENV_DIR=$(mktemp -d "${TMPDIR:-/tmp}/trawlex-wine.XXXXXX")
  # 64-bit prefixes: they run 64-bit programs, and 32-bit ones through WoW64 where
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

  WINE_ENV_XVFB_PIDS=()
  local i dir
  for i in $(seq 1 "$lanes"); do
    dir="$WINE_ENV_DIR/lane$i"
    mkdir -p "$dir/prefix"
    # Xvfb picks a free display itself and tells it through the file descriptor.
    Xvfb -displayfd 3 -screen 0 "${WINE_ENV_SCREEN:-1024x768x24}" -nolisten tcp \
      3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    WINE_ENV_XVFB_PIDS+=($!)
  done
  for i in $(seq 1 "$lanes"); do
    dir="$WINE_ENV_DIR/lane$i"
    local n
    for n in $(seq 1 100); do
      [ -s "$dir/display" ] && break
      kill -0 "${WINE_ENV_XVFB_PIDS[$((i - 1))]}" 2>/dev/null || break
      sleep 0.1
    done
    [ -s "$dir/display" ] || { echo "Xvfb did not start:" >&2; cat "$dir/xvfb.log" >&2; return 1; }
    export "TRAWLEX_WINE_LANE_${i}_DISPLAY=:$(head -n1 "$dir/display")"
    export "TRAWLEX_WINE_LANE_${i}_PREFIX=$dir/prefix"
  done

  # From here on wine_env_stop ends every lane's wineserver, also when a boot fails.
  export TRAWLEX_WINE_LANES=$lanes
  echo "Preparing $lanes private Wine prefixes ($boot_loader) ..."
  # One wineserver a lane that stays for all tests, so each program starts quickly;
  # it must exist before wineboot, which would otherwise start a passing one.
  local pids=()
  for i in $(seq 1 "$lanes"); do
    dir="$WINE_ENV_DIR/lane$i"
    (
      wine_env_enter_lane "$i"
      wineserver -p && timeout 600 "$boot_loader" wineboot -i &&
        wine_env_unmanaged_windows "$boot_loader" && wine_prefix_link_fonts "$WINEPREFIX"
    ) >"$dir/wineboot.log" 2>&1 &
    pids+=($!)
  done
  local failed=0
  for i in $(seq 1 "$lanes"); do
    wait "${pids[$((i - 1))]}" || {
      echo "wineboot failed (lane $i):" >&2
      cat "$WINE_ENV_DIR/lane$i/wineboot.log" >&2
      failed=1
    }
  done
  [ $failed -eq 0 ] || return 1

  export TRAWLEX_WINE_RESOURCES="$WINE_ENV_DIR/resources.json"
  {
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"wine": ['
    for i in $(seq 1 "$lanes"); do
      [ "$i" -gt 1 ] && printf ', '
      printf '{"id": "%s", "slots": 1}' "$i"
    done
    printf ']}]}\n'
  } >"$TRAWLEX_WINE_RESOURCES"
  wine_env_enter_lane 1
  export TRAWLEX_WINE_ENV=1
}

# No window manager runs on these displays. Wine leaves the windows it deems
# managed to one, and waits up to two seconds for it each time such a window is
# hidden (as when Trawlex minimises itself before its search); with no manager
# that wait always runs out. Unmanaged, Wine places and hides its windows itself,
# at once, as Windows does.
wine_env_unmanaged_windows() {
  "$1" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null
}

# Debian's Wine looks for its own fonts (the fonts-wine package: Marlett, which
# draws the caption buttons, MS Sans Serif, the system's bitmap fonts) in a folder
# named with a forward slash inside a Windows path, which it never opens: the
# close button then shows Marlett's letter "r" in a stand-in face. Linked into
# the prefix's Fonts folder, they are found there, as on Windows.
#   wine_prefix_link_fonts PREFIX [ROOT]   (ROOT: the system root whose Wine uses
#   the prefix, as a chroot's; the links then name paths inside it)
wine_prefix_link_fonts() {
  local fonts=$1/drive_c/windows/Fonts root=${2:-} dir f
  for dir in /usr/share/wine/fonts /opt/wine-stable/share/wine/fonts; do
    [ -d "$root$dir" ] || continue
    mkdir -p "$fonts"
    for f in "$root$dir"/*; do
      ln -sf "${f#"$root"}" "$fonts/"
    done
    return 0
  done
  return 0
}

# Points DISPLAY and WINEPREFIX at one lane.
wine_env_enter_lane() {
  local display="TRAWLEX_WINE_LANE_$1_DISPLAY" prefix="TRAWLEX_WINE_LANE_$1_PREFIX"
  [ -n "${!display:-}" ] && [ -n "${!prefix:-}" ] || return 1
  export DISPLAY=${!display} WINEPREFIX=${!prefix}
}

# ctest arguments that run the Windows tests on all lanes.
wine_env_ctest_args() {
  echo "--resource-spec-file $TRAWLEX_WINE_RESOURCES -j$TRAWLEX_WINE_LANES"
}

wine_env_stop() {
  local i
  for i in $(seq 1 "${TRAWLEX_WINE_LANES:-0}"); do
    (
      wine_env_enter_lane "$i" && [ -d "$WINEPREFIX" ] || exit 0
      wineserver -k 2>/dev/null || true
      timeout 30 wineserver -w 2>/dev/null || true
    )
  done
  local pid
  for pid in "${WINE_ENV_XVFB_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  [ -n "${WINE_ENV_DIR:-}" ] && rm -rf "$WINE_ENV_DIR"
  for i in $(seq 1 "${TRAWLEX_WINE_LANES:-0}"); do
    unset "TRAWLEX_WINE_LANE_${i}_DISPLAY" "TRAWLEX_WINE_LANE_${i}_PREFIX"
  done
  unset TRAWLEX_WINE_ENV TRAWLEX_WINE_LANES TRAWLEX_WINE_RESOURCES WINE_ENV_XVFB_PIDS WINE_ENV_DIR
}
