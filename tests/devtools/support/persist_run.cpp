// The persistence suite's run of the game's save side, shared rather than copied.
#include "persistence/support/persist_run.cpp"  // NOLINT(bugprone-suspicious-include)
