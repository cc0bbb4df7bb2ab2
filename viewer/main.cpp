/*
 * Runs the viewer on the system clock, returning its exit code.
 */
#include "viewer/startup.h"

int main() {
    return startZeltor([] { return std::time(nullptr); });
}
