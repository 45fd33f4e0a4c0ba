// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app.h"

// Hands the command line to vexorb_main and returns its status.
int main(int argc, char** argv) { return vexorb_main(argc, argv); }
