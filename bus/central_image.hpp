#pragma once

// The configuration image as it lies in a central unit's EEPROM, as the editor writes it and Field Manager reads it.
// Offsets, pointers and sizes count bytes from parameter 0, so parameter n lies at byte 2n. The settings have fixed
// places. From the header on, everything lies back to back: header, records, an end mark, logic items.

#include "bus/parameter.hpp"

namespace vumo::bus::central_image {

inline constexpr int bytes_per_param = 2;

constexpr int param_at(int offset) {
    return offset / bytes_per_param;
}

inline constexpr int watchdog_offset = 132;
inline constexpr int do4_mode_offset = 134;
inline constexpr int language_offset = 138;
inline constexpr int test_interval_offset = 140;

inline constexpr int header_offset = 512;
inline constexpr int header_size = 32;
/// Where the EEPROM ends.
inline constexpr int image_limit = 33216;

/// The words of the header. The project name fills the rest of it.
enum HeaderWord : int {
    mark_word,
    version_word,
    size_word,
    first_record_word,
    first_logic_item_word,
    pin_word,
    crc_high_word,
    crc_low_word,
    name_word,
};
inline constexpr int name_words = header_size / bytes_per_param - name_word;

constexpr int header_param(HeaderWord word) {
    return param_at(header_offset) + word;
}

/// The mark of an image with a header; a factory's simple configuration has its own.
inline constexpr Word full_mark = 0xCFDA;
inline constexpr Word simple_mark = 0xC0DE;
/// The version that the editor writes.
inline constexpr Word format_version = 0x0101;

/// A record's kind is the high byte of its first word; an end mark has kind 0.
inline constexpr int end_kind = 0x00;
inline constexpr int damper_kind = 0xDA;
/// The kinds of the records that link a function of an I/O module to the fire cells or the whole system.
inline constexpr int damper_error_output_kind = 0xDF;
inline constexpr int fire_alarm_input_kind = 0xF1;
inline constexpr int fire_alarm_output_kind = 0xF0;
inline constexpr int function_test_input_kind = 0xE1;
inline constexpr int function_test_output_kind = 0xE0;
inline constexpr int communication_error_output_kind = 0xCF;
inline constexpr int damper_record_size = 64;
/// Every record but a damper module's.
inline constexpr int record_size = 32;
/// The word of a record that holds its module's address, group in the high byte.
inline constexpr int address_word = 2;

} // namespace vumo::bus::central_image
