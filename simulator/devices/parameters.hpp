#pragma once

#include "simulator/types.hpp"

/// Where the devices keep things.
namespace vumo::sim {

/// Some neighbouring bits of a parameter.
struct Field {
    Param param;
    int low_bit;
    int width = 1;

    [[nodiscard]] constexpr Word mask() const { return static_cast<Word>(((1 << width) - 1) << low_bit); }
    [[nodiscard]] constexpr int in(Word word) const { return (word & mask()) >> low_bit; }
};

/// The bits of a damper module's status word, by number.
enum class StatusFlag {
    StandBy,
    Fire,
    PreviousCableBreak,
    Damper1Error,
    FunctionTest,
    Damper2Error,
    DamperErrorSum,
    OverTemperature,
    Damper1Closed,
    Damper1Open,
    Damper2Closed,
    Damper2Open,
    DetectorStandBy,
    SmokeDetected,
    DetectorService,
    CableBreak,
};

constexpr Word bit_of(StatusFlag flag) {
    return static_cast<Word>(1 << static_cast<int>(flag));
}

/// Every unit. Settings lie in EEPROM, and a restart copies them to RAM.
namespace param {
constexpr Param restart = 0;
constexpr Word restart_command = 0xFFFF;
constexpr Field baud_code{0, 8, 4};
constexpr int baud_code_4800 = 7;
constexpr Field station{1, 8, 8};
} // namespace param

namespace module_param {
constexpr Field group{0, 0, 8};
constexpr Field data_mode_disabled{0, 13};
constexpr Field variant{2, 0, 2};
constexpr Field status_on_command{2, 2};
constexpr Field group_bit{2, 11};
constexpr Field watchdog{3, 8, 8};
constexpr Field damper_function{35, 0, 6};

constexpr Param model_text = 256;
constexpr Param module_id = 272;
constexpr Param central_id = 288;
constexpr int text_words = 16;
constexpr Param plc_version_text = 312;
constexpr int plc_version_words = 8;
constexpr Param serial_number = 16368;
constexpr int serial_number_words = 14;

// RAM
constexpr Field identify{8, 8};
constexpr Field identified_by_hand{8, 15};
constexpr Field is_identifying{31, 12};
constexpr Param status = 32;
constexpr Param command = 44;
constexpr Field force_open{command, 0};
constexpr Field external_fire{command, 1};
constexpr Field reset_detector{command, 2};
constexpr Field close_dampers{command, 3};
constexpr Field run_function_test{command, 4};
constexpr Param detector_current = 57;
} // namespace module_param

namespace central_param {
// EEPROM
constexpr Field fixed_ip{0, 15};
constexpr Field bus_current{1, 0, 3};
constexpr Param ip_address = 8;
constexpr Field dhcp{16, 1};
constexpr Param mac_address = 26;
constexpr Field run_logic{64, 0};
constexpr Field run_flag{65, 0};
constexpr Field watchdog{66, 0, 8};
constexpr Field send_watchdog{66, 15};
constexpr Param output_4_mode = 67;
constexpr Param simple_last_address = 68;
constexpr Param language = 69;
constexpr Param test_interval = 70;
constexpr Param image = 0x100;
constexpr Param project_name = 0x108;
constexpr Param last_in_eeprom = 0x40DF;

// RAM
constexpr Param clock = 48;
constexpr Param clock_control = 55;
constexpr Param outputs = 56;
constexpr Param counts = 80;
constexpr Field close_all{160, 0};
constexpr Field test_all{161, 0};
constexpr Field reset_all{197, 0};
constexpr Field reset_all_finished{197, 1};
constexpr Param display = 0xD8;
constexpr Param display_attributes = 0xFE;
constexpr Param keys = 0xFF;
} // namespace central_param

} // namespace vumo::sim
