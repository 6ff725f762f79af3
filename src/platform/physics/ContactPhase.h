#pragma once
// The three moments of a contact between two colliders.
namespace eng {

enum class ContactPhase { Enter, Stay, Exit };

}  // namespace eng
