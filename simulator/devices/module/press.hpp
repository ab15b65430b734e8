#pragma once

namespace vumo::sim {

/// How long a module's button is held.
enum class Press {
    /// A QX3 starts or stops blinking; other types take no notice.
    Tap,
    /// One second: the module takes the next address that it is offered.
    Short,
    /// Three seconds: as `Short`, and with the address it starts a function test.
    Long,
};

} // namespace vumo::sim
