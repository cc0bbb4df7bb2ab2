/*
 * Hands out display presentation spaces from the shared table and removes them again; release
 * ignores spaces made by GpiCreatePS, which lack the display flag.
 */
#include "platform/gpi/displayps.h"

#include "platform/base/iexception.h"
#include "platform/gpi/gpiobjects.h"

namespace platform {

HPS acquireDisplayPresSpace() {
    HPS hps = presSpaceTable().add(std::make_shared<PresSpaceObject>(true));
    if (!hps)
        throw IOutOfSystemResource("No presentation space is left.", 0, IException::recoverable);
    return hps;
}

void releaseDisplayPresSpace(HPS hps) {
    auto ps = presSpaceTable().find(hps);
    if (ps && ps->display)
        presSpaceTable().remove(hps);
}

} // namespace platform
