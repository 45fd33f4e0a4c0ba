// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app.h"

int main() { return vexorb_main(); }
