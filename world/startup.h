// Start-up and the endless outer loop of menu and game. Ends only through program_end.
#pragma once

void game_main();
