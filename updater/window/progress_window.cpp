#include "updater/window/progress_window.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>
#include <FL/x.H>

#include "updater/logging.hpp"

namespace vumo::updater {
namespace {

constexpr int window_width = 400;
constexpr int window_height = 250;
constexpr int margin = 10;
constexpr int heading_middle = 40;
constexpr int logo_size = 128;
constexpr int logo_top = (window_height - logo_size) / 2;
constexpr int status_middle = 230;
constexpr double error_shown_seconds = 10;

// FLTK's colours are 0xRRGGBB00.
constexpr Fl_Color background_colour = 0x2F302F00;
constexpr Fl_Color text_colour = 0xD1D2D400;
constexpr Fl_Color progress_colour = 0xAED13D00;
constexpr Fl_Color error_colour = 0xFF525200;

constexpr auto logo_png = std::to_array<unsigned char>({
#include "zrt.png.inc"
});

bool has_display() {
    auto* display = XOpenDisplay(nullptr);
    if (display != nullptr) {
        XCloseDisplay(display);
    }
    return display != nullptr;
}

/// In a label "@" begins a symbol unless it is doubled. "&" is special only on buttons and in menus.
std::string as_plain_label(std::string_view text) {
    std::string label;
    for (const char c : text) {
        label.append(c == '@' ? 2 : 1, c);
    }
    return label;
}

/// FLTK wraps a label only at spaces, so a word wider than the box, such as a path or a line of East Asian text, would
/// run past the window's edges. Such a word is broken where it fills the box: between characters, never after a
/// joiner, and never before a mark, which has no width of its own. Needs the label's font to be set.
std::string broken_to_width(std::string_view text, int width) {
    constexpr std::string_view joiner = "\u200D";
    std::string broken;
    double word = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto length = static_cast<std::size_t>(std::max(1, fl_utf8len1(text[at])));
        const std::string_view character = text.substr(at, length);
        at += character.size();
        if (character == " " || character == "\n") {
            broken += character;
            word = 0;
            continue;
        }
        const double character_width = fl_width(character.data(), static_cast<int>(character.size()));
        if (word > 0 && word + character_width > width && !broken.ends_with(joiner)) {
            broken += '\n';
            word = 0;
        }
        broken += character;
        word += character_width;
    }
    return broken;
}

void hide_window(void* window) {
    static_cast<Fl_Window*>(window)->hide();
}

class ProgressWindow {
public:
    explicit ProgressWindow(const Version& version) : version_(to_string(version)) {
        if (logo_image_.fail() != 0) {
            throw std::runtime_error("The updater's picture cannot be decoded");
        }
        window_.end();
        window_.color(background_colour);
        window_.set_override();
        window_.icon(&logo_image_);
        heading_.labelcolor(text_colour);
        heading_.labelsize(20);
        logo_.image(logo_image_);
        status_.labelsize(14);
        status_.labelcolor(text_colour);
        status_.align(FL_ALIGN_WRAP);
        window_.show();
        XStoreName(fl_display, fl_xid(&window_), window_.label()); // FLTK names only the windows that have a border.
        XRaiseWindow(fl_display, fl_xid(&window_));
    }

    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    // A timeout that is still due would otherwise reach a window that is gone.
    ~ProgressWindow() { Fl::remove_timeout(hide_window, &window_); }

    [[nodiscard]] bool is_shown() { return window_.shown() != 0; }

    void apply(const WindowMessage& message) {
        switch (message.kind) {
        case WindowMessage::Kind::Close:
            window_.hide();
            break;
        case WindowMessage::Kind::Downloading:
            show_status("Downloading version " + version_ + "...", progress_colour);
            break;
        case WindowMessage::Kind::Installing:
            show_status("Installing version " + version_ + "...", progress_colour);
            break;
        case WindowMessage::Kind::Error:
            show_status("Error: " + message.text + "\nVUMO Field Manager will start automatically.", error_colour);
            Fl::add_timeout(error_shown_seconds, hide_window, &window_);
            break;
        }
    }

private:
    /// A long text wraps, stays clear of the logo and makes the window as much taller as it needs.
    void show_status(std::string_view text, Fl_Color colour) {
        fl_font(status_.labelfont(), status_.labelsize());
        status_.copy_label(as_plain_label(broken_to_width(text, status_.w())).c_str());
        status_.labelcolor(colour);

        int width = status_.w();
        int height = 0;
        status_.measure_label(width, height);
        const int top = std::max(status_middle - height / 2, logo_top + logo_size + margin);
        status_.resize(status_.x(), top, status_.w(), height);
        window_.size(window_width, std::max(window_height, top + height + margin));
        window_.redraw();
    }

    std::string version_;
    Fl_PNG_Image logo_image_{"zrt.png", logo_png.data(), static_cast<int>(logo_png.size())};
    // A widget joins the window that was made last, and leaves it again when it is destroyed.
    Fl_Double_Window window_{(Fl::w() - window_width) / 2, (Fl::h() - window_height) / 2, window_width, window_height,
                             "VUMO Field Manager Updater"};
    Fl_Box heading_{window_width / 2, heading_middle, 0, 0, "Updating VUMO Field Manager"};
    Fl_Box logo_{(window_width - logo_size) / 2, logo_top, logo_size, logo_size};
    Fl_Box status_{margin, status_middle, window_width - 2 * margin, 0};
};

/// One wake-up can stand for several messages, and those sent before the first wait brought none. What comes after
/// the window has closed stays in the queue. False once the window has closed.
bool take_waiting_messages(ProgressWindow& window, WindowMessages& messages) {
    while (window.is_shown()) {
        const auto message = messages.receive_window_message();
        if (!message) {
            return true;
        }
        window.apply(*message);
    }
    return false;
}

} // namespace

void run_updater_window(const Version& version, WindowMessages& messages) {
    if (!has_display()) {
        logger.info("There is no display, so the update runs without its window");
        return;
    }
    if (Fl::lock() != 0) {
        throw std::runtime_error("FLTK cannot be used from several threads");
    }
    messages.on_send([] { Fl::awake(); });

    {
        ProgressWindow window(version);
        while (take_waiting_messages(window, messages) && Fl::wait() != 0) {
        }
    }
    // The window is gone only once the display has heard of it, and the process may go on for a while.
    Fl::flush();
    Fl::unlock();
}

} // namespace vumo::updater
