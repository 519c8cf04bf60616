#pragma once

#include "core/console_log.h"

#include <cstdio>

// The readers log as they go; millions of inputs would bury libFuzzer's own report, so the
// console lines of a fuzz run go nowhere.
inline void silenceConsoleLog()
{
    static std::FILE *const nowhere = std::fopen("/dev/null", "w");
    velmora::ConsoleLog::redirect(nowhere);
}
