#include "platform/serial/serial_ports.hpp"

#include <charconv>
#include <set>

#include <sys/stat.h>

#include "platform/storage/files.hpp"
#include "platform/storage/folders.hpp"
#include "platform/text.hpp"

namespace fs = std::filesystem;

namespace vumo::platform {
namespace {

std::string attribute(const fs::path& file) {
    return std::string(trim(read_file(file).value_or("")));
}

std::uint16_t hex_attribute(const fs::path& file) {
    const auto text = attribute(file);
    std::uint16_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number, 16);
    return number;
}

std::set<fs::path> entries_of(const fs::path& folder, std::error_code& error) {
    std::set<fs::path> entries;
    for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error)) {
        entries.insert(entry->path());
    }
    return entries;
}

/// The USB device that a port belongs to lies some levels above it.
std::optional<UsbIdentity> usb_identity(fs::path device) {
    for (std::error_code error; device.has_relative_path(); device = device.parent_path()) {
        if (fs::exists(device / "idVendor", error)) {
            return UsbIdentity{.vendor_id = hex_attribute(device / "idVendor"),
                               .product_id = hex_attribute(device / "idProduct"),
                               .product = attribute(device / "product")};
        }
    }
    return std::nullopt;
}

/// Consoles have no device, and the built-in ports that the system reserves but did not find have the type 0.
std::optional<SerialPortInfo> hardware_port(const fs::path& tty) {
    std::error_code error;
    const auto device = fs::canonical(tty / "device", error);
    if (error || attribute(tty / "type") == "0") {
        return std::nullopt;
    }
    return SerialPortInfo{.name = "/dev" / tty.filename(), .usb = usb_identity(device)};
}

/// Terminal numbers are reused, so a terminal that is younger than the link left behind is somebody else's.
bool is_live(const fs::path& link) {
    struct stat of_link{};
    struct stat of_target{};
    return ::lstat(link.c_str(), &of_link) == 0 && S_ISLNK(of_link.st_mode) && ::stat(link.c_str(), &of_target) == 0 &&
           of_target.st_ctime <= of_link.st_mtime + 1;
}

std::set<fs::path> virtual_ports() {
    std::set<fs::path> targets;
    if (const auto folder = virtual_ports_folder()) {
        std::error_code error;
        for (const auto& link : entries_of(*folder, error)) {
            if (auto target = fs::canonical(link, error); !error && is_live(link)) {
                targets.insert(std::move(target));
            }
        }
    }
    return targets;
}

} // namespace

Result<std::vector<SerialPortInfo>> list_serial_ports(const fs::path& tty_folder) {
    std::error_code error;
    const auto ttys = entries_of(tty_folder, error);
    if (error && error != std::errc::no_such_file_or_directory) {
        return failure("list", tty_folder.native(), error);
    }
    std::vector<SerialPortInfo> ports;
    for (const auto& tty : ttys) {
        if (auto port = hardware_port(tty)) {
            ports.push_back(*std::move(port));
        }
    }
    for (const auto& device : virtual_ports()) {
        ports.push_back({.name = device});
    }
    return ports;
}

Result<fs::path> virtual_ports_folder() {
    auto folder = runtime_folder();
    if (!folder) {
        return folder;
    }
    *folder /= "ports";
    if (auto created = create_folder(*folder, Access::OwnerOnly); !created) {
        return std::unexpected(created.error());
    }
    return folder;
}

} // namespace vumo::platform
