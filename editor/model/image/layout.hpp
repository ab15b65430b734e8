#pragma once

// The configuration image as it lies in the central unit's EEPROM. Offsets and pointers count bytes, so parameter n is
// at 2n. The settings have fixed places. From the header on, everything lies back to back: header, records, an end
// mark, logic items.
namespace vumo::editor {

inline constexpr int WatchdogOffset = 132;
inline constexpr int DO4ModeOffset = 134;
inline constexpr int LanguageOffset = 138;
inline constexpr int TestIntervalOffset = 140;

inline constexpr int HeaderOffset = 512;
inline constexpr int HeaderSize = 32;
/// Where the EEPROM ends.
inline constexpr int ImageLimit = 33216;

enum THeaderWord { hwMark, hwVersion, hwSize, hwFirstRecord, hwFirstLogicItem, hwPin, hwCrcHigh, hwCrcLow, hwName };

inline constexpr int HeaderMark = 0xCFDA;
inline constexpr int FormatVersion = 0x0101;

} // namespace vumo::editor
