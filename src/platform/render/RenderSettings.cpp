/*
 * Keeps one shared settings object; reset() overwrites it in place, so held references stay valid.
 */
#include "platform/render/RenderSettings.h"

namespace eng {

RenderSettingsData& RenderSettings::get() {
    static RenderSettingsData data;
    return data;
}

void RenderSettings::reset() {
    get() = RenderSettingsData{};
}

}  // namespace eng
