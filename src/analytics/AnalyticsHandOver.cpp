/*
 * Destroys a replaced component, along with its object if nothing else needs it.
 */
#include "analytics/AnalyticsHandOver.h"

namespace game {

void AnalyticsHandOver::Retire(Component& older) {
    GameObject& object = older.gameObject();
    bool alone = object.transform().childCount() == 0;
    // The Transform and the older component itself do not count as company.
    for (const auto& c : object.components())
        if (c.get() != &older && !dynamic_cast<Transform*>(c.get())) alone = false;
    if (alone)
        eng::destroy(&object);
    else
        eng::destroy(&older);
}

}  // namespace game
