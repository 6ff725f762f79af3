#pragma once
// The game's process-wide values (channels aside) back to what they are when the program
// starts. Tests call it between cases; the game itself starts with them so.
namespace content {

void resetGameStatics();

}  // namespace content
