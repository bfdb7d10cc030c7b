#pragma once

#include <cstdint>
#include <functional>

// The key wait of the configuration screens, which runs the screen saver, and the key, mode and
// insert state the field editor shares with those screens.
namespace ui {

std::uint8_t& LastKey();
std::uint8_t& EditMode();
bool& InsertFlag();

struct FieldEditorSettings {
  std::uint16_t saverTimeout = 120;  // seconds without a key before the screen saver starts
  bool clockEnabled = true;          // whether the key wait runs the screen saver
  std::function<void()> idleHook;    // called every time the key wait looks for a key
};
FieldEditorSettings& EditorSettings();

void FieldEditorInit();

// Waits for a key while the screen saver runs. False and the character for a normal key; true
// and the scan code for an extended key.
bool ReadUiKey(std::uint8_t& key);

}  // namespace ui
