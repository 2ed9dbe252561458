// Stand-in until the menu lands: starts a game at once.
#include "frontend/menu.h"

int32_t menu_selection;
int32_t mouse_buttons;

void main_menu() { menu_selection = 1; }
