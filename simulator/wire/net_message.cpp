#include "simulator/wire/net_message.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "bus/codec/numbers.hpp"

namespace vumo::sim {
namespace {

using enum bus::NetCommand;

constexpr std::size_t longest_frame = 1024;
constexpr std::size_t code_digits = 2;
constexpr std::size_t code_and_id = 2;

using Layout = CommandAssembler::Layout;

constexpr auto layouts = std::to_array<Layout>({
    {OpenBusHandle, 2},
    {ReadRam, 4},
    {WriteRam, 5},
    {ReadEeprom, 4},
    {WriteEeprom, 5},
    {TypeEnquiry, 3},
    {GeneralMessage, 6},
    {Identity, 0},
    {BusStatus, 0},
    {OwnAddress, 0},
});

/// Null until the frame has shown a known code.
const Layout* layout_of(ByteView frame) {
    if (frame.size() <= code_digits + 1 || frame[code_digits + 1] != bus::net_separator) {
        return nullptr;
    }
    const auto code = bus::u8_from_decimal(bus::as_chars(frame.subspan(1, code_digits))).value_or(0);
    const auto layout = std::ranges::find(layouts, static_cast<bus::NetCommand>(code), &Layout::code);
    return layout == layouts.end() ? nullptr : &*layout;
}

std::optional<CommandRecord> command_of(bus::NetCommand code, ByteView frame) {
    auto fields = bus::split_net_frame(frame);
    if (!fields) {
        return std::nullopt;
    }
    const auto id = bus::u8_from_decimal((*fields)[1]);
    if (!id) {
        return std::nullopt;
    }
    fields->erase(fields->begin(), fields->begin() + code_and_id);
    return CommandRecord{code, *id, std::move(*fields)};
}

} // namespace

std::optional<CommandRecord> CommandAssembler::take(std::uint8_t byte) {
    if (byte == bus::net_frame_start) {
        // The frame keeps its memory from one command to the next.
        frame_.assign(1, byte);
        separators_ = 0;
        layout_ = nullptr;
        return std::nullopt;
    }
    if (frame_.empty() || frame_.size() == longest_frame) {
        frame_.clear();
        return std::nullopt;
    }
    if (frame_.size() == 1 + code_digits + 1) {
        // The code and its separator are in, which settle the layout.
        layout_ = layout_of(frame_);
    }
    const Layout* layout = frame_.back() == bus::net_separator ? layout_ : nullptr;
    frame_.push_back(byte);
    if (layout != nullptr && separators_ == code_and_id + layout->fields) {
        auto command = command_of(layout->code, frame_);
        frame_.clear();
        return command;
    }
    separators_ += byte == bus::net_separator ? 1 : 0;
    return std::nullopt;
}

void spoil_net_reply(Bytes& frame) {
    frame.back() = frame.back() == 'X' ? 'Y' : 'X';
}

} // namespace vumo::sim
