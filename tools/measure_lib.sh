# Shared set-up of the measuring scripts: a private Xvfb at 800 x 600, a copy of the game
# folder without a high score list, and clean-up on exit. Sets root, game, tmp, display,
# game_pid (for the caller to fill in) and exports DISPLAY and SDL_AUDIODRIVER.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${GRABO_GAME:-$root/build/graboglumps}"
tmp=$(mktemp -d /tmp/grabo_measure.XXXXXX)
display=":$((100 + RANDOM % 800))"
xvfb_pid="" game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
for sub in Data Sprites Wave; do cp -R "$root/$sub" "$tmp/"; done
rm -f "$tmp/Data/High.dat"
