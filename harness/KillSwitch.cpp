/*
 * Prints the committed settings at once, then hooks the frame end to print them again and kill the
 * process as soon as the frame number reaches the given one.
 */
#include "harness/KillSwitch.h"

#include "engine/director/Director.h"
#include "harness/StateDump.h"

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {
void printCommitted(const char* when) {
    std::printf("%s: %s\n", when, dumpState()["settings"]["committed"].dump().c_str());
    // SIGKILL discards whatever stdio still buffers, so the text must go out here.
    std::fflush(stdout);
}
} // namespace

void armKillSwitch(unsigned long frame) {
    printCommitted("committed at start");
    eng::Director::instance().setFrameEndHook([frame](unsigned long now) {
        if (now < frame)
            return;
        std::printf("killed at frame %lu\n", now);
        printCommitted("committed before the kill");
        kill(getpid(), SIGKILL);
    });
}
