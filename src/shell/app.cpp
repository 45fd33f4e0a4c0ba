#include "shell/app.h"

int vexorb_main() { return 0; }
