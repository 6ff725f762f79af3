/*
 * Polls one key each frame and invokes the matching event lists, skipping those that are empty.
 */
#include "player/KeyHandler.h"

#include "platform/input/Input.h"

namespace game {

void KeyHandler::update() {
    if (eng::Input::getKeyDown(key) && !onKeyDown.empty()) onKeyDown.Invoke();
    if (eng::Input::getKey(key) && !onKey.empty()) onKey.Invoke();
    if (eng::Input::getKeyUp(key) && !onKeyUp.empty()) onKeyUp.Invoke();
}

}  // namespace game
