#include "engine/core/log.h"
int main() { return 0; }
