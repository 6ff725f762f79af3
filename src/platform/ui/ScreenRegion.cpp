/*
 * Enrols each region, on construction, in one shared list of enabled regions.
 */
#include "platform/ui/ScreenRegion.h"

namespace eng {

ScreenRegion::ScreenRegion() {
    listWhileEnabled(enabledRegions());
}

ComponentList& ScreenRegion::enabledRegions() {
    static ComponentList list;
    return list;
}

}  // namespace eng
