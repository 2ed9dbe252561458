# Shared set-up of the measuring scripts, on the end-to-end tests' helpers: a private Xvfb at
# 800 x 600 without a window manager, a copy of the game folder without a high score list,
# and clean-up on exit (which also ends the program whose id is in E2E_GAME_PID). Sets game
# (the binary), folder (the game's working folder) and exports DISPLAY and SDL_AUDIODRIVER.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/lib.sh"
game="${GRABO_GAME:-$E2E_GAME}"
E2E_WM=none e2e_start_xvfb 800x600
folder=$(e2e_game_folder)

# The median of the numbers given.
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
