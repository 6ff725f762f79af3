#pragma once
// The forge yard of a level area: the store's anvil and the "ShopArea" trigger around it, where
// the store panel fades in; and the point over the sell counter where the coin flight starts.
namespace eng {
class Transform;
}

namespace content {

// The anvil at (x −7, z −12) of the area, with its label and trigger.
void buildForge(eng::Transform& area);

}  // namespace content
