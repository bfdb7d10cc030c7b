#pragma once

#include <cstdint>
#include <functional>

#include "util/counted_string.h"

// The single-line field editor and the key wait that runs the screen saver.
namespace ui {

// Shared with the configuration screens.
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

void EditField(int x, int y, int width, int maxLength, util::CountedString& text,
               std::uint8_t fieldClass, std::uint8_t& mode, bool& insert, std::uint8_t color);

}  // namespace ui
