#pragma once
// Keyboard keys and gamepad buttons the engine knows by name. Backends map their own codes to
// these; anything else is dropped at the backend, so game code only ever sees this list.
#include <optional>
#include <string_view>

namespace eng {

// clang-format off
enum class KeyCode : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Escape, Space, Enter, Backspace, Tab,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    PageUp, PageDown,
    Plus, Minus,  // the main row's =/+ and -/_ keys, and the keypad's + and -
    Count
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// Readable name ("A", "Alpha3", "UpArrow", "F3", "Escape", ...); "None" for anything unknown.
std::string_view keyName(KeyCode key);
// Inverse of keyName, case-insensitive, also accepting a few common aliases ("Up", "Esc",
// "Return", "3", "Shift", "Ctrl"): what scripted input files and tools write.
std::optional<KeyCode> keyCodeFromName(std::string_view name);

// Gamepad buttons by position (south = A on an Xbox pad, cross on a PlayStation pad).
// clang-format off
enum class GamepadButton : int {
    South = 0, East, West, North,
    Back, Start, LeftShoulder, RightShoulder, LeftStick, RightStick,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Count
};
// clang-format on

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

}  // namespace eng
