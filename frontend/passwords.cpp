// Stand-in until the passwords land.
#include "frontend/passwords.h"

static const char* const NO_ITEMS[] = {""};
const DataTable LEVEL_PASSWORDS{NO_ITEMS, 0, nullptr};

void show_level_password() {}
void enter_password() {}
